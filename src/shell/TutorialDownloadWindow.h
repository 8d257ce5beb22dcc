#pragma once

#include "platform/Prompts.h"
#include "shell/FtpClient.h"

#include <QDialog>
#include <QElapsedTimer>

class QFrame;
class QLabel;
class QTimer;

namespace kelvor {

// What the tutorial commands need of the program: prompts, the desktop (to play a video),
// and the program's one FTP connection and download task, which live as long as the
// program so that a download outlives its window.
struct TutorialServices {
    Prompts &prompts;
    DesktopShell &desktop;
    FtpConnection &connection;
    FtpDownloadTask &task;
};

// "下载视频教程": connects to the tutorial server, finds the package and downloads it with
// an animated caption and a progress line; when the package has arrived whole it is
// unpacked into the tutorial folder and deleted.
class TutorialDownloadWindow final : public QDialog {
    Q_OBJECT
public:
    explicit TutorialDownloadWindow(TutorialServices &services, QWidget *parent = nullptr);

    // Run once the window is up (OpenTutorialVideo queues it before the window's loop):
    // connects (a second try after a failure) and lists the server's files on a worker
    // thread while the caption moves; then starts the download, or says that the
    // connection failed and closes the window.
    void OnTutorialDownloadCreated();
    // The worker's answer: the download of the package found, or the message why not.
    void OnTutorialListingDone();
    // The download task's notification; only 4 (received whole) does something.
    void OnTutorialDownloadFinished(int code);
    void AnimateDownloadCaption();
    void UpdateDownloadProgress();

private:
    TutorialServices &services_;
    FtpListingTask listing_;
    FtpAccount account_;
    qint64 packageSize_ = 0;
    qint64 bytesReceived_ = 0;
    QElapsedTimer downloadClock_;
    QFrame *barFrame_ = nullptr;
    QFrame *bar_ = nullptr;
    QLabel *progressLabel_ = nullptr;
    QLabel *caption_ = nullptr;
    QTimer *animationTimer_ = nullptr;
    QTimer *progressTimer_ = nullptr;
};

// A tutorial by its video name (TutorialTopics): plays the video when it is there; else
// unpacks a downloaded package and plays the video; else offers the download
// ("没有下载视频帮助,现在要下载吗?") and on Yes opens the download window modally.
void OpenTutorialVideo(QWidget *parent, const QString &name, TutorialServices &services);

} // namespace kelvor
