#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

// The texts of the allocation grid 高级表格1 as the views are built and saved: row 0 is the
// header, column widths in pixels, and the number of leading columns that stay in view
// while the grid scrolls sideways. The window shows a table and takes one back to save it.
struct AllocationTable {
    QList<QStringList> cells; // [row][column]; every row as long as the header
    QList<int> columnWidths;
    int frozenColumns = 0;

    AllocationTable() = default;
    AllocationTable(int rows, int columns, int columnWidth);

    int rowCount() const { return int(cells.size()); }
    int columnCount() const { return cells.isEmpty() ? int(columnWidths.size()) : int(cells[0].size()); }
    // The empty text outside the table.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // TeacherAllocationView is recognised by "总节数" in cell (0, 1).
    bool isTeacherView() const;
};

} // namespace kelvor
