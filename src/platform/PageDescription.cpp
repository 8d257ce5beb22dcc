/*
 * Does the arithmetic behind a page description: cells lie in one row-by-row list beside separate
 * lists of row heights and column widths, and lengths in 0.1 mm become Qt's millimetre layout.
 */
#include "platform/PageDescription.h"

#include <numeric>

namespace kelvor {

const PageCell &PageTable::cell(int row, int column) const
{
    static const PageCell empty;
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return empty;
    // With 5 columns, row 2 and column 3 give index 13. A list shorter than the grid reads as
    // empty cells past its end.
    const qsizetype index = qsizetype(row) * columnCount() + column;
    return index < cells.size() ? cells[index] : empty;
}

void PageTable::resize(int rows, int columns, int rowHeight, int columnWidth)
{
    rowHeights = QList<int>(rows, rowHeight);
    columnWidths = QList<int>(columns, columnWidth);
    cells = QList<PageCell>(qsizetype(rows) * columns);
    merges.clear();
}

int PageTable::width() const
{
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
}

int PageTable::height() const
{
    return std::accumulate(rowHeights.begin(), rowHeights.end(), 0);
}

QSize PageDescription::paperSize() const
{
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    const QSize tenths(qRound(mm.width() * 10), qRound(mm.height() * 10));
    // A4 portrait gives 2100 x 2970, landscape 2970 x 2100.
    return orientation == QPageLayout::Landscape ? tenths.transposed() : tenths;
}

QPageLayout PageDescription::pageLayout() const
{
    // The zero minimum margins let a page ask for margins down to none.
    return QPageLayout(QPageSize(paper), orientation,
                       QMarginsF(marginLeft / 10.0, marginTop / 10.0, marginRight / 10.0,
                                 marginBottom / 10.0),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

} // namespace kelvor
