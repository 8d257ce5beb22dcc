#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct AppState;
struct AssignmentState;
struct DocumentState;
struct SchoolStructureState;
struct SessionState;
class DocumentHost;
class DocumentSnapshot;
class Prompts;
struct MasterGridState;
struct SchedulerState;

namespace loadtext {
inline const QString ForeignDocumentMessage = QStringLiteral("非Kelvor排课系统创建的文件不能打开!");
inline const QString OldVersionMessage =
    QStringLiteral("5.8版以前的版本创建的课表文件不能打开,请重新创建课表!");
// Followed by the count that is out of bounds (SchoolCountProblem), or by TooLargeProblem.
inline const QString DamagedDocumentMessage = QStringLiteral("课表文件已损坏,不能打开:");
// A file larger than any document (MaxDocumentBytes, in MB); it is not read.
inline const QString TooLargeProblem = QStringLiteral("文件大于%1MB。");
inline const QString WrongPasswordMessage = QStringLiteral("密码错误,未打开课表!");
inline const QString FailedDocumentQuestion =
    QStringLiteral("因上次操作的课表有错误，不能打开，要重新打开其它课表文件吗？");
inline const QString FirstUseQuestion =
    QStringLiteral("首次使用本软件必须设置一个课表名,否则将退出程序!\r\n要继续请输入一个课表名。要继续使用本程序吗？");
inline const QString Reading = QStringLiteral("正在读取课表...");
inline const QString ReadingDone = QStringLiteral("课表读取完毕");
// The lowest document version that loads.
constexpr double MinimumVersion = 5.8;
} // namespace loadtext

// "上次操作的课表文件" + quoted path + "未找到，要重新打开其它课表文件吗？"
QString MissingDocumentQuestion(const QString &path);

// Brings the current document into memory and the grid: chooses the path (the one
// gDocumentPath names when a command other than the start-up loads, else the command line
// once while starting, else [最后操作课表] 课表名), refuses foreign and old files and files
// whose school counts the school settings window could not have written, asks for the
// operation password, makes the backup copy and loads structure, grid, lessons, buffer,
// fixed lessons, lock and caption. Every offer of a new document that the user declines
// ends the load; what was open before a refused document (restoreOnRefusal, or the state on
// entry) is open again afterwards.
void LoadDocument(AppState &state, Prompts &prompts, DocumentHost &host, bool atStartup = false,
                  const AppState *restoreOnRefusal = nullptr);

// The command-line arguments joined by single blanks.
QString CommandLineDocumentPath(const SessionState &session);

// gGradeTable and gMaxDailyPeriods from the document.
void LoadSchoolStructure(const DocumentState &documentState, SchoolStructureState &structure);
void LoadSchoolStructure(SchoolStructureState &structure, const DocumentSnapshot &document);

// Puts a GridDump into the grid: entries of exactly four fields, inside the body, whose
// teacher (or both teachers joined by "、") is in the teacher list. Unless keepCells, every
// body cell but the "不排" cells is emptied first. Sets gPlacedLessonCount and status part
// 2, and takes the SwapLog from the settings file when it belongs to this document.
void LoadScheduledLessons(const QString &documentPath, MasterGridState &grid, SchedulerState &scheduler,
                          DocumentHost &host, const QString &dump, bool keepCells = false);
void LoadScheduledLessons(const QString &documentPath, MasterGridState &grid, SchedulerState &scheduler,
                          DocumentHost &host, const QString &dump, bool keepCells, const DocumentSnapshot &document);

// gUnplacedLessonBuffer from [未排课程]: one record per listed teacher with a value, then one
// per key "甲、乙" of two listed teachers with a value (a lesson of the two). assignments.gDeletedLessons
// from [教师任课设置] 被删除的课, and gUnplacedLessonCount the lessons of both as read
// (UnplacedLessonCount), whatever 未排总节数 says.
void LoadUnplacedLessons(const DocumentState &documentState, SchedulerState &scheduler, AssignmentState &assignments,
                         DocumentHost &host, const QStringList &teachers);
void LoadUnplacedLessons(SchedulerState &scheduler, AssignmentState &assignments, DocumentHost &host,
                         const QStringList &teachers, const DocumentSnapshot &document);

// Colours the fixed lessons of [课程表] 手工排课 and rebuilds gFixedRemainderList.
void LoadManualPlacements(const DocumentState &documentState, MasterGridState &gridState, SchedulerState &scheduler);
void LoadManualPlacements(MasterGridState &gridState, SchedulerState &scheduler, const DocumentSnapshot &document);

// The default row height of the grid: the main window's height (wide screens) or the grid's
// own height, divided by the rows.
void FitGridRowHeight(const SessionState &session, MasterGridState &gridState, const DocumentHost &host);

// Caption, lock caption and lesson counts of the open document, for the host.
void AnnounceDocument(const DocumentState &document, const SchedulerState &scheduler, DocumentHost &host);

} // namespace kelvor
