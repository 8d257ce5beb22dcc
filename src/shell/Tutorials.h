#pragma once

#include "shell/FtpClient.h"

#include <QList>
#include <QString>
#include <optional>

namespace kelvor {

// The video tutorials: one video per topic in the folder "视频教程" beside the program,
// named after the topic (any common video format). They arrive as one zip package,
// "视频教程.zip" beside the program, downloaded from the tutorial server and unpacked by
// the program itself; nothing downloaded is ever run.

struct TutorialTopic {
    QString menuPath; // its item of the menu 视频教程
    QString name;    // the video's name without its extension
};

// The video names of the topics, for the windows whose video buttons open them.
namespace tutorial {
inline const QString SchoolSetup = QStringLiteral("xxsz");
inline const QString SubjectSetup = QStringLiteral("kmsz");
inline const QString Assignment = QStringLiteral("rksz");
inline const QString HeadTeacher = QStringLiteral("bzrcz");
inline const QString Conditions = QStringLiteral("tjsz");
inline const QString PrePlacement = QStringLiteral("ypkc");
inline const QString Scheduling = QStringLiteral("zdpk");
inline const QString Attendance = QStringLiteral("kqdj");
} // namespace tutorial

// The eight topics in the order of the menu 视频教程.
const QList<TutorialTopic> &TutorialTopics();

QString TutorialFolder();
QString TutorialPackagePath();

// The video of a topic in the tutorial folder; empty when there is none.
QString FindTutorialVideo(const QString &name);

enum class UnpackResult {
    Unpacked,    // every entry is in the folder
    NotWhole,    // not a complete, readable zip archive (an interrupted download)
    Refused,     // an entry would land outside the folder or is a link; nothing written
    WriteFailed, // the folder or a file could not be written
};

// Unpacks the package into the folder. Every entry name is checked before anything is
// written; each file is written whole or not at all. Why a write failed goes to reason, when
// one is given.
UnpackResult UnpackTutorialPackage(const QString &package, const QString &folder,
                                   QString *reason = nullptr);

// The tutorial server from the configuration: [视频教程服务器] 主机, 账号, 密码 and 端口 of
// the settings file where present, else the values the program was built with.
FtpAccount TutorialServerAccount();

// The package on the server: the first entry, in listing order, whose name holds "TUTVID".
std::optional<FtpEntry> FindTutorialPackage(const QList<FtpEntry> &entries);

// Texts and sizes of the download window.

// Bytes as "1023B", "1.5KB", "1MB", "1.5GB": to the nearest tenth, no trailing zeros.
QString FormatByteCount(qint64 bytes);
// Seconds as "1时2分5秒"; hours and minutes left out when 0, seconds always shown.
QString FormatRemainingTime(qint64 seconds);
// Average bytes per second of a download: its bytes over its whole elapsed seconds,
// 0 before the first whole second.
qint64 AverageSpeed(qint64 bytes, qint64 elapsedMs);
// The progress line: received/size, the current speed in KB/s and the remaining time
// ("下载中断,未知时间" while the current speed is 0, "未知时间" while the average is 0).
QString DownloadProgressText(qint64 received, qint64 packageSize, qint64 currentSpeed,
                             qint64 averageSpeed);
// The width of the progress bar, 0 to 382 pixels; 0 while the size is unknown.
int ProgressBarWidth(qint64 received, qint64 packageSize);
inline constexpr int ProgressBarFullWidth = 382;
// The next text of the animated caption "正在下载：■…" (one to eight squares).
QString NextDownloadCaption(const QString &caption);

} // namespace kelvor
