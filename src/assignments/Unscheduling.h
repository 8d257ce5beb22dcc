#pragma once

#include "document/ScheduleRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct AppState;
class DocumentHost;
class MasterGrid;

// Lessons leave the master grid when their assignment goes. Every routine here works on the
// grid in DayColumnsLayout (row 1 the class labels, rows 2 on the periods; callers bring a
// flipped grid back first with BringGridToDayColumns) and keeps the
// placed and unplaced counts, part 2 of the status bar, gDocumentModified and
// gAllocationChangedGrid in step with what it moved. An emptied cell turns white, so that no
// later lesson in it looks fixed.

// The teacher whose unplaced entry receives a lesson taken out of the grid: the teacher part
// when it names one teacher; for a lesson shared by two, `owner` (the teacher of the
// assignment) when it is one of them, else the first name. No entry is ever keyed by a pair.
QString CreditedTeacher(const QString &teacherPart, const QString &owner);

// Takes the teacher's item of a class and subject out of the teacher's entry and gives its
// text ("" when there is none). A record left without items goes.
QString TakeUnplacedItem(QList<ScheduleRecord> &buffer, const QString &teacher,
                         const QString &classLabel, const QString &subject);

// Every lesson of the teacher (also one shared with a second teacher) goes to the teacher's
// unplaced entry (an item of its class and subject counts one more, or is appended). Returns the number of lessons moved.
int UnscheduleTeacherLessons(AppState &state, DocumentHost &host, const QString &teacher);

// Every lesson of the subject in the class goes to the unplaced entry of its teacher;
// `owner`, the teacher of the deleted assignment, is credited with lessons shared by two.
int UnscheduleClassSubjectLessons(AppState &state, DocumentHost &host, const QString &classLabel,
                                  const QString &subject, const QString &owner = {});

// Every lesson of the grid, fixed ones too, goes to the unplaced entry of its teacher. A cell
// that is neither a lesson nor "不排" is emptied as well. `ownerOfPair` maps class + subject to
// the teacher of its assignment, for lessons shared by two.
int UnscheduleEveryLesson(AppState &state, DocumentHost &host,
                          const QHash<QString, QString> &ownerOfPair);

// Renames a teacher in the lessons of the given subjects: cells of one of the subjects that
// belong to the old name get the new one in its place (a second teacher stays). Returns the
// number of cells changed.
int RenameTeacherLessons(MasterGrid &grid, const QString &before, const QString &after,
                         const QStringList &subjects);

// The lessons of a removed assignment of the edit-assignment window leave the teacher:
// the placed ones (the teacher alone or with a second teacher) are emptied and counted as
// unplaced, and the teacher's unplaced item of that class and subject is taken out of the
// buffer; all of them wait in gDeletedLessons, under one item per class and subject, until
// the pair is assigned again. Returns the number of placed lessons emptied.
int UnscheduleTeacherAssignment(AppState &state, DocumentHost &host, const QString &teacher,
                                const QString &classLabel, const QString &subject);

// The pair is assigned again: its item of gDeletedLessons moves into the teacher's unplaced
// entry (the counts stay). True when there was one.
bool ReattachDeletedLessons(AppState &state, const QString &teacher, const QString &classLabel,
                            const QString &subject);

} // namespace kelvor
