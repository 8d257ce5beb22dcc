/*
 * Collects the fixed texts, file names and object names of the shell as shared constants. Some are
 * shown to the user, while others identify widgets or files, so a change of wording can be
 * harmless for one and break a lookup for another.
 */
#pragma once

#include <QString>

namespace kelvor::shelltext {

// Start-up.
inline const QString AlreadyRunningMessage = QStringLiteral("本程序已经打开,不能重复运行本程序!");
// ClassifyScreen returns one of these two strings, so code that compares its result should use the
// constants.
inline const QString Widescreen = QStringLiteral("宽屏");
inline const QString Squarescreen = QStringLiteral("方屏");
inline const QString DocumentIconFile = QStringLiteral("GUANL.ICO");
inline const QString DocumentExtension = QStringLiteral("QKT");
// The desktop launcher, named after the program.
inline const QString LauncherFile = QStringLiteral("Kelvor排课系统.desktop");
// Held by the running copy in the program folder.
inline const QString InstanceLockFile = QStringLiteral("Kelvor排课系统.lock");
// The line break splits the credit into two lines within one label.
inline const QString WelcomeCredit =
    QStringLiteral("学校课表编排与调整、班级与教师课表、考勤代课\n由 Kelvor排课系统开发组 制作");

// Main window.
inline const QString WindowObjectName = QStringLiteral("MainWindow");
// Names from here to MasterGridName identify controls; the two page titles after them are display
// texts.
inline const QString Toolbar = QStringLiteral("工具条1");
inline const QString Tabs = QStringLiteral("选择夹1");
inline const QString StatusBar = QStringLiteral("状态条1");
inline const QString Canvas = QStringLiteral("画板1");
inline const QString TitleLabel = QStringLiteral("透明标签1");
inline const QString CreditLabel = QStringLiteral("透明标签2");
inline const QString MasterGridName = QStringLiteral("总课表表格");
inline const QString WelcomePageTitle = QStringLiteral("欢迎页");
// Same wording as the caption in DisplayMasterGrid, but a separate string: changing one leaves the
// other.
inline const QString GridPageTitle = QStringLiteral("总课表");
// Part 5 of the status bar, a fixed notice.
inline const QString StatusNotice = QStringLiteral("提示:先设置学校、老师、科目和任课,再自动排课");

// Ways out.
inline const QString ExitTitle = QStringLiteral("退出提示");
inline const QString SaveOnExitQuestion = QStringLiteral("课表已经被修改，要保存吗?");
inline const QString ConfirmExitQuestion = QStringLiteral("确认要退出程序吗?");

// About window.
inline const QString AboutCaption = QStringLiteral("关于窗口");
inline const QString AboutHeading = QStringLiteral("Kelvor排课系统相关信息");
inline const QString AboutVersion = QStringLiteral("当前版本:5.8 ");
// The adjacent literals join into one string without a break between them.
inline const QString AboutText = QStringLiteral(
    "Kelvor排课系统用于中小学的课表编排:设置学校、老师、科目和任课后,"
    "按限制条件自动排课,可人工调整,并输出班级、教师课表和考勤记录。");

// Help window.
inline const QString HelpCaption = QStringLiteral("Kelvor排课系统使用说明");

} // namespace kelvor::shelltext
