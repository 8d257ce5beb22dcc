#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

struct AppState;
struct DocumentState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentHost;
class MasterGrid;
class Prompts;
class WindowFrame;

namespace teacherrenametext {
inline const QString DeleteQuestion = QStringLiteral("确定要删除吗?");
inline const QString NothingTickedMessage = QStringLiteral("请在左边的老师列表里勾选要删除的老师!");
inline const QString ClearQuestion = QStringLiteral("清空后将删除所有的老师名单,确定要清空吗?");
inline const QString NamesChangedQuestion = QStringLiteral("老师姓名已经被修改,是否保存?");
} // namespace teacherrenametext

// Removal and renaming of teachers in the master grid and the unplaced-lesson buffer. The
// grid walks need DayColumnsLayout: callers bring the grid back first (BringGridToDayColumns).
// Each lesson that leaves the grid goes into the buffer under its teacher text, with the
// placed and unplaced counts and status part 2, so that nothing is lost.

// Puts `count` lessons of a class and subject into the buffer entry of the teacher text and
// moves them from the placed to the unplaced count (status part 2 shows it).
void BufferLessons(SchedulerState &scheduler, WindowFrame &frame, const QString &teacher,
                   const QString &classLabel, const QString &subject, int count);

// Every lesson cell whose teacher part holds the teacher (alone or as one of a shared
// lesson's two) is emptied, keeping its background, and its lesson goes into the buffer:
// a shared lesson under the other teacher, the teacher's own under his name (that entry
// stays, as his assignment record does). Shared lessons already in the buffer move from the
// pair to the other teacher as well. Sets gDocumentModified. The number of lessons moved.
int RemoveTeacherLessons(DocumentState &document, MasterGrid &grid, SchedulerState &scheduler, WindowFrame &frame,
                         const QString &teacher);

// Stores the teacher list that is left (教师名单 and 教师数) and removes whole entries of the
// removed teachers from the member list of every group of 老师组; one rewrite. False when it
// could not be written.
bool RemoveTeachersFromDocument(const QString &documentPath, const QStringList &removed,
                                const QStringList &remaining);

// The teacher list the window stores: the names as it shows them, with the queued renames
// that the list it was opened with did not hold yet (`unheldRenames`, old "@" new in order)
// applied to whole entries, each name once. The teacher window's list always holds the renames
// made in it, so after the store the stored list holds every queued rename: applying the queue
// then leaves it alone (gTeacherRenamesInStoredList), and a teacher added under a name that a
// rename took away stays himself.
QStringList TeacherListToStore(const QStringList &shown, const QStringList &unheldRenames);

// A lesson that a rename makes clash: the buffer entries of the old name take the new one
// (the entries of one teacher text then become one), and the lesson joins the entry of its
// teacher text (the new name, or the shared lesson's two names after the rename).
void BufferRenamedLesson(SchedulerState &scheduler, WindowFrame &frame, const QString &oldName,
                         const QString &newName, const QString &teacherText,
                         const QString &classLabel, const QString &subject, int count);

// The teacher texts of the buffer with the old name renamed where it is a whole name;
// records that come to one teacher text become one.
void RenameTeacherInBuffer(SchedulerState &scheduler, const QString &oldName, const QString &newName);

// Renames the teacher in the lesson cells, whole names only (both names of a shared lesson
// are looked at). A renamed lesson whose new teacher already teaches in the same period of
// the same day, in any class, leaves the grid for the buffer. Renames the buffer entries,
// queues old "@" new in gTeacherRenameQueue and sets gDocumentModified.
void RenameTeacherInMasterGrid(DocumentState &document, const SchoolStructureState &structure, MasterGrid &grid,
                               SchedulerState &scheduler, WindowFrame &frame, const QString &oldName,
                               const QString &newName);

// The closing save of the teacher window after renames: the timetable is saved with the
// teacher list to store (TeacherListToStore) written in the same rewrite; the queued renames
// reach every other place of the document and leave the list as written.
// gTeacherNamesChanged is cleared. The lock is not tested. False (with the save's message)
// when the document could not be written. It takes the whole state, as the save of the
// timetable does.
bool StoreTeacherRenames(AppState &state, Prompts &prompts, DocumentHost &host,
                         const QStringList &teachers);

} // namespace kelvor
