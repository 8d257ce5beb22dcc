/*
 * Derives counts and list texts from what the master grid's cells show. The lesson functions walk
 * the body and let ReadLessonCell decide what a lesson is, so the dump without fixedOnly and the
 * placed count cover the same cells. RecountLessons stores its two results in the scheduler state,
 * so it has to run again after the grid, the buffer or the deleted lessons change.
 */
#include "document/LessonCell.h"

#include "document/AppState.h"

#include <QStringList>

namespace kelvor {

QString GridDump(const MasterGrid &grid, bool fixedOnly, int *count)
{
    QString dump;
    int entries = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (fixedOnly && grid.background(r, c) != colours::FixedLessonColour)
            return;
        const auto lesson = ReadLessonCell(grid.text(r, c));
        if (!lesson)
            return;
        if (entries++ > 0)
            dump += QLatin1Char('|');
        dump += QString::number(r) + QLatin1Char(',') + QString::number(c) + QLatin1Char(',')
                + lesson->subject + QLatin1Char(',') + lesson->teacher;
    });
    if (count)
        *count = entries;
    return dump;
}

int DayBlockWidth(const MasterGrid &grid, int days)
{
    if (days < 1)
        return 0;
    // Integer division drops a remainder, so the product check rejects uneven grids: 31 columns
    // over 5 days give 6, while 32 also divide to 6 but 6 x 5 + 1 is not 32, hence 0.
    const int width = (grid.columnCount() - 1) / days;
    return width >= 1 && grid.columnCount() == width * days + 1 ? width : 0;
}

int PlacedLessonCount(const MasterGrid &grid)
{
    int lessons = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (ReadLessonCell(grid.text(r, c)))
            ++lessons;
    });
    return lessons;
}

void RecountLessons(SchedulerState &scheduler, const MasterGridState &grid, const AssignmentState &assignments)
{
    scheduler.gPlacedLessonCount = PlacedLessonCount(grid.gMasterGrid);
    scheduler.gUnplacedLessonCount = UnplacedLessonCount(scheduler.gUnplacedLessonBuffer, assignments.gDeletedLessons);
}

QString NoLessonSlotList(const MasterGrid &grid)
{
    QStringList entries;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) == lessoncell::NoLesson)
            entries << QString::number(r) + QLatin1Char(',') + QString::number(c);
    });
    return entries.join(QLatin1Char('|'));
}

} // namespace kelvor
