/*
 * Rebuilds the list of periods that remain to be placed for each teacher, subject and class with
 * fixed lessons in the master grid. It walks the body cells, finds fixed lessons by their
 * background colour, reads the planned periods from the teacher's document entry at the first such
 * lesson, and takes one off for each.
 */
#include "timetable/FixedRemainder.h"

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "timetable/LessonCell.h"

#include <QStringList>

namespace kelvor {

void RebuildFixedRemainderList(AppState &state)
{
    RebuildFixedRemainderList(state, DocumentSnapshot(state.gDocumentPath, ProgramDocumentPassword()));
}

void RebuildFixedRemainderList(AppState &state, const DocumentSnapshot &document)
{
    QList<ScheduleRecord> &list = state.gFixedRemainderList;
    list.clear();
    const MasterGrid &grid = state.masterGrid;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.background(r, c) != colours::FixedLessonColour)
            return;
        const auto lesson = SplitLessonCell(grid.text(r, c));
        if (!lesson)
            return;
        const QString &className = grid.text(1, c);
        bool known = false;
        // A record is appended only when none matches, so each combination occurs once. With 5
        // planned periods and three fixed cells, the first stores 4 and the others lower it to 3
        // and 2.
        for (ScheduleRecord &record : list) {
            if (record.Teacher == lesson->teacher && record.Subject == lesson->subject
                && record.ClassName == className) {
                --record.Number;
                known = true;
            }
        }
        if (known)
            return;
        const QStringList parts = document.read(sections::Teachers, lesson->teacher).split(QLatin1Char('|'));
        if (parts.size() != 2)
            return;
        const int periods = TextToInt(TextBetween(
            parts[1], className + QLatin1Char(' ') + lesson->subject + QLatin1Char(' '),
            QStringLiteral(" 节")));
        if (periods == 0)
            return;
        ScheduleRecord record;
        record.Teacher = lesson->teacher;
        record.Subject = lesson->subject;
        record.ClassName = className;
        record.Number = periods - 1;
        list.append(record);
    });
}

} // namespace kelvor
