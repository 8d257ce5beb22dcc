#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kelvor {

struct DocumentState;
class DocumentGates;
class DocumentHost;
class Prompts;

// The attendance database of a timetable document: where it lies, its creation, its
// opening with an optional password, its backup copy and its password change.
//
// The password is never kept in the document: the file alone decides whether one is asked
// (it is asked when the file does not read without one), and only the typed password opens
// it.

namespace attendancetext {
inline const QString TableName = QStringLiteral("考勤记录");
// The one table; the unit columns' parentheses are full-width.
inline const QString CreateTableStatement = QStringLiteral(
    "Create TABLE 考勤记录(序号 INT,姓名 TEXT(20),日期 DATE,星期 TEXT(6),项目 TEXT(16),详细情况 TEXT(30),"
    "所属午别 TEXT(6),单位（节） INT,单位（次） INT,单位（天） REAL)");
// The columns every record is written into and read from; a table 考勤记录 without all of
// them is another program's.
inline const QStringList RecordColumns = {
    QStringLiteral("姓名"),     QStringLiteral("日期"),       QStringLiteral("星期"),
    QStringLiteral("项目"),     QStringLiteral("详细情况"),   QStringLiteral("所属午别"),
    QStringLiteral("单位（节）"), QStringLiteral("单位（次）"), QStringLiteral("单位（天）")};
inline const QString RecordsFolder = QStringLiteral("考勤记录");
inline const QString DatabaseSuffix = QStringLiteral(" 考勤.db");
inline const QString BackupFolder = QStringLiteral("kaoqinbeifen");
inline const QString BackupFile = QStringLiteral("beifen.db");

inline const QString CreateQuestion = QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?");
inline const QString PasswordPrompt = QStringLiteral("请输入考勤数据文件的密码:");
inline const QString PasswordAgainPrompt = QStringLiteral("请再输入一遍考勤数据文件的密码:");
inline const QString WrongPassword = QStringLiteral("密码错误!");
inline const QString NoDatabase = QStringLiteral("未进行考勤登记!");
inline const QString CannotOpen = QStringLiteral("不能打开考勤数据文件:");
inline const QString NotAttendanceFile = QStringLiteral("不是考勤数据文件:");
inline const QString BackupFailed = QStringLiteral("考勤数据备份失败,原来的备份保留不变:");
inline const QString DamagedFile = QStringLiteral("考勤数据文件已损坏,未打开:");
inline const QString NoFileYet = QStringLiteral("还没有建立考勤数据文件!");
inline const QString NoPasswordSet = QStringLiteral("考勤数据库没有设置过密码!");
inline const QString OldPasswordPrompt = QStringLiteral("请输入原密码:");
inline const QString OldPasswordWrong = QStringLiteral("原密码错误!");
inline const QString NewPasswordPrompt = QStringLiteral("请输入新密码:");
inline const QString ChangeSucceeded = QStringLiteral("修改Access密码成功");
inline const QString ChangeFailed = QStringLiteral("修改Access密码失败");
inline const QString PasswordChanged = QStringLiteral("密码已经修改!");
} // namespace attendancetext

// The database location for a document: the chosen path when useChosen is "真" and the
// path is not empty; otherwise the document path with ".QKT" replaced by " 考勤.db" in the
// file name (" 考勤.db" appended when the name has none) and every folder named 课表文件
// replaced by 考勤记录.
QString AttendanceDatabasePath(const QString &documentPath, const QString &useChosen,
                               const QString &chosenPath);
// The same for the open document, with the settings file's 考勤数据库 keys.
QString AttendanceDatabasePath(const DocumentState &document);

// The backup copy: kaoqinbeifen/beifen.db in the user's data folder.
QString AttendanceBackupPath();
// Makes the backup folder when it is missing and gives it owner-only access.
void PrepareAttendanceBackupFolder();

// True when the open database holds the table 考勤记录 with every column of RecordColumns.
bool IsAttendanceDatabase(Database &database);

// Copies the file of an open attendance database, opened with the key, over the backup
// copy (owner-only). The copy is taken under a read lock, after the opening has rolled back
// whatever an interrupted save left, and it replaces the previous copy only when it opens
// with the key as an attendance database. False, with the reason in error, when no copy
// was made; the previous copy then stays as it was.
[[nodiscard]] bool BackUpAttendanceDatabase(Database &database, const QString &key, QString *error = nullptr);

// The connection of the attendance subsystem: one for the program, kept open on the file
// last opened while the attendance windows come and go.
class AttendanceConnection {
public:
    enum class Outcome { Connected, Refused, NoDatabase, Failed };

    // Readies the connection for the current document's database. With createWhenMissing
    // (the attendance window) a missing file is created after the password question and
    // the records folder is made; without it (statistics) a missing file gives
    // "未进行考勤登记!" and NoDatabase. A file that does not read without a password asks
    // for one; a wrong one gives "密码错误!" and Refused, leaving the connection as it was.
    // Both ways prepare the backup folder; a file that opens as an attendance database is
    // copied to the backup, and a copy that cannot be made is said in a warning naming the
    // backup folder and the reason (the previous copy stays). A damaged file is refused with
    // "考勤数据文件已损坏,未打开:", one that is no attendance database with "不是考勤数据文件:"
    // (Failed); either is left as it is and never copied.
    Outcome connect(const DocumentState &document, Prompts &prompts, bool createWhenMissing);

    Database &database() { return database_; }
    bool isOpenOn(const QString &path) const;
    // The open file's path.
    QString path() const { return database_.path(); }

private:
    Outcome create(const QString &path, Prompts &prompts);
    Outcome openExisting(const QString &path, Prompts &prompts);

    Database database_;
};

// Asks a new password twice: the typed password, or nothing when the two differ (after
// the mismatch message). An empty first answer is the empty password, asked once.
std::optional<QString> AskNewAttendancePassword(Prompts &prompts, const QString &firstPrompt);

// Called by the password change once the file is known to have a password, before the old
// one is asked: settles whatever holds records of the file. False stops the change.
using SettleBeforePasswordChange = std::function<bool()>;

// Changes or removes the password of the document's attendance database, also while the
// connection is open on it. A missing file ("还没有建立考勤数据文件!") or one without a
// password ("考勤数据库没有设置过密码!") stops it before `settle` is called.
void ChangeAttendancePassword(const DocumentState &document, Prompts &prompts,
                              AttendanceConnection &connection, const SettleBeforePasswordChange &settle);

// Menu 文件/取消考勤密码: the document check of the gates, then ChangeAttendancePassword.
void OnCancelAttendancePassword(const DocumentState &document, Prompts &prompts, AttendanceConnection &connection,
                                DocumentGates &gates, const SettleBeforePasswordChange &settle);

} // namespace kelvor
