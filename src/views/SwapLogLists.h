#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
class DocumentGates;
class DocumentHost;
class Prompts;

// The SwapLog as the timetable view lists it (列表框1 the classes, 列表框2 the teachers, a
// two-teacher lesson's "甲、乙" as one member) and its deletion, from the view's 删除记录 and
// from the menu 课表/删除调课记录.
namespace swaplogtext {
inline const QString DeleteQuestion = QStringLiteral("删除调课记录后不能恢复,确定要删除吗?");
inline const QString DeleteFailed =
    QStringLiteral("调课记录没有删除:配置文件不能写入,请检查配置.ini是否可写!");
} // namespace swaplogtext

// The members of gChangedClassList and gChangedTeacherList, in order.
QStringList ChangedClassNames(const MasterGridState &grid);
QStringList ChangedTeacherNames(const MasterGridState &grid);
// "共 " n " 班" (标签5) and "共 " n " 人" (标签6).
QString ChangedClassCountText(int count);
QString ChangedTeacherCountText(int count);

// Asks "删除调课记录后不能恢复,确定要删除吗?"; on Yes empties both lists in memory and, when
// [调课记录] 课表名 of the settings file names this document, removes 班级调课 and 教师调课 in
// one write (课表名 stays; another document's record is never touched). A failed write says
// so and keeps the lists. True when the lists were emptied.
bool DeleteSwapLog(const DocumentState &document, MasterGridState &grid, Prompts &prompts);

// Menu 课表/删除调课记录: the document check of the gates, then DeleteSwapLog.
bool OnDeleteSwapLog(const DocumentState &document, MasterGridState &grid, Prompts &prompts, DocumentGates &gates);

} // namespace kelvor
