/*
 * Runs the tutorial download against small FTP servers on this machine, from login and listing
 * through transfer to unpacking. The window starts its work in OnTutorialDownloadCreated and
 * reports through labels, timers and scripted messages, while connection and download task belong
 * to the fixture and can outlive a window. The servers' speed limits keep a transfer going long
 * enough to be watched, cut off or abandoned. Worker results arrive through the event loop, so the
 * tests wait with waitUntil instead of checking straight away.
 */
#include "ShellTestSupport.h"
#include "shell/TutorialDownloadWindow.h"
#include "shell/Tutorials.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kelvor;

namespace {

// Refuses every request, so no test starts an outside program when a video could be opened.
class NoDesktop final : public DesktopShell {
public:
    bool openFile(const QString &) override { return false; }
    bool revealFile(const QString &) override { return false; }
};

// Comparing digests keeps a failure readable: two short hex strings instead of half a megabyte of
// binary data.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A server folder with a text file and the tutorial package.
class TutorialDownloadTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        package = test::zipArchive({{QStringLiteral("xxsz.mp4"), test::noiseBytes(300'000, 3)},
                                    {QStringLiteral("kqdj.mp4"), test::noiseBytes(200'000, 4)}});
        test::writeBytes(QDir(served.path()).filePath(QStringLiteral("说明.txt")), "hello");
        test::writeBytes(QDir(served.path()).filePath(packageName), package);
    }

    template <typename T>
    T *control(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    const QString packageName = QStringLiteral("kelvor-TUTVID-2024.zip");
    QTemporaryDir served;
    QByteArray package;
    test::ScriptedPrompts prompts;
    NoDesktop desktop;
    FtpConnection connection;
    // Belongs to the fixture and not to a window, so a transfer can go on after its window is
    // destroyed.
    FtpDownloadTask task;
    // Has to follow the four members it is built from, because members are initialised in the
    // order of declaration.
    TutorialServices services{prompts, desktop, connection, task};
};

} // namespace

TEST_F(TutorialDownloadTest, ConnectsListsDownloadsAndUnpacks)
{
    // At 100,000 bytes a second a package of about 500,000 bytes takes some five seconds, enough
    // to catch the progress display in motion.
    test::FtpTestServer server(served.path(), 100'000);
    ASSERT_TRUE(server.started());
    test::useTutorialServer(server.account());

    TutorialDownloadWindow window(services);
    window.show();
    window.OnTutorialDownloadCreated();
    auto *label = control<QLabel>(window, "速度透明标签");
    auto *bar = control<QFrame>(window, "图片框2");
    auto *caption = control<QLabel>(window, "透明标签2");
    ASSERT_TRUE(label && bar && caption);
    ASSERT_TRUE(test::waitUntil([&] { return label->isVisible(); })) << "listed on the worker, then downloading";
    EXPECT_TRUE(control<QTimer>(window, "时钟1")->isActive());
    EXPECT_EQ(control<QTimer>(window, "时钟1")->interval(), 200);
    EXPECT_EQ(control<QTimer>(window, "下载速度时钟")->interval(), 1000);

    // While it runs: the progress line and a growing bar.
    ASSERT_TRUE(test::waitUntil([&] { return !label->text().isEmpty() && bar->width() > 0; }));
    // The line gives received and total bytes, speed and remaining time. Depending on the moment
    // it is read, the last part is a time ending in 秒 or one of two texts for an unknown time, so
    // all three are accepted.
    static const QRegularExpression line(
        QStringLiteral("^[0-9.]+K?B/[0-9.]+KB \\([0-9]+KB/s\\) 剩余时间:(.+秒|下载中断,未知时间|未知时间)$"));
    EXPECT_TRUE(line.match(label->text()).hasMatch()) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QLatin1Char('/') + FormatByteCount(package.size())));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("正在下载：■")));
    EXPECT_LT(bar->width(), ProgressBarFullWidth);

    // Registered while the download still runs, because the message appears from the event loop
    // inside the next wait.
    prompts.expectMessage(QStringLiteral("视频教程下载完毕,现在可以打开视频！"), MessageIcon::Information);
    ASSERT_TRUE(test::waitUntil([&] { return !window.isVisible(); }, 30000));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The package is deleted once it is unpacked; the videos remain in the tutorial folder.
    EXPECT_FALSE(QFileInfo::exists(TutorialPackagePath()));
    EXPECT_EQ(FindTutorialVideo(QStringLiteral("xxsz")), QDir(TutorialFolder()).filePath(QStringLiteral("xxsz.mp4")));
    EXPECT_EQ(test::readBytes(FindTutorialVideo(QStringLiteral("kqdj"))), test::noiseBytes(200'000, 4));
    EXPECT_FALSE(control<QTimer>(window, "时钟1")->isActive());
    EXPECT_FALSE(control<QTimer>(window, "下载速度时钟")->isActive());
}

TEST_F(TutorialDownloadTest, AContinuedDownloadCountsEveryReceivedByteInItsAverage)
{
    // All but the last 256 KB are here from an earlier run; the rest comes at 64 KB a second.
    const qint64 missing = 262'144;
    QDir().mkpath(QFileInfo(TutorialPackagePath()).absolutePath());
    // The window finds this partial file at the package path and continues it instead of starting
    // again.
    test::writeBytes(TutorialPackagePath(), package.left(package.size() - missing));
    test::FtpTestServer server(served.path(), 65'536);
    ASSERT_TRUE(server.started());
    test::useTutorialServer(server.account());

    TutorialDownloadWindow window(services);
    window.show();
    window.OnTutorialDownloadCreated();
    auto *label = control<QLabel>(window, "速度透明标签");
    ASSERT_TRUE(label);
    // The first line with a remaining time: R over the elapsed seconds is far above the speed
    // of this run alone, so less than a second is left (this run's 64 KB/s would leave 1 to 3).
    static const QRegularExpression timed(QStringLiteral("剩余时间:[0-9分时]*秒$"));
    ASSERT_TRUE(test::waitUntil([&] { return timed.match(label->text()).hasMatch(); }, 10000))
        << label->text().toStdString();
    // About 238,000 bytes are there at the start. After one second some 303,000 have been counted,
    // an average of 303,000 a second, and the 197,000 left need about 0.65 seconds, shown as 0. At
    // this run's own 65,536 a second it would be 3.
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("剩余时间:0秒"))) << label->text().toStdString();

    prompts.expectMessage(QStringLiteral("视频教程下载完毕,现在可以打开视频！"), MessageIcon::Information);
    ASSERT_TRUE(test::waitUntil([&] { return !window.isVisible(); }, 30000));
    EXPECT_EQ(test::readBytes(FindTutorialVideo(QStringLiteral("kqdj"))), test::noiseBytes(200'000, 4));
}

TEST_F(TutorialDownloadTest, InterruptedDownloadContinuesToTheSameBytes)
{
    const QString local = home.file(QStringLiteral("pkg.zip"));
    // Kept outside the block because the second transfer is checked against the size the first one
    // left behind.
    qint64 partial = 0;
    {
        test::FtpTestServer slow(served.path(), 100'000);
        ASSERT_TRUE(slow.started());
        connection.connect(slow.account(), 2000);
        const auto listing = connection.list();
        ASSERT_TRUE(listing);
        const auto found = FindTutorialPackage(*listing);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->name, packageName);
        EXPECT_EQ(found->size, package.size());

        // The spy is connected before the start so that an early notification cannot be missed.
        QSignalSpy notes(&task, &FtpDownloadTask::notified);
        ASSERT_TRUE(task.start(ftpFileAddress(slow.account(), found->rawName), local, slow.account().user,
                               slow.account().password, FtpDownloadTask::Mode::Create, found->size));
        // Waiting for a measured speed as well as for bytes gives the later check for speed 0 its
        // meaning: the value has to be reset by the failure.
        ASSERT_TRUE(test::waitUntil([&] { return task.bytesReceived() > 150'000 && task.currentSpeed() > 0; }));
        slow.stop(); // the line drops mid-transfer
        ASSERT_TRUE(test::waitUntil([&] { return notes.size() == 1; }, 30000));
        EXPECT_EQ(notes.at(0).at(0).toInt(), FtpDownloadTask::Failed);
        partial = QFileInfo(local).size();
        EXPECT_GT(partial, 0);
        EXPECT_LT(partial, package.size());
        EXPECT_EQ(task.currentSpeed(), 0);
    }

    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    QSignalSpy notes(&task, &FtpDownloadTask::notified);
    // Continue keeps the bytes already in the local file, where the first start used Create. The
    // total is the size of the whole package, not of the missing part.
    ASSERT_TRUE(task.start(ftpFileAddress(server.account(), packageName.toUtf8()), local, server.account().user,
                           server.account().password, FtpDownloadTask::Mode::Continue, package.size()));
    ASSERT_TRUE(test::waitUntil([&] { return notes.size() == 1; }));
    EXPECT_EQ(notes.at(0).at(0).toInt(), FtpDownloadTask::Received);
    EXPECT_EQ(sha256(test::readBytes(local)), sha256(package));
    // The count includes the earlier part, so it ends at the full size although fewer bytes came
    // over the line this time.
    EXPECT_EQ(task.bytesReceived(), package.size());
    // The server may log a transfer slightly after the client has its last byte, so the entry is
    // waited for.
    ASSERT_TRUE(test::waitUntil([&] { return server.log().contains(QStringLiteral("bytes=")); }, 5000));
    // The space after the number keeps a longer number that begins with the same digits from
    // matching.
    EXPECT_TRUE(server.log().contains(QStringLiteral("bytes=%1 ").arg(package.size() - partial)))
        << "only the missing bytes travel: " << server.log().toStdString();
}

TEST_F(TutorialDownloadTest, ConnectionFailureAfterTwoTries)
{
    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    // Host and port stay right and just the password is wrong, so the server is reached and its
    // log can count the refused logins.
    FtpAccount wrong = server.account();
    wrong.password = QStringLiteral("wrong");
    test::useTutorialServer(wrong);

    TutorialDownloadWindow window(services);
    window.show();
    prompts.expectMessage(QStringLiteral("连接失败，请换个时间重试！"), MessageIcon::Information);
    window.OnTutorialDownloadCreated();
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible(); }));
    // The wait allows for a log that lags behind; the exact count after it would show a third try.
    EXPECT_TRUE(test::waitUntil([&] { return server.log().count(QStringLiteral("failed login")) >= 2; }, 5000));
    EXPECT_EQ(server.log().count(QStringLiteral("failed login")), 2) << "two tries";
    EXPECT_FALSE(task.running());
}

TEST_F(TutorialDownloadTest, ASilentServerDoesNotHoldUpTheWindow)
{
    // A port that takes connections and never says a word: every login waits its full time.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr *>(&address), length), 0);
    // Accept is not called: the system completes connections for a listening socket by itself, so
    // the client connects and then waits for a greeting.
    ASSERT_EQ(::listen(silent, 4), 0);
    // The port was left at 0, so the system chose a free one at bind. It is read back here and
    // converted from network byte order for the account.
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length), 0);
    test::useTutorialServer({QStringLiteral("127.0.0.1"), QStringLiteral("anonymous"), QString(), ntohs(address.sin_port)});

    TutorialDownloadWindow window(services);
    window.show();
    auto *caption = control<QLabel>(window, "透明标签2");
    QElapsedTimer clock;
    clock.start();
    window.OnTutorialDownloadCreated();
    EXPECT_LT(clock.elapsed(), 1000) << "connecting runs on the worker";
    const QString first = caption->text();
    EXPECT_TRUE(test::waitUntil([&] { return caption->text() != first; }, 1500))
        << "the caption moves while the server is silent";

    prompts.expectMessage(QStringLiteral("连接失败，请换个时间重试！"), MessageIcon::Information);
    // The limit has to cover the timeouts of the login tries, since this server does not refuse
    // but stays silent.
    EXPECT_TRUE(test::waitUntil([&] { return !window.isVisible(); }, 30000));
    EXPECT_TRUE(prompts.allShown());
    ::close(silent);
}

TEST_F(TutorialDownloadTest, NoPackageOnTheServer)
{
    // The text file stays behind, so login and listing succeed and the search for a package is
    // what comes up empty.
    QFile::remove(QDir(served.path()).filePath(packageName));
    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    test::useTutorialServer(server.account());

    TutorialDownloadWindow window(services);
    window.show();
    prompts.expectMessage(QStringLiteral("很抱歉，在网上没有找到本软件的视频教程，请过一段时间再看看。"),
                          MessageIcon::Information);
    window.OnTutorialDownloadCreated();
    ASSERT_TRUE(test::waitUntil([&] { return prompts.allShown(); }));
    // Unlike after a failed connection, the window stays open, with the timer stopped and no
    // transfer started.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(control<QTimer>(window, "时钟1")->isActive());
    EXPECT_FALSE(control<QLabel>(window, "速度透明标签")->isVisible());
    EXPECT_FALSE(task.running());
}

TEST_F(TutorialDownloadTest, CompletionAfterTheWindowClosedDoesNoHarm)
{
    // Slow enough that the window is closed while the download runs.
    test::FtpTestServer server(served.path(), 100'000);
    ASSERT_TRUE(server.started());
    test::useTutorialServer(server.account());

    // Created outside the block because the notification comes after the window is gone.
    QSignalSpy notes(&task, &FtpDownloadTask::notified);
    {
        TutorialDownloadWindow window(services);
        window.show();
        window.OnTutorialDownloadCreated();
        ASSERT_TRUE(test::waitUntil([&] { return task.running(); }));
    } // closed and gone while the download goes on
    ASSERT_TRUE(test::waitUntil([&] { return notes.size() == 1; }));
    EXPECT_EQ(notes.at(0).at(0).toInt(), FtpDownloadTask::Received);
    // Gives calls still queued for the destroyed window a chance to run, so that a leftover one
    // would show up in this test.
    QCoreApplication::processEvents();
    // No message and nothing unpacked; the whole package waits for the next tutorial click.
    EXPECT_EQ(test::readBytes(TutorialPackagePath()), package);
    EXPECT_FALSE(QFileInfo::exists(TutorialFolder()));
}
