#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace kelvor {

// An FTP account: where the server is and how to log in.
struct FtpAccount {
    QString host;
    QString user;
    QString password;
    int port = 21;
};

struct FtpEntry {
    QString name;       // as shown (UTF-8, else GBK)
    QByteArray rawName; // as the server sent it; addresses are made from it
    qint64 size = 0;
    bool operator==(const FtpEntry &) const = default;
};

// The address of the account's top folder, "ftp://host:port/"; empty when the host is
// no host name.
QString ftpTopFolderAddress(const FtpAccount &account);
// The address of a file in that folder: the top folder and the percent-encoded name.
QString ftpFileAddress(const FtpAccount &account, const QByteArray &rawName);

// Listing lines as the server sends them: "MLSD" facts ("size=…;type=file; name") or a
// Unix "LIST" (ten columns, the name last). Only plain files are kept, in listing order.
QList<FtpEntry> parseMlsdListing(const QByteArray &listing);
QList<FtpEntry> parseUnixListing(const QByteArray &listing);

// The program's FTP connection (libcurl). Its calls are short and wait for the answer.
class FtpConnection {
public:
    FtpConnection();

    // Logs in to the account's top folder; `waitMs` bounds the time to connect.
    bool connect(const FtpAccount &account, int waitMs);
    // The plain files of the top folder of the account last connected; nothing on failure.
    std::optional<QList<FtpEntry>> list();
    const FtpAccount &account() const { return account_; }

private:
    FtpAccount account_;
    int waitMs_ = 2000;
};

// Logging in and listing the top folder on a worker thread, so that a slow server never
// holds up the window: connects (`tries` times at most, each bounded by `waitMs`) and lists
// the plain files. The answer is kept in the task and announced by the signal finished(),
// emitted on the worker thread (a receiver on the user-interface thread gets it queued).
class FtpListingTask final : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        bool connected = false;
        std::optional<QList<FtpEntry>> entries; // nothing when the listing failed
    };

    explicit FtpListingTask(QObject *parent = nullptr);
    ~FtpListingTask() override; // waits for a running lookup

    // Starts the lookup on `connection`, which must stay untouched until finished() (it is
    // left connected to the account). False while a lookup is still running.
    bool start(FtpConnection &connection, const FtpAccount &account, int waitMs, int tries);
    bool running() const { return running_; }
    // The answer of the last lookup that finished.
    Outcome outcome() const;

signals:
    void finished();

private:
    void joinWorker();

    std::thread worker_;
    mutable std::mutex lock_;
    std::atomic<bool> running_{false};
    Outcome outcome_;
};

// A download that runs on a worker thread of its own and outlives the window that started
// it. Its counters may be read at any time from any thread; its notification arrives as the
// signal notified(code), emitted on the worker thread (so a receiver on the user-interface
// thread gets it queued, and a receiver that is gone gets nothing).
class FtpDownloadTask final : public QObject {
    Q_OBJECT
public:
    enum class Mode { Continue, Create };
    // Notification codes.
    static constexpr int Received = 4; // the whole file is on disk
    static constexpr int Failed = 5;   // the transfer ended early or could not be written

    explicit FtpDownloadTask(QObject *parent = nullptr);
    ~FtpDownloadTask() override; // cancels a running transfer and waits for its thread

    // Starts downloading `address` into `localPath` (Continue: after the bytes already
    // there; Create: a new file). `expectedSize` (when above 0) is the size the finished
    // file must have to count as received. Answers true when the transfer has begun, or
    // when one is already running (which then goes on).
    bool start(const QString &address, const QString &localPath, const QString &user,
               const QString &password, Mode mode, qint64 expectedSize);

    bool running() const { return running_; }
    // Bytes per second over the last second or so; 0 while nothing arrives.
    qint64 currentSpeed() const { return speed_; }
    // Bytes of the file on disk so far, earlier runs of a continued file included.
    qint64 bytesReceived() const { return received_; }
    // Ends a running transfer early (it then notifies Failed).
    void cancel();

signals:
    void notified(int code);

private:
    struct Job;
    void run(Job job);
    void joinWorker();

    std::thread worker_;
    std::mutex startLock_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<qint64> speed_{0};
    std::atomic<qint64> received_{0};
};

} // namespace kelvor
