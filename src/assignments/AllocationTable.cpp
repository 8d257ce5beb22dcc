/*
 * Builds a rectangular grid of empty texts and guards reads and writes by bounds, which also lets
 * the view test work on an empty table.
 */
#include "assignments/AllocationTable.h"

namespace kelvor {

AllocationTable::AllocationTable(int rows, int columns, int columnWidth)
{
    QStringList empty;
    for (int c = 0; c < columns; ++c)
        empty << QString();
    for (int r = 0; r < rows; ++r)
        cells << empty;
    for (int c = 0; c < columns; ++c)
        columnWidths << columnWidth;
}

QString AllocationTable::cell(int row, int column) const
{
    if (row < 0 || row >= cells.size() || column < 0 || column >= cells[row].size())
        return {};
    return cells[row][column];
}

void AllocationTable::setCell(int row, int column, const QString &text)
{
    // The row is tested first, so cells[row] is not evaluated for a bad row.
    if (row >= 0 && row < cells.size() && column >= 0 && column < cells[row].size())
        cells[row][column] = text;
}

bool AllocationTable::isTeacherView() const
{
    return cell(0, 1) == QStringLiteral("总节数");
}

} // namespace kelvor
