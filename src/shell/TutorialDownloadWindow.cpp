/*
 * Plays a tutorial video from the tutorial folder, or from a downloaded package that it first
 * unpacks there, and otherwise offers the download in a modal window. In that window the server
 * listing comes first, its result starts the shared download task, and the task's notification
 * leads to unpacking and closing. The package file on disk links the steps: while it exists, a
 * later call tries to unpack it, and a new download continues it instead of starting afresh.
 */
#include "shell/TutorialDownloadWindow.h"

#include "shell/Tutorials.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace kelvor {
namespace {

constexpr int ConnectWaitMs = 2000;
constexpr int ConnectTries = 2; // a second try after a failure

const QString ConnectFailedText = QStringLiteral("连接失败，请换个时间重试！");
const QString NoPackageText = QStringLiteral("很抱歉，在网上没有找到本软件的视频教程，请过一段时间再看看。");
const QString DownloadedText = QStringLiteral("视频教程下载完毕,现在可以打开视频！");
const QString OfferDownloadText = QStringLiteral("没有下载视频帮助,现在要下载吗?");
const QString DamagedText = QStringLiteral("视频教程文件已损坏,请重新下载！");
const QString UnpackFailedText = QStringLiteral("视频教程不能解压到文件夹“视频教程”,请检查磁盘空间和文件夹权限！");
const QString NoVideoText = QStringLiteral("视频教程里没有这一段视频,请重新下载！");
const QString NoPlayerText = QStringLiteral("不能打开视频教程,请安装视频播放程序！");

// Unpacks the downloaded package. A package that could be read but must not be unpacked is
// deleted; the user is told of everything but a package that is not whole yet.
UnpackResult installPackage(Prompts &prompts)
{
    QString reason;
    const UnpackResult result = UnpackTutorialPackage(TutorialPackagePath(), TutorialFolder(), &reason);
    // Deleting the refused file makes the next download start in Create mode, since Continue is
    // chosen by the file's existence. After WriteFailed the package stays, so a later call can
    // unpack it without downloading again.
    if (result == UnpackResult::Refused) {
        QFile::remove(TutorialPackagePath());
        prompts.message(DamagedText, MessageIcon::Information);
    } else if (result == UnpackResult::WriteFailed) {
        prompts.message(UnpackFailedText + QLatin1Char('\n') + reason, MessageIcon::Information);
    }
    // NotWhole goes back without a message because the callers differ: OpenTutorialVideo keeps the
    // file and offers to go on, while OnTutorialDownloadFinished deletes it.
    return result;
}

void playVideo(const QString &video, TutorialServices &services)
{
    // An empty path is how a failed FindTutorialVideo lookup arrives here.
    if (video.isEmpty())
        services.prompts.message(NoVideoText, MessageIcon::Information);
    else if (!services.desktop.openFile(video))
        services.prompts.message(NoPlayerText, MessageIcon::Information);
}

} // namespace

// Only builds and connects; no timer or network work starts before OnTutorialDownloadCreated.
TutorialDownloadWindow::TutorialDownloadWindow(TutorialServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("TutorialDownloadWindow"));
    setWindowTitle(QStringLiteral("下载视频教程"));
    setFixedSize(407, 140);

    barFrame_ = new QFrame(this);
    barFrame_->setObjectName(QStringLiteral("图片框3"));
    barFrame_->setGeometry(8, 11, 384, 18);
    barFrame_->setFrameShape(QFrame::Box);
    barFrame_->setStyleSheet(QStringLiteral("#图片框3 { border: 1px solid #7f9db9; background: #ffffff; }"));

    bar_ = new QFrame(barFrame_);
    bar_->setObjectName(QStringLiteral("图片框2"));
    // Sits inside the frame's 1-pixel border: 18 high less 2 leaves 16. The width starts at 0 and
    // is the only part that changes later.
    bar_->setGeometry(1, 1, 0, 16);
    bar_->setStyleSheet(QStringLiteral("#图片框2 { background: #3a8ee6; border: none; }"));

    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName(QStringLiteral("速度透明标签"));
    progressLabel_->setGeometry(8, 38, 384, 18);
    progressLabel_->hide();

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("透明标签2"));
    caption_->setGeometry(110, 61, 180, 24);

    animationTimer_ = new QTimer(this);
    animationTimer_->setObjectName(QStringLiteral("时钟1"));
    animationTimer_->setInterval(200);
    connect(animationTimer_, &QTimer::timeout, this, &TutorialDownloadWindow::AnimateDownloadCaption);

    progressTimer_ = new QTimer(this);
    progressTimer_->setObjectName(QStringLiteral("下载速度时钟"));
    progressTimer_->setInterval(1000);
    connect(progressTimer_, &QTimer::timeout, this, &TutorialDownloadWindow::UpdateDownloadProgress);

    // Queued from the task's worker thread; a window that is gone gets nothing.
    connect(&services_.task, &FtpDownloadTask::notified, this, &TutorialDownloadWindow::OnTutorialDownloadFinished);
    connect(&listing_, &FtpListingTask::finished, this, &TutorialDownloadWindow::OnTutorialListingDone);
}

void TutorialDownloadWindow::OnTutorialDownloadCreated()
{
    // Kept in a member because OnTutorialListingDone needs the same account for the file address
    // and the login.
    account_ = TutorialServerAccount();
    bar_->resize(0, bar_->height());
    animationTimer_->start();
    listing_.start(services_.connection, account_, ConnectWaitMs, ConnectTries);
}

void TutorialDownloadWindow::OnTutorialListingDone()
{
    const FtpListingTask::Outcome outcome = listing_.outcome();
    if (!outcome.connected) {
        animationTimer_->stop();
        services_.prompts.message(ConnectFailedText, MessageIcon::Information);
        reject();
        return;
    }
    const QString package = TutorialPackagePath();
    const auto mode = QFile::exists(package) ? FtpDownloadTask::Mode::Continue : FtpDownloadTask::Mode::Create;
    // A connection that yields no listing is treated like a listing without the package: both end
    // in NoPackageText.
    const std::optional<FtpEntry> found = outcome.entries ? FindTutorialPackage(*outcome.entries) : std::nullopt;
    if (!found) {
        services_.prompts.message(NoPackageText, MessageIcon::Information);
        animationTimer_->stop();
        // Unlike the failed connection, this leaves the window open for the user to close.
        return;
    }
    packageSize_ = found->size;
    const QString address = ftpFileAddress(account_, found->rawName);
    // Counts from this run's start, so the average's time leaves out any earlier, interrupted run.
    downloadClock_.start();
    if (services_.task.start(address, package, account_.user, account_.password, mode, packageSize_)) {
        progressTimer_->start();
        progressLabel_->show();
    }
}

void TutorialDownloadWindow::OnTutorialDownloadFinished(int code)
{
    if (code != FtpDownloadTask::Received)
        return;
    // Both timers stop before unpacking, so the caption and progress line stay still while
    // messages are shown.
    animationTimer_->stop();
    progressTimer_->stop();
    const UnpackResult result = installPackage(services_.prompts);
    // Refused and WriteFailed have no branch here because installPackage has already told the
    // user.
    if (result == UnpackResult::Unpacked) {
        services_.prompts.message(DownloadedText, MessageIcon::Information);
        QFile::remove(TutorialPackagePath());
    } else if (result == UnpackResult::NotWhole) {
        // It arrived at its full size and still does not open: downloading it again helps.
        QFile::remove(TutorialPackagePath());
        services_.prompts.message(DamagedText, MessageIcon::Information);
    }
    // Closes the window after every unpack result; no video is played from here, so the user opens
    // the tutorial again.
    accept();
}

void TutorialDownloadWindow::AnimateDownloadCaption()
{
    // The label's own text is the animation state: each tick derives the next caption from the one
    // shown, beginning with an empty label.
    caption_->setText(NextDownloadCaption(caption_->text()));
}

void TutorialDownloadWindow::UpdateDownloadProgress()
{
    const qint64 speed = services_.task.currentSpeed();
    bytesReceived_ = services_.task.bytesReceived();
    // The received count of a continued download includes the bytes of the earlier run.
    const qint64 average = AverageSpeed(bytesReceived_, downloadClock_.elapsed());
    progressLabel_->setText(DownloadProgressText(bytesReceived_, packageSize_, speed, average));
    bar_->resize(ProgressBarWidth(bytesReceived_, packageSize_), bar_->height());
}

void OpenTutorialVideo(QWidget *parent, const QString &name, TutorialServices &services)
{
    if (const QString video = FindTutorialVideo(name); !video.isEmpty()) {
        playVideo(video, services);
        return;
    }
    if (QFile::exists(TutorialPackagePath())) {
        const UnpackResult result = installPackage(services.prompts);
        if (result == UnpackResult::Unpacked) {
            // The videos are now in the tutorial folder, so the package is no longer needed, even
            // if the lookup below finds nothing.
            QFile::remove(TutorialPackagePath());
            playVideo(FindTutorialVideo(name), services);
            return;
        }
        // Refused and WriteFailed were already reported, so no download is offered on top of that
        // message.
        if (result != UnpackResult::NotWhole)
            return;
        // An interrupted download: offer to go on with it.
    }
    if (!services.prompts.ask(OfferDownloadText))
        return;
    TutorialDownloadWindow window(services, parent);
    // A zero timer fires only once an event loop runs, here the one in exec(), so the listing
    // starts with the window already open.
    QTimer::singleShot(0, &window, &TutorialDownloadWindow::OnTutorialDownloadCreated);
    window.exec();
}

} // namespace kelvor
