#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

// Reading the cell texts of .xlsx workbooks, whoever wrote them (this program, a
// spreadsheet program, a script). The sheets are found the way a spreadsheet program
// finds them, through the package's relationships, so their order is the workbook's
// order, not the order of the files inside the package.
//
// Each cell reads as the text a spreadsheet shows for it in the general format:
// - text (shared or inline, rich text runs joined) as it is;
// - a number without a decimal part without one ("6", not "6.0"), any other number in its
//   shortest form ("6.5", "0.1"); dates are numbers (day counts) as they are stored;
// - TRUE or FALSE for a truth value; the error text ("#N/A") for an error;
// - the last computed value of a formula;
// - the empty text for an empty cell, a cell missing from the file, and the cells of a
//   merged range other than its first.

// The cell texts of one sheet. Row 0, column 0 is the cell A1.
class SheetGrid {
public:
    SheetGrid() = default;
    explicit SheetGrid(QList<QStringList> rows);

    // Up to the last row and the last column that hold a text.
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columnCount_; }

    // The text of a cell; the empty text outside the grid.
    QString text(int row, int column) const;
    // One row, columnCount() texts long.
    QStringList row(int row) const;

private:
    QList<QStringList> rows_; // each row as long as its last text
    int columnCount_ = 0;
};

struct SheetReadResult {
    QString sheetName;
    SheetGrid grid;
    QString error; // empty on success; a message for the officer otherwise
    bool ok() const { return error.isEmpty(); }
};

struct SheetNamesResult {
    QStringList names; // in the workbook's order
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The first worksheet of the workbook.
SheetReadResult readFirstSheet(const QString &path);

// The worksheet of that name (ignoring case, as sheet names do).
SheetReadResult readSheet(const QString &path, const QString &sheetName);

// The names of the workbook's worksheets.
SheetNamesResult readSheetNames(const QString &path);

} // namespace kelvor
