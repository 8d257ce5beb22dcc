#pragma once

#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "platform/Colour.h"

#include <QString>

namespace kelvor {

struct AppState;
struct AssignmentState;
struct MasterGridState;
struct SchedulerState;

// The body of the grid in DayColumnsLayout: rows 2 to the last, columns 1 to the last.
constexpr int FirstBodyRow = 2;
constexpr int FirstBodyColumn = 1;

// C, the classes of one day block of a grid of `days` days; 0 when the grid has no class or
// is not C x D + 1 columns wide (then no click may count, evaluate or change anything).
int DayBlockWidth(const MasterGrid &grid, int days);

// Visits the body cells row by row, each row from column 1 to the right.
template <typename Visit>
void ForEachBodyCell(const MasterGrid &grid, Visit visit)
{
    for (int r = FirstBodyRow; r < grid.rowCount(); ++r)
        for (int c = FirstBodyColumn; c < grid.columnCount(); ++c)
            visit(r, c);
}

// Whether the cell holds a fixed lesson: its background is FixedLessonColour.
inline bool IsFixedLessonCell(const MasterGrid &grid, int row, int column)
{
    return grid.background(row, column) == colours::FixedLessonColour;
}

// Visits, in the order of ForEachBodyCell, the fixed cells that do not read "不排": the cells
// whose fixed state the clearing and the cancelling of fixed lessons take back.
template <typename Visit>
void ForEachFixedCell(const MasterGrid &grid, Visit visit)
{
    ForEachBodyCell(grid, [&](int r, int c) {
        if (IsFixedLessonCell(grid, r, c) && grid.text(r, c) != lessoncell::NoLesson)
            visit(r, c);
    });
}

// The placed lessons of the grid as a GridDump: entries row "," column "," subject ","
// teacher, joined by "|", in cell order. With fixedOnly, only the cells whose background is
// FixedLessonColour. `count` (when given) receives the number of entries.
QString GridDump(const MasterGrid &grid, bool fixedOnly = false, int *count = nullptr);

// The lesson cells of the grid's body: gPlacedLessonCount.
int PlacedLessonCount(const MasterGrid &grid);

// The counts of the status bar from what the timetable holds: gPlacedLessonCount, the
// lesson cells of the grid, and gUnplacedLessonCount, the lessons of the buffer and of
// 被删除的课 (UnplacedLessonCount).
void RecountLessons(SchedulerState &scheduler, const MasterGridState &grid, const AssignmentState &assignments);

// row "," column of every cell reading exactly "不排", joined by "|", in cell order.
QString NoLessonSlotList(const MasterGrid &grid);

} // namespace kelvor
