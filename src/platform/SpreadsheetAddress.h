#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace kelvor {

// Cell addresses of .xlsx workbooks. In this program rows and columns of a sheet count
// from 0, like the rows and columns of a grid: row 0, column 0 is the cell "A1".

// The largest sheet a workbook can hold.
inline constexpr int kSpreadsheetRowLimit = 1048576;
inline constexpr int kSpreadsheetColumnLimit = 16384;

// The letters of workbook column k, counted from 1: 1 → "A", 26 → "Z", 27 → "AA",
// 52 → "AZ", 53 → "BA", 702 → "ZZ", 703 → "AAA". Upper case; references ignore case.
// The empty text for k < 1.
QString SpreadsheetColumnName(int k);

// The column number (from 1) of column letters in either case: "A" → 1, "az" → 52.
// Nothing for an empty text, a character that is not a letter, or a column beyond the
// last one a sheet can hold.
std::optional<int> spreadsheetColumnNumber(QStringView letters);

struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition &, const CellPosition &) = default;
};

// The reference of a cell, "A1" for row 0, column 0.
QString cellName(CellPosition cell);
inline QString cellName(int row, int column) { return cellName(CellPosition{row, column}); }

// Reads a reference such as "B5" or "aZ10" (either case, no "$"). Nothing when the text
// is not a reference or names a cell outside the sheet.
std::optional<CellPosition> parseCellName(QStringView name);

// A rectangle of cells, both corners included: {firstRow, firstColumn, lastRow, lastColumn}.
struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }

    // Both corners inside the sheet and the first corner above and left of the last.
    bool isValid() const;
    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool intersects(const CellRange &other) const
    {
        return firstRow <= other.lastRow && other.firstRow <= lastRow
            && firstColumn <= other.lastColumn && other.firstColumn <= lastColumn;
    }
    bool isSingleCell() const { return firstRow == lastRow && firstColumn == lastColumn; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// "A1:D1" for a range, "A1" for a single cell.
QString rangeName(const CellRange &range);

// Reads "A1:D1" or a single reference "B5". Nothing when either corner is not a
// reference or the corners are the wrong way round.
std::optional<CellRange> parseRangeName(QStringView name);

} // namespace kelvor
