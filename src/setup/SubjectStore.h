#pragma once

#include "document/TimetableSections.h"

#include <QString>
#include <QStringList>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentBatch;
class DocumentGates;
class DocumentHost;
class DocumentSnapshot;
class Prompts;
class SubjectGrid;
class WindowFrame;

// Messages of saving, copying and deleting the subject settings (their sections and keys are
// in document/TimetableSections.h).
namespace subjectdoc {
inline const QString OverCapacityMessage = QStringLiteral(
    "周总课时数不能超过一周上课的总节数,表格中周课时总数为红色的年级课时量不对,请检查。");
inline const QString SaveFailedMessage = QStringLiteral("科目设置未能保存,课表文件不能写入!");
inline const QString DeleteFailedMessage = QStringLiteral("科目设置未能删除,课表文件不能写入!");
inline const QString SavedMessage = QStringLiteral("已经保存");
inline const QString DropRowsMessage = QStringLiteral("有未设置节数的科目或兼职,现在将要删除!");
inline const QString CopyDoneMessage = QStringLiteral("科目提取完毕");
inline const QString SourceWithoutSubjectsMessage = QStringLiteral("此课表文件没有设置科目,科目设置没有改变!");
inline const QString DeleteQuestion = QStringLiteral("注意:删除科目设置将不能恢复,确认要删除?");
} // namespace subjectdoc

// GradeKey(grade) + subject + "节数" and "兼职" + subject + "节数".
QString WeeklyPeriodsKey(const QString &gradeName, const QString &subject);
QString PartTimePeriodsKey(const QString &subject);

// The subject grid of a document as the window shows it when it opens
// (OnSubjectSettingsCreated with LoadSubjectGrid): the grades of the document's grade list
// with the class counts of gGradeTable, the stored subjects, colours and totals, the
// capacity of a class from gMaxDailyPeriods and the days per week, and the number of
// teachers of the teacher list. The grid comes back unmodified.
void BuildSubjectGrid(const SchoolStructureState &structure, SubjectGrid &grid, const DocumentSnapshot &document);

// SaveSubjectSettings: refuses a locked timetable and a grade over capacity with their
// messages, writing nothing; otherwise applies gSubjectRenameQueue to the whole document,
// rewrites the four subject sections from the grid in one write and, once written, empties
// the queue and takes the placed lessons of every subject that the document listed and the
// grid no longer holds out of the master grid into the unplaced-lesson buffer. "已经保存"
// follows when showMessage is set. True when the document was written.
bool SaveSubjectSettings(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                         Prompts &prompts, WindowFrame &frame, SubjectGrid &grid, bool showMessage);

// 课时总数, 兼职节数 and 上课节数 of [科目设置] as the grid counts them: the school's total, the
// part-time periods (the 兼职 column and the green cells times their classes) and the rest.
void WriteSubjectTotals(DocumentBatch &batch, const SubjectGrid &grid);

// The same totals counted anew from the stored subjects with the class counts of `structure`,
// for a school save that changes the classes; nothing in a document without subjects.
void RecountSubjectTotals(DocumentBatch &batch, const SchoolStructureState &structure);

// The lock and capacity tests of the save, with their messages; true when the save may go on.
bool SubjectSaveAllowed(const DocumentState &document, Prompts &prompts, SubjectGrid &grid);

// Takes every placed lesson of the subject out of the master grid into the unplaced-lesson
// buffer: the cell is emptied, its teacher part (a pair of teachers whole) gets one lesson of
// that class and subject, and the counts, the status bar and the modified flag follow. Gives the number of
// cells emptied.
int UnscheduleSubjectLessons(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                             WindowFrame &frame, const QString &subject);

// A subject rename made in the grid: at once in the lesson cells of the master grid (whole
// subject parts) and the unplaced-lesson buffer (whole names), and queued for the whole
// document as old "@" new.
void RenameSubjectInTimetable(DocumentState &document, MasterGridState &gridState, SchedulerState &scheduler,
                              const QString &oldName, const QString &newName);

// The other document's subjects (CopySubjectSettingsFromDocument, without its dialogs):
// the count, the part-time list, every subject name and its non-zero periods for the grades
// of the current document, in one write. Nothing is written when the other document is not
// a document or lists no subject.
enum class SubjectCopy { Copied, SourceWithoutSubjects, WriteFailed };
SubjectCopy CopySubjectSettings(const QString &documentPath, const QString &sourcePath);

// Removes the sections 各科周课时设置, 科目设置 and 兼职科目 (DeleteSubjectSettings
// without its questions); 科目别名 stays.
bool RemoveSubjectSettings(const QString &documentPath);

// Menu 设置/删除/科目设置信息: the document check of the gates, then ConfirmSubjectSettingsRemoval.
void DeleteSubjectSettings(const DocumentState &document, Prompts &prompts, DocumentGates &gates);

// The deletion with a document open: refuses a locked timetable, asks, removes.
void ConfirmSubjectSettingsRemoval(const DocumentState &document, Prompts &prompts);

} // namespace kelvor
