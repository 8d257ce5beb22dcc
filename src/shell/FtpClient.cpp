/*
 * Lists the files in an FTP server's top folder and downloads single files through libcurl.
 * FtpConnection does the blocking requests; the listing task runs its login and listing on a
 * worker thread, and the download task runs one transfer on its own worker. Each request logs in
 * anew with a fresh curl handle, so no session is kept between calls. Workers publish results
 * through atomics or under a lock, clear running_ and only then emit their signal, which therefore
 * comes from the worker thread.
 */
#include "shell/FtpClient.h"

#include "platform/Gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <chrono>
#include <curl/curl.h>

namespace kelvor {
namespace {

// ListTimeoutMs limits one whole listing request. LoginTimeoutMs limits the connection phase of a
// download and is added to the caller's wait in FtpConnection::connect.
constexpr long ListTimeoutMs = 20000;
constexpr long LoginTimeoutMs = 10000;
// A transfer that moves less than one byte a second for this long is given up.
constexpr long StallSeconds = 60;

// Runs the global set-up once per process. The constructors call it, so it is done before any
// worker creates a handle.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns one curl handle for a scope. The handle is null when curl could not create it, so users
// test it first; copying is barred because two owners would clean up the same handle.
struct CurlHandle {
    CURL *curl = curl_easy_init();
    ~CurlHandle() { curl_easy_cleanup(curl); }
    CurlHandle() = default;
    CurlHandle(const CurlHandle &) = delete;
    CurlHandle &operator=(const CurlHandle &) = delete;
};

// The settings every request of the program shares: FTP only, TLS when the server offers
// it, the account, no signals (worker threads).
void setCommonOptions(CURL *curl, const QByteArray &address, const QByteArray &user,
                      const QByteArray &password)
{
    // curl copies the strings given to it, so callers may pass temporary byte arrays.
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

// Returning the full byte count tells curl that everything was taken; any other number would abort
// the transfer.
size_t appendToBuffer(char *data, size_t size, size_t count, void *buffer)
{
    static_cast<QByteArray *>(buffer)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Accepts both CRLF and LF line ends and drops empty lines: "a\r\n\r\nb" gives "a" and "b".
QList<QByteArray> listingLines(const QByteArray &listing)
{
    QList<QByteArray> lines;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

QString ftpTopFolderAddress(const FtpAccount &account)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(account.host, QUrl::StrictMode);
    url.setPort(account.port);
    url.setPath(QStringLiteral("/"));
    if (account.host.isEmpty() || account.port <= 0 || account.port > 65535 || !url.isValid()
        || url.host().isEmpty())
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QString ftpFileAddress(const FtpAccount &account, const QByteArray &rawName)
{
    const QString top = ftpTopFolderAddress(account);
    if (top.isEmpty() || rawName.isEmpty())
        return {};
    // Encodes the raw bytes from the server, not the decoded name, so a GBK name goes back exactly
    // as listed: the bytes C0 CF become %C0%CF.
    return top + QString::fromLatin1(rawName.toPercentEncoding());
}

QList<FtpEntry> parseMlsdListing(const QByteArray &listing)
{
    QList<FtpEntry> entries;
    for (const QByteArray &line : listingLines(listing)) {
        // The first blank ends the facts, and later blanks belong to the name: "type=file;size=12;
        // a b.txt" gives size 12 and "a b.txt". The empty piece after the last semicolon has no
        // equals sign and is skipped.
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        FtpEntry entry;
        bool isFile = false;
        for (const QByteArray &fact : line.left(blank).split(';')) {
            const qsizetype eq = fact.indexOf('=');
            if (eq < 0)
                continue;
            const QByteArray name = fact.left(eq).toLower();
            const QByteArray value = fact.mid(eq + 1);
            if (name == "type")
                isFile = value.toLower() == "file";
            else if (name == "size")
                entry.size = value.toLongLong();
        }
        entry.rawName = line.mid(blank + 1);
        entry.name = fromUtf8OrGbk(entry.rawName);
        // Folders, and entries without a type fact, are left out.
        if (isFile && !entry.rawName.isEmpty())
            entries << entry;
    }
    return entries;
}

QList<FtpEntry> parseUnixListing(const QByteArray &listing)
{
    QList<FtpEntry> entries;
    for (const QByteArray &line : listingLines(listing)) {
        if (!line.startsWith('-'))
            continue;
        // permissions, links, owner, group, size, month, day, time or year, name
        qsizetype pos = 0;
        // Reads eight fields separated by runs of blanks; the rest is the name, blanks included.
        // "-rw-r--r-- 1 ftp ftp 1234 Jan 01 12:00 a b.txt" gives field 4 as 1234 and the name "a
        // b.txt". Lines that end too early are skipped.
        QList<QByteArray> fields;
        while (fields.size() < 8 && pos < line.size()) {
            while (pos < line.size() && line.at(pos) == ' ')
                ++pos;
            const qsizetype end = line.indexOf(' ', pos);
            if (end < 0)
                break;
            fields << line.mid(pos, end - pos);
            pos = end + 1;
        }
        if (fields.size() < 8 || pos >= line.size())
            continue;
        FtpEntry entry;
        entry.size = fields.at(4).toLongLong();
        entry.rawName = line.mid(pos);
        entry.name = fromUtf8OrGbk(entry.rawName);
        entries << entry;
    }
    return entries;
}

FtpConnection::FtpConnection()
{
    initialiseCurl();
}

// Tests whether the server accepts the account, without fetching a listing. Account and wait are
// stored even on failure, because list() uses them for its own login.
bool FtpConnection::connect(const FtpAccount &account, int waitMs)
{
    account_ = account;
    waitMs_ = waitMs;
    const QString address = ftpTopFolderAddress(account);
    CurlHandle handle;
    if (address.isEmpty() || !handle.curl)
        return false;
    setCommonOptions(handle.curl, address.toUtf8(), account.user.toUtf8(), account.password.toUtf8());
    curl_easy_setopt(handle.curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle.curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(waitMs));
    // The whole attempt gets the wait plus the login time: a waitMs of 5000 allows 15 seconds.
    curl_easy_setopt(handle.curl, CURLOPT_TIMEOUT_MS, LoginTimeoutMs + waitMs);
    return curl_easy_perform(handle.curl) == CURLE_OK;
}

// An empty list means the request succeeded but yielded no files; nullopt means that no listing
// could be fetched.
std::optional<QList<FtpEntry>> FtpConnection::list()
{
    const QString address = ftpTopFolderAddress(account_);
    if (address.isEmpty())
        return std::nullopt;
    // Machine listing first; servers that refuse it give the Unix listing.
    for (const char *command : {"MLSD", "LIST"}) {
        CurlHandle handle;
        if (!handle.curl)
            return std::nullopt;
        // A new buffer for each command keeps partial MLSD output out of the LIST result.
        QByteArray listing;
        setCommonOptions(handle.curl, address.toUtf8(), account_.user.toUtf8(),
                         account_.password.toUtf8());
        curl_easy_setopt(handle.curl, CURLOPT_CUSTOMREQUEST, command);
        curl_easy_setopt(handle.curl, CURLOPT_WRITEFUNCTION, appendToBuffer);
        curl_easy_setopt(handle.curl, CURLOPT_WRITEDATA, &listing);
        curl_easy_setopt(handle.curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(waitMs_));
        curl_easy_setopt(handle.curl, CURLOPT_TIMEOUT_MS, ListTimeoutMs);
        const CURLcode result = curl_easy_perform(handle.curl);
        if (result == CURLE_OK)
            return qstrcmp(command, "MLSD") == 0 ? parseMlsdListing(listing) : parseUnixListing(listing);
        // No server, no login, no time left: the other listing would fare no better.
        if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_CONNECT
            || result == CURLE_LOGIN_DENIED || result == CURLE_OPERATION_TIMEDOUT)
            return std::nullopt;
    }
    return std::nullopt;
}

// The worker gets its own copy of these values, so the caller's strings may change or vanish
// during the download.
struct FtpDownloadTask::Job {
    QByteArray address;
    QString localPath;
    QByteArray user;
    QByteArray password;
    Mode mode = Mode::Create;
    qint64 expectedSize = 0;
};

FtpListingTask::FtpListingTask(QObject *parent) : QObject(parent)
{
    initialiseCurl();
}

// The worker uses this object, so destruction waits for it. A listing has no cancel, so the wait
// can last through all remaining tries.
FtpListingTask::~FtpListingTask()
{
    joinWorker();
}

// Also needed before a new start: assigning to a std::thread that is still joinable ends the
// program.
void FtpListingTask::joinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

// Returns false while a listing runs. The connection is held by reference, so it must outlive the
// worker and stay unused by others until then; the account is copied.
bool FtpListingTask::start(FtpConnection &connection, const FtpAccount &account, int waitMs, int tries)
{
    if (running_)
        return false;
    joinWorker();
    running_ = true;
    worker_ = std::thread([this, &connection, account, waitMs, tries] {
        Outcome outcome;
        for (int i = 0; i < tries && !outcome.connected; ++i)
            outcome.connected = connection.connect(account, waitMs);
        if (outcome.connected)
            outcome.entries = connection.list();
        {
            std::lock_guard guard(lock_);
            outcome_ = std::move(outcome);
        }
        // Cleared after the outcome is stored and before the signal, so a receiver can read the
        // result and start again. That receiver must run on another thread, because start() joins
        // this one.
        running_ = false;
        emit finished();
    });
    return true;
}

// Returns a copy under the lock; during a new run it is still the previous outcome.
FtpListingTask::Outcome FtpListingTask::outcome() const
{
    std::lock_guard guard(lock_);
    return outcome_;
}

FtpDownloadTask::FtpDownloadTask(QObject *parent) : QObject(parent)
{
    initialiseCurl();
}

FtpDownloadTask::~FtpDownloadTask()
{
    cancel();
    joinWorker();
}

// Only sets a flag. The transfer stops at the next reportProgress call and is then notified as
// Failed; start() clears the flag again.
void FtpDownloadTask::cancel()
{
    cancelled_ = true;
}

void FtpDownloadTask::joinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

// Returns false for an address that is not a valid FTP one. While a download runs it returns true,
// and that download goes on with its own arguments. The lock keeps two callers from both passing
// the running_ test.
bool FtpDownloadTask::start(const QString &address, const QString &localPath, const QString &user,
                            const QString &password, Mode mode, qint64 expectedSize)
{
    std::lock_guard guard(startLock_);
    if (running_)
        return true;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("ftp") || url.host().isEmpty())
        return false;
    joinWorker();
    Job job{url.toString(QUrl::FullyEncoded).toUtf8(), localPath, user.toUtf8(), password.toUtf8(),
            mode, expectedSize};
    cancelled_ = false;
    speed_ = 0;
    received_ = mode == Mode::Continue ? QFileInfo(localPath).size() : 0;
    running_ = true;
    worker_ = std::thread([this, job] { run(job); });
    return true;
}

namespace {

// Lives on the stack of run() for one transfer and points to the task's atomics, which other
// threads may read meanwhile.
struct TransferState {
    QFile *file = nullptr;
    qint64 offset = 0;
    std::atomic<bool> *cancelled = nullptr;
    std::atomic<qint64> *speed = nullptr;
    std::atomic<qint64> *received = nullptr;
    std::chrono::steady_clock::time_point sampleTime = std::chrono::steady_clock::now();
    qint64 sampleBytes = 0;
};

size_t writeToFile(char *data, size_t size, size_t count, void *state)
{
    auto *transfer = static_cast<TransferState *>(state);
    const qint64 length = static_cast<qint64>(size * count);
    // A short write returns 0, which makes curl stop with a write error, as on a full disk.
    return transfer->file->write(data, length) == length ? size * count : 0;
}

int reportProgress(void *state, curl_off_t, curl_off_t now, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<TransferState *>(state);
    // curl counts the bytes of this request, so the part already on disk is added.
    const qint64 total = transfer->offset + static_cast<qint64>(now);
    *transfer->received = total;
    const auto clock = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock - transfer->sampleTime).count();
    // Speed is taken over samples of at least a second, in bytes per second: 3000 new bytes in
    // 1500 ms give 2000.
    if (elapsed >= 1000) {
        *transfer->speed = (total - transfer->sampleBytes) * 1000 / elapsed;
        transfer->sampleBytes = total;
        transfer->sampleTime = clock;
    }
    // A non-zero result makes curl abort the transfer.
    return *transfer->cancelled ? 1 : 0;
}

} // namespace

// Picks the starting offset, transfers the rest, then judges success by curl's result and the size
// on disk. A failed download leaves its partial file, which Mode::Continue can take up later.
void FtpDownloadTask::run(Job job)
{
    QFile file(job.localPath);
    qint64 offset = 0;
    if (job.mode == Mode::Continue && file.exists()) {
        offset = file.size();
        // A local file longer than the one on the server cannot be continued.
        if (job.expectedSize > 0 && offset > job.expectedSize)
            offset = 0;
    }
    // Appending keeps the part to be continued; with offset 0 any old content is cut away.
    const bool opened = file.open(offset > 0 ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate);

    // Stands when the file could not be opened, so that case ends as Failed.
    CURLcode result = CURLE_WRITE_ERROR;
    CurlHandle handle;
    if (!handle.curl) {
        result = CURLE_FAILED_INIT;
    } else if (opened && !(job.expectedSize > 0 && offset == job.expectedSize)) {
        TransferState state{&file, offset, &cancelled_, &speed_, &received_};
        // Starting at the offset keeps old bytes out of the first speed sample.
        state.sampleBytes = offset;
        received_ = offset;
        setCommonOptions(handle.curl, job.address, job.user, job.password);
        curl_easy_setopt(handle.curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
        curl_easy_setopt(handle.curl, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle.curl, CURLOPT_WRITEDATA, &state);
        curl_easy_setopt(handle.curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle.curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(handle.curl, CURLOPT_XFERINFODATA, &state);
        curl_easy_setopt(handle.curl, CURLOPT_CONNECTTIMEOUT_MS, LoginTimeoutMs);
        // No total time limit is set, so a large file may take long as long as bytes keep coming.
        curl_easy_setopt(handle.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle.curl, CURLOPT_LOW_SPEED_TIME, StallSeconds);
        result = curl_easy_perform(handle.curl);
    } else if (opened) {
        result = CURLE_OK; // the file was already whole
    }
    // Flushing before the size is read brings buffered bytes to the file and reveals late write
    // errors.
    const bool flushed = opened && file.flush();
    file.close();

    const qint64 size = QFileInfo(job.localPath).size();
    received_ = size;
    speed_ = 0;
    // An expected size of 0 or less counts as unknown, and the size check is then skipped.
    const bool whole = result == CURLE_OK && flushed && (job.expectedSize <= 0 || size == job.expectedSize);
    // Cleared before the signal so that a receiver on another thread can start the next download.
    running_ = false;
    emit notified(whole ? Received : Failed);
}

} // namespace kelvor
