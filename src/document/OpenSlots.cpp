/*
 * Counts the body cells of the master grid whose text differs from NoLesson, so empty cells count
 * as open too.
 */
#include "document/OpenSlots.h"

#include "document/LessonCell.h"
#include "document/MasterGrid.h"

namespace kelvor {

int CountOpenSlots(const MasterGrid &grid)
{
    int open = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (grid.text(r, c) != lessoncell::NoLesson)
            ++open;
    });
    return open;
}

QString OpenSlotCountText(int open)
{
    return QStringLiteral("应排节数:%1 节").arg(open);
}

} // namespace kelvor
