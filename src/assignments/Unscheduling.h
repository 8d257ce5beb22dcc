#pragma once

#include "document/ScheduleRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct AssignmentState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
class DocumentHost;
class MasterGrid;

// Lessons leave the master grid when their assignment goes. Every routine here works on the
// grid in DayColumnsLayout (row 1 the class labels, rows 2 on the periods; callers bring a
// flipped grid back first with BringGridToDayColumns) and keeps the
// placed and unplaced counts, part 2 of the status bar, gDocumentModified and
// gAllocationChangedGrid in step with what it moved. An emptied cell turns white, so that no
// later lesson in it looks fixed.

// Every lesson of the teacher, also one shared with a second teacher, goes to the unplaced
// buffer under its teacher part (a shared lesson stays whole under "甲、乙"). Returns the
// number of lessons moved.
int UnscheduleTeacherLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                             AssignmentState &assignments, DocumentHost &host, const QString &teacher);

// Every lesson of the subject in the class goes to the buffer under its teacher part.
int UnscheduleClassSubjectLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                                  AssignmentState &assignments, DocumentHost &host, const QString &classLabel,
                                  const QString &subject);

// Every lesson of the grid, fixed ones too, goes to the buffer under its teacher part. A cell
// that is neither a lesson nor "不排" is emptied as well.
int UnscheduleEveryLesson(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                          AssignmentState &assignments, DocumentHost &host);

// Renames a teacher in the lessons of the given subjects: cells of one of the subjects that
// belong to the old name get the new one in its place (a second teacher stays). Returns the
// number of cells changed.
int RenameTeacherLessons(MasterGrid &grid, const QString &before, const QString &after,
                         const QStringList &subjects);

// The lessons of a removed assignment of the edit-assignment window leave the teacher:
// the placed ones (the teacher alone or with a second teacher) are emptied and counted as
// unplaced, and the lessons of that class and subject waiting in the buffer under the
// teacher (alone or in a pair) are taken out of it; all of them wait in gDeletedLessons, under one item per class and subject, until
// the pair is assigned again. Returns the number of placed lessons emptied.
int UnscheduleTeacherAssignment(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                                AssignmentState &assignments, DocumentHost &host, const QString &teacher,
                                const QString &classLabel, const QString &subject);

// The pair is assigned again: its item of gDeletedLessons moves into the teacher's unplaced
// entry (the counts stay). True when there was one.
bool ReattachDeletedLessons(DocumentState &document, SchedulerState &scheduler, AssignmentState &assignments,
                            const QString &teacher, const QString &classLabel, const QString &subject);

// The allocation window's changes are dropped: the moves of gAllocationLessonMoves are undone,
// the latest first, as far as their lessons are still where the moves put them. A lesson that
// left a cell goes back into it when the cell is free and the grid shows its days, and waits
// under its teacher part otherwise: nothing placed since is overwritten and no lesson is lost.
// New records of the buffer come in the order of `teachers`. The moves are forgotten and
// gAllocationChangedGrid is cleared; the counts and part 2 of the status bar follow. Returns
// the number of lessons back in their cells.
int UndoAllocationLessonMoves(MasterGridState &grid, SchedulerState &scheduler, AssignmentState &assignments,
                              DocumentHost &host, const QStringList &teachers);

} // namespace kelvor
