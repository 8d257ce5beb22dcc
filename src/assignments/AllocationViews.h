#pragma once

#include "assignments/AllocationTable.h"
#include "document/SchoolStructure.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct SchoolStructureState;
struct TeacherSettingsState;
class DocumentBatch;
class DocumentSnapshot;

// Fixed texts of the allocation views.
namespace allocview {
inline const QString TeacherNameHeader = QStringLiteral("教师姓名");
inline const QString TotalHeader = QStringLiteral("总节数");
inline const QString AssignmentHeader = QStringLiteral("任教科目"); // + k
inline const QString SubjectHeader = QStringLiteral("科目");
inline constexpr int TeacherNameWidth = 80;
inline constexpr int TotalWidth = 60;
inline constexpr int AssignmentWidth = 100;
inline constexpr int ClassColumnWidth = 80;
// Pixels per GBK byte when an assignment column is widened for its text.
inline constexpr double PixelsPerByte = 9.42;
} // namespace allocview

// The width an assignment column needs for a text: its GBK bytes x 9.42 pixels, rounded.
int AssignmentColumnWidth(const QString &text);

// TeacherAllocationView as read from the document.
struct TeacherViewLoad {
    AllocationTable table;
    QString assignedPairs;   // ClassLabel + subject + "," of every item shown
    int partTimePeriods = 0; // items of part-time subjects
    int classPeriods = 0;    // all other items
    // Items whose subject is neither a subject nor a part-time subject any more, each as
    // teacher + ": " + item. They are not shown; saving the view drops them.
    QStringList unknownSubjectItems;
    int widenedColumnWidth = 0; // the last width given to a widened column; 0 for none
};

// Builds TeacherAllocationView: one row per name of the teacher list, in list order, the
// teacher's total and items from column 2 on (part-time subjects marked "(兼)"). Items are
// put in consecutive columns, and there are always enough columns for the longest record.
// `subjectListText` is the subject names each followed by ",".
TeacherViewLoad BuildTeacherAllocationView(const DocumentSnapshot &doc,
                                           const QString &subjectListText);

// Builds ClassAllocationView: one row per subject, one column per class and a last column
// "兼职", the teacher of each class and subject in its cell.
AllocationTable BuildClassAllocationView(const DocumentSnapshot &doc,
                                         const QList<GradeInfo> &gradeTable);

// The totals shown under the grid: T the sum of column 1, P the periods of the cells that
// carry "(兼)".
struct AllocationTotals {
    int total = 0;
    int partTime = 0;
};
AllocationTotals ComputeAllocationTotals(const AllocationTable &table);
// "总节数:" T "\r\n兼职:" P "\r\n上课:" T - P.
QString AllocationTotalsText(int total, int partTime);
// "课时总量:" school total "  已分配课时量:" T.
QString AllocationOverallText(const QString &schoolTotal, int assigned);

// Writes the assignment sections from TeacherAllocationView in one rewrite of the document:
// queued teacher renames first, then the records, totals, the teacher list as it was,
// 课程分配设置, the subject-teacher keys of 班级任课 (head teachers kept), 老师课程复杂度 and
// 最多任教科目数. Rebuilds gAssignedPairs and empties the rename queue. False, with nothing
// written and the queue kept, when the document could not be written.
bool SaveTeacherAllocationView(DocumentState &document, TeacherSettingsState &teachers,
                               const SchoolStructureState &structure, AssignmentState &assignments,
                               const AllocationTable &table);
// The writes of SaveTeacherAllocationView into a batch of the caller's, which writes them
// together with writes of its own; gives the assigned pairs, for TeacherAllocationViewSaved
// once the batch is written.
QString WriteTeacherAllocationView(DocumentBatch &batch, const DocumentState &document,
                                  const TeacherSettingsState &teachers, const SchoolStructureState &structure,
                                  const AllocationTable &table);
// Memory after the batch with WriteTeacherAllocationView was written: gAssignedPairs, and
// the rename queue emptied.
void TeacherAllocationViewSaved(DocumentState &document, TeacherSettingsState &teachers,
                                AssignmentState &assignments, const QString &pairs);

// Writes the assignment sections and the teacher list from ClassAllocationView: the periods
// of each item are the weekly periods of the subject settings, and the teacher list is
// rebuilt in the order in which the view names the teachers. False when nothing was written.
bool SaveClassAllocationView(const QString &documentPath, const SchoolStructureState &structure,
                             const AllocationTable &table);
// Its writes, into a batch of the caller's.
void WriteClassAllocationView(DocumentBatch &batch, const SchoolStructureState &structure,
                              const AllocationTable &table);

// Empties 班级任课 except the head-teacher keys of the current classes, which are written
// back with their values (empty ones too).
void ResetClassTeacherSection(DocumentBatch &batch, const QList<GradeInfo> &gradeTable);

// Removes the assignments: the records, totals and 被删除的课 of 教师任课设置 and the section
// 课程分配设置. The teacher list (教师数, 教师名单) stays. False when nothing was written.
bool RemoveAssignmentSections(const QString &documentPath);

} // namespace kelvor
