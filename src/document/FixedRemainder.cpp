/*
 * Walks the grid's fixed lessons, opening a record from the document at the first lesson of a
 * teacher, subject and class and lowering that record's Number at later ones.
 */
#include "document/FixedRemainder.h"

#include "document/AppState.h"
#include "document/AssignmentRecord.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"

#include <QStringList>

namespace kelvor {

void RebuildFixedRemainderList(const MasterGridState &gridState, SchedulerState &scheduler, const QString &documentPath)
{
    // The temporary snapshot reads the file once for the whole walk and lives until the call
    // returns.
    RebuildFixedRemainderList(gridState, scheduler, DocumentSnapshot(documentPath, ProgramDocumentPassword()));
}

void RebuildFixedRemainderList(const MasterGridState &gridState, SchedulerState &scheduler, const DocumentSnapshot &document)
{
    QList<ScheduleRecord> &list = scheduler.gFixedRemainderList;
    list.clear();
    const MasterGrid &grid = gridState.gMasterGrid;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.background(r, c) != colours::FixedLessonColour)
            return;
        const auto lesson = ReadLessonCell(grid.text(r, c));
        if (!lesson)
            return;
        const QString &className = grid.text(1, c);
        // A lesson of two teachers joined by "、" counts against the assignment of each.
        const QStringList teachers = TeacherPartNames(lesson->teacher);
        for (const QString &teacher : teachers) {
            bool known = false;
            for (ScheduleRecord &record : list) {
                if (record.Teacher == teacher && record.Subject == lesson->subject
                    && record.ClassName == className) {
                    // An assignment of 1 period with two fixed lessons goes from 0 to -1 here.
                    --record.Number;
                    known = true;
                }
            }
            if (known)
                continue;
            // Reached while no record matches, so a lesson without an assignment is looked up
            // again at each of its cells.
            const AssignmentRecord assignments =
                ParseAssignmentRecord(document.read(sections::Teachers, teacher));
            if (assignments.malformed)
                continue;
            const int periods = AssignedPeriods(assignments, className, lesson->subject);
            // Skipping here keeps an unassigned lesson from entering the list at -1.
            if (periods == 0)
                continue;
            ScheduleRecord record;
            record.Teacher = teacher;
            record.Subject = lesson->subject;
            record.ClassName = className;
            // The lesson at hand is already counted: 5 periods start the record at 4.
            record.Number = periods - 1;
            list.append(record);
        }
    });
}

} // namespace kelvor
