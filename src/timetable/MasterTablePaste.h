#pragma once

#include "document/GridLayouts.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class Clipboard;
class DocumentGates;
class DocumentHost;
class DocumentSnapshot;
class Prompts;

// The paste of a master timetable: clipboard text with two lines per body row of the layout
// that [导出课表] 总表导出格式 names, the first of them TAB-separated subjects (no label column).
// Each subject becomes a whole lesson with the teacher the assignments give it in that class.

namespace pastetext {
inline const QString RowsQuestion = QStringLiteral("行数与当前总课表不符，粘贴后可能会错误，要取消吗？");
inline const QString ColumnsQuestion = QStringLiteral("列数与当前总课表不符，粘贴后可能会错误，要取消吗？");
inline const QString Done = QStringLiteral("粘贴完毕！");
inline const QString NoTeacher = QStringLiteral("没有任课老师");
inline const QString NoLessonCell = QStringLiteral("不排的节次");
inline const QString FixedCell = QStringLiteral("固定课");
inline const QString BeyondGrid = QStringLiteral("超出总课表");
constexpr int ListedMisses = 20;
} // namespace pastetext

// A class label as the paste compares it: every "年级(" becomes "(".
QString PasteClassKey(const QString &classLabel);

// (class, subject) → the teacher of that assignment, the first teacher in TeacherNameList
// order winning. Items of 兼职 are left out; classes are compared by PasteClassKey.
class PasteTeacherTable {
public:
    explicit PasteTeacherTable(const DocumentSnapshot &document);
    // The teacher of the subject in the class; empty when nobody teaches it there.
    QString teacher(const QString &classLabel, const QString &subject) const;

private:
    QHash<QString, QString> teachers_;
};

// The clipboard text as lines: CR LF, LF or CR end a line; a trailing empty line does not count.
QStringList PasteLines(const QString &text);

// Menu 课表/粘贴总表: the document check, the lock and the grade names, then the grid takes the
// layout that 总表导出格式 names through the layout switch of `gates` (表头换向), unzoomed, then
// the questions, the paste and the report.
void PasteMasterTable(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                      SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts,
                      DocumentHost &host, Clipboard &clipboard, DocumentGates &gates);

// The paste itself on the layout shown, without questions: writes the lessons, keeps the
// buffer, the counts and (in ClassRowsLayout) gGridSnapshot in step, and returns the report.
QString PasteLessons(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                     SchedulerState &scheduler, const AssignmentState &assignments, const PasteTeacherTable &teachers,
                     const QStringList &lines);

} // namespace kelvor
