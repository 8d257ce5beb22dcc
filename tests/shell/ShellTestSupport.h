#pragma once

#include "shell/FtpClient.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <functional>

namespace kelvor::test {

// Processes events until `done` holds or the time is up; gives `done` at the end.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000);

// Bytes that do not compress, so that archives of them have the size asked for.
QByteArray noiseBytes(qsizetype size, quint32 seed = 7);

// A zip archive (stored, not compressed) of the named entries; names ending in "/" are
// folders.
QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &entries);

// An FTP server (pyftpdlib) on 127.0.0.1 serving `root` to one account, started by the
// constructor and killed by stop() or the destructor. `bytesPerSecond` above 0 slows
// downloads down.
class FtpTestServer {
public:
    explicit FtpTestServer(const QString &root, int bytesPerSecond = 0);
    ~FtpTestServer();
    bool started() const { return port_ > 0; }
    FtpAccount account() const;
    // What the server logged so far (transfers show as "RETR … bytes=N").
    QString log();
    void stop();

private:
    QProcess process_;
    int port_ = 0;
    QString log_;
};

// Points the program's tutorial server settings at an account.
void useTutorialServer(const FtpAccount &account);

} // namespace kelvor::test
