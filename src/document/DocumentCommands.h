#pragma once

#include <QString>

namespace kelvor {

struct AppState;
struct DocumentState;
struct SessionState;
class DesktopShell;
class DocumentHost;
class DocumentSnapshot;
class Prompts;

// Texts, sections and keys of the document commands.
namespace documenttext {
inline const QString ProgramName = QStringLiteral("Kelvor排课系统");
inline const QString DocumentVersion = QStringLiteral("5.8");
inline const QString AuthorText = QStringLiteral("Kelvor排课系统开发组");
inline const QString Extension = QStringLiteral(".QKT");
inline const QString FileFilter = QStringLiteral("*.QKT|*.QKT");
inline const QString BackupMark = QStringLiteral("(备份)");
// The backup copy could not be written: its path and the system's reason.
inline const QString BackupFailedMessage = QStringLiteral("课表备份没有做成:“%1”不能写入(%2)");

inline const QString NoDocumentMessage = QStringLiteral("请先创建课表文件,并按提示设置好相关信息!");
inline const QString NoSchoolMessage = QStringLiteral("请先设置好学校信息");
inline const QString NoTeachersMessage = QStringLiteral("请先设置好老师信息");
inline const QString NoSubjectsMessage = QStringLiteral("请先设置好科目信息");
// The title of the file dialog that picks another timetable document to take settings from.
inline const QString OtherDocumentTitle = QStringLiteral("请选择QKT格式的课表文件");
inline const QString NewDocumentTitle = QStringLiteral("新建课表");
inline const QString NewDocumentPrompt = QStringLiteral("请填入课表名称");
inline const QString NoNameMessage = QStringLiteral("您未填入新的课表名!");
inline const QString BadNameMessage =
    QStringLiteral("课表名不能含有 \\ / : * ? \" < > | 这些字符,也不能含有“..”,请换一个课表名!");
inline const QString CannotCreateMessage = QStringLiteral("无法创建课表文件:\n%1\n原因:%2");
inline const QString CannotMakeFolderReason = QStringLiteral("不能建立文件夹 ");
inline const QString OpenDialogTitle = QStringLiteral("打开课表");
inline const QString SaveAsDialogTitle = QStringLiteral("课表另存为");
inline const QString SaveAsFailedMessage = QStringLiteral("课表文件另存失败,未能写入:");

inline const QString PasswordTitle = QStringLiteral("课表密码");
inline const QString PasswordPrompt = QStringLiteral("请输入本课表的密码");
inline const QString PasswordAgainPrompt = QStringLiteral("请再输一遍本课表的密码");
inline const QString PasswordMismatchMessage = QStringLiteral("前后两次输入的密码不一致");
inline const QString EnterPasswordTitle = QStringLiteral("填写密码");
inline const QString ClearPasswordPrompt = QStringLiteral("请输入本课表的操作密码");
inline const QString ClearPasswordWrongMessage = QStringLiteral("密码错误,不能打开课表!");
inline const QString LockPasswordQuestion = QStringLiteral("是否设置密码?");
inline const QString LockTitle = QStringLiteral("表锁定密码");
inline const QString LockPrompt = QStringLiteral("请输入本课表的锁定密码:");
inline const QString LockEmptyMessage = QStringLiteral("请填入密码!");
inline const QString UnlockPrompt = QStringLiteral("请填入本课表的锁定密码:");
inline const QString UnlockWrongMessage = QStringLiteral("密码错误!");
inline const QString LockNotSavedMessage =
    QStringLiteral("课表没有锁定:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString UnlockNotSavedMessage =
    QStringLiteral("课表没有解锁:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString PasswordNotSavedMessage =
    QStringLiteral("密码没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");

inline const QString CreationInfoSection = QStringLiteral("排课文件创建信息");
inline const QString ProgramNameKey = QStringLiteral("软件名");
inline const QString AuthorKey = QStringLiteral("软件作者");
inline const QString VersionKey = QStringLiteral("版本号");
inline const QString OperationPasswordSection = QStringLiteral("操作密码");
inline const QString PasswordKey = QStringLiteral("密码");
inline const QString LastDocumentNotRecorded =
    QStringLiteral("设置文件“配置.ini”不能写入,下次启动时不会自动打开这个课表!");
// A settings write that failed: the file and the system's reason.
inline const QString SettingsNotWrittenMessage = QStringLiteral("设置文件“%1”不能写入(%2)");
inline const QString SettingsNoFileMessage = QStringLiteral("设置文件“%1”不是普通文件,本次运行不读取设置,也不保存设置。");
// An editing window that was opened on another document than the one now open: its path.
inline const QString EditorOfAnotherDocumentMessage =
    QStringLiteral("窗口中的设置属于课表文件“%1”,它已不是当前打开的课表,设置没有保存。");
} // namespace documenttext

// True when the file is one of this program's documents: it deciphers and its creation
// section names the program (what loading checks before anything else).
bool IsProgramDocument(const DocumentSnapshot &document);

// Records the document in [最后操作课表] of the settings file; tells the user when the
// settings file could not be written. False then.
bool RememberLastDocument(const QString &path, Prompts &prompts);

// True when a document is open. Otherwise shows the no-document message, runs NewDocument and
// gives false; the caller then stops, also when the user has just created a document.
bool RequireDocument(AppState &state, Prompts &prompts, DocumentHost &host);

// Menu 学校信息: after RequireDocument, the school settings window.
void OpenSchoolSettings(AppState &state, Prompts &prompts, DocumentHost &host);

// True when [班级设置] 年级名称 is set; otherwise shows "请先设置好学校信息", opens the school
// settings and gives false (the caller stops). The second form reads a document the caller
// has already read.
bool RequireGradeNames(AppState &state, Prompts &prompts, DocumentHost &host);
bool RequireGradeNames(AppState &state, Prompts &prompts, DocumentHost &host, const DocumentSnapshot &document);

// Menu 新建: asks for a name, creates the document in the timetable folder, loads it and
// opens the school settings window. A name that exists already is replaced only after the
// user agreed. True when a document was created and loaded.
bool NewDocument(AppState &state, Prompts &prompts, DocumentHost &host);

// The message for a document name that cannot be used, or the empty text for a good one.
// The name is taken trimmed.
QString CheckDocumentName(const QString &name);

// Menu 打开: loads a document chosen in a file dialog. A refused document or a wrong
// password leaves the previous document open as it was.
void OpenDocument(AppState &state, Prompts &prompts, DocumentHost &host);

// Menu 另存为: copies the document as last saved to another path and continues there.
void SaveDocumentAs(AppState &state, Prompts &prompts, DocumentHost &host);

// Menu 设置密码 and 清除密码: the operation password asked for when the document is loaded.
void SetOperationPassword(AppState &state, Prompts &prompts, DocumentHost &host);
void ClearOperationPassword(AppState &state, Prompts &prompts, DocumentHost &host);

// Menu 锁定课表 / 解锁课表.
void ToggleTimetableLock(AppState &state, Prompts &prompts, DocumentHost &host);

// An editing window writes only into the document it was opened on: true when that
// document (`openedOn`) is still the open one; otherwise says so and gives false.
bool EditorDocumentStillOpen(const DocumentState &document, const QString &openedOn, Prompts &prompts);

// Menu 选择当前课表文件: shows the document in the desktop's file manager. False when no
// document is open or the desktop could not show it.
bool RevealDocumentFile(const DocumentState &document, DesktopShell &desktop);

// The backup copy of a document: "(备份)" taken out of the file name and put in front of
// ".QKT", in the document's own folder.
QString BackupPath(const QString &documentPath);
// Copies the document to its backup path (replacing an older copy) unless the document is a
// backup copy itself or is not one of ours. Records the copy in gBackupMadeFor. Gives the
// message for the officer when the copy could not be written, else nothing.
[[nodiscard]] QString MakeBackupCopy(const DocumentState &document, SessionState &session);

} // namespace kelvor
