/*
 * Gives the shell tests their helpers: a wait that keeps Qt's events running, reproducible test
 * data, zip archives built in memory, and a real FTP server in a child process. The server's
 * constructor finds a suitable interpreter, starts the script and reads the port from its first
 * output line; account() then hands out that port, and useTutorialServer() writes such an account
 * into the settings. A server that fails to start is reported as a test failure and leaves the
 * port at 0.
 */
#include "ShellTestSupport.h"

#include "document/SettingsFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <zip.h>

namespace kelvor::test {
namespace {

// The Debian interpreter carries pyftpdlib (python3-pyftpdlib); another python3 found
// first on the PATH may not.
QString pythonWithFtpServer()
{
    QStringList candidates = {QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString &python : candidates) {
        // Importing the module in a child process is the test of a candidate: exit code 0 means it
        // is there. An interpreter that is missing, crashes or takes over ten seconds is passed
        // over.
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts. `done` therefore runs repeatedly and must bear that.
    return done();
}

QByteArray noiseBytes(qsizetype size, quint32 seed)
{
    // The same size and seed give the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    int error = 0;
    zip_t *zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot make a test archive");
    for (const auto &[name, data] : entries) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith(QLatin1Char('/'))) {
            zip_dir_add(zip, utf8.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The 0 leaves the buffer with the caller: libzip neither copies nor frees it and reads it
        // only in zip_close, so `entries` must stay alive until then.
        zip_source_t *source = zip_source_buffer(zip, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, utf8.constData(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0)
        throw std::runtime_error("cannot write a test archive");
    // The archive is written to disk by zip_close, so it can be read only now, and before `dir`
    // goes out of scope and deletes it.
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

FtpTestServer::FtpTestServer(const QString &root, int bytesPerSecond)
{
    const QString python = pythonWithFtpServer();
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 with pyftpdlib (Debian package python3-pyftpdlib)";
        return;
    }
    process_.start(python, {QStringLiteral(KELVOR_FTP_SERVER_SCRIPT), root, QStringLiteral("kelvor"),
                            QStringLiteral("tut0rial"), QString::number(bytesPerSecond)});
    // Also ends when the process has exited, so a script that dies at once does not cost the full
    // 15 seconds. Its empty output then reads as port 0 and is reported below with its error
    // output.
    if (!process_.waitForStarted(10000) || !waitUntil([this] { return process_.canReadLine()
                                                                   || process_.state() == QProcess::NotRunning; }, 15000)) {
        ADD_FAILURE() << "the FTP server did not start";
        return;
    }
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0)
        ADD_FAILURE() << "the FTP server gave no port: " << process_.readAllStandardError().toStdString();
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

FtpAccount FtpTestServer::account() const
{
    return {QStringLiteral("127.0.0.1"), QStringLiteral("kelvor"), QStringLiteral("tut0rial"), port_};
}

QString FtpTestServer::log()
{
    // Reading empties the process's error channel, so the text is gathered in log_ and each call
    // returns everything read here so far.
    log_ += QString::fromUtf8(process_.readAllStandardError());
    return log_;
}

void FtpTestServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(10000);
    // Collects what the server wrote before it was killed, so the log stays available after the
    // stop.
    log();
}

void useTutorialServer(const FtpAccount &account)
{
    const QString section = QStringLiteral("视频教程服务器");
    EXPECT_TRUE(WriteSetting(section, QStringLiteral("主机"), account.host));
    EXPECT_TRUE(WriteSetting(section, QStringLiteral("账号"), account.user));
    EXPECT_TRUE(WriteSetting(section, QStringLiteral("密码"), account.password));
    EXPECT_TRUE(WriteSetting(section, QStringLiteral("端口"), QString::number(account.port)));
}

} // namespace kelvor::test
