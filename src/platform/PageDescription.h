#pragma once

#include "platform/Colour.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>

namespace kelvor {

// A printed page drawn by the program itself (timetables, attendance records). Every length
// and position is in 0.1 mm of the described paper; font sizes are in points. A device with
// another paper gets the whole page scaled uniformly to fit.

// A text written with its top-left corner at a position measured from the margins' top-left
// corner; a negative one stands in the margin.
struct PageText {
    int x = 0;
    int y = 0;
    QString text;
    QString fontFamily;
    int pointSize = 10;
};

// A cell of the page's table: its text is drawn centred and shrunk until it fits.
struct PageCell {
    QString text;
    ColorRef background = colours::White;
    QString fontFamily; // empty: the table's font
    int pointSize = 0;  // 0 or less: the table's size
};

// A merged block of the table: the anchor cell and how many rows and columns it covers.
struct PageMerge {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// A ruled table placed with its top-left corner at (left, top) inside the margins.
struct PageTable {
    int left = 0;
    int top = 0;
    QList<int> columnWidths;
    QList<int> rowHeights;
    QList<PageCell> cells; // row by row, columnWidths.size() per row
    QList<PageMerge> merges;
    QString fontFamily;
    int pointSize = 10;

    int rowCount() const { return int(rowHeights.size()); }
    int columnCount() const { return int(columnWidths.size()); }
    // The cell at a position; a cell outside the table reads as an empty one.
    const PageCell &cell(int row, int column) const;
    // Makes rows x columns empty white cells with the given sizes.
    void resize(int rows, int columns, int rowHeight, int columnWidth);
    PageCell &at(int row, int column) { return cells[row * columnCount() + column]; }
    int width() const;
    int height() const;
};

// The title, centred between the side margins at the top margin.
struct PageTitle {
    QString text;
    QString fontFamily;
    int pointSize = 20;
};

struct PageDescription {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    PageTitle title;
    QList<PageText> texts;
    PageTable table;
    // Everything inside the margins (title, texts, table, fonts) is drawn this many times as
    // large, from the top-left corner of the margins; the title stays centred between them.
    double contentScale = 1.0;

    // The whole paper in 0.1 mm, turned as the orientation says.
    QSize paperSize() const;
    // The paper, orientation and margins as a page layout for a print device.
    QPageLayout pageLayout() const;
};

} // namespace kelvor
