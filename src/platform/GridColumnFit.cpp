/*
 * Makes each column of a grid as wide as its widest cell text asks for and centres the cells.
 */
#include "platform/GridColumnFit.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kelvor {

void AutoFitGridColumns(QTableWidget &grid)
{
    constexpr int DefaultWidth = 50;
    grid.horizontalHeader()->setDefaultSectionSize(DefaultWidth);
    for (int c = 0; c < grid.columnCount(); ++c) {
        // The default is also the lower limit, so a column without items stays at 50. Cells that
        // were never given an item return null and are skipped.
        int width = DefaultWidth;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem *item = grid.item(r, c))
                width = std::max(width, FittedColumnWidth(item->text()));
        grid.setColumnWidth(c, width);
    }
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (QTableWidgetItem *item = grid.item(r, c))
                item->setTextAlignment(Qt::AlignCenter);
}

} // namespace kelvor
