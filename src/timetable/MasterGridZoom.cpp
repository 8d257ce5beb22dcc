/*
 * Switches the grid between two sets of cell sizes. ToggleMasterGridZoom passes the size of the
 * grid control to ComputeZoomSizes, which divides it among the cells, and Zoom applies the result;
 * the way back uses the fixed normal sizes. The flag gGridZoomed decides the direction, and the
 * host's caption and toolbar button are set right after it, so the three have to change together.
 */
#include "timetable/MasterGridZoom.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/MasterGrid.h"
#include "document/SchoolStructure.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace kelvor {
namespace {

// Column width, row height and font size of the cells at normal size.
void RestoreNormalSize(MasterGrid &grid)
{
    MasterGrid::UpdateBatch batch(grid);
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, zoomtext::NormalColumnWidth);
    grid.setDefaultRowHeight(zoomtext::NormalRowHeight);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setFont(r, c, grid.cell(r, c).fontName, zoomtext::NormalFontSize);
}

// The largest font size up to the zoomed one at which every line of the corner's text fits
// the width of the first column.
int CornerFontSize(const GridCell &corner, int width)
{
    const QStringList lines = corner.text.split(QRegularExpression(QStringLiteral("\\r?\\n")));
    // Tries 12, 11 and so on down to 7 and stops at the first size whose widest line plus 8 fits
    // the width. Size 6 is returned unmeasured, so the text may still be wider than the column
    // there.
    int size = zoomtext::ZoomedFontSize;
    for (; size > zoomtext::SmallestCornerFontSize; --size) {
        QFont font(corner.fontName);
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest + zoomtext::CornerPadding <= width)
            break;
    }
    return size;
}

void Zoom(MasterGrid &grid, const ZoomSizes &sizes)
{
    MasterGrid::UpdateBatch batch(grid);
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, sizes.columnWidth);
    grid.setDefaultRowHeight(sizes.rowHeight);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            grid.setFont(r, c, grid.cell(r, c).fontName, zoomtext::ZoomedFontSize);
            grid.setWrap(r, c, true);
        }
    grid.setRowHeight(0, sizes.row0Height);
    grid.setRowHeight(1, sizes.row1Height);
    // Replaces the body width that the loop over the columns also gave column 0, so it must come
    // after that loop.
    grid.setColumnWidth(0, sizes.column0Width);
    // The corner keeps its lines whole in the narrow first column.
    const GridCell corner = grid.cell(0, 0);
    grid.setFont(0, 0, corner.fontName, CornerFontSize(corner, sizes.column0Width));
}

} // namespace

// With width 1300, height 700, 37 rows, 61 columns and classRows false, body columns are 1256 / 60
// = 20 wide and column 0 takes 42 + 54 = 96; body rows are 606 / 35 = 17 high and row 1 takes 700
// - 34 - 595 = 71. The remainders of both divisions go to the headers, and the sums 1296 and 696
// stay 4 short of the control.
ZoomSizes ComputeZoomSizes(int width, int height, int rows, int columns, bool classRows)
{
    ZoomSizes sizes;
    const int bodyColumns = columns - 1;
    const int bodyRows = rows - 2;
    sizes.columnWidth = (width - 44) / bodyColumns;
    // Once this minimum applies, leftOver below is negative, column 0 stays at 42 and a grid of
    // many columns becomes wider than the control.
    if (sizes.columnWidth < 20)
        sizes.columnWidth = 20;
    const int headerHeight = classRows ? 74 : 94;
    sizes.rowHeight = (height - headerHeight) / bodyRows;
    sizes.row1Height = classRows ? 40 : height - 34 - sizes.rowHeight * bodyRows;
    const int leftOver = width - 46 - sizes.columnWidth * bodyColumns;
    sizes.column0Width = leftOver > 0 ? 42 + leftOver : 42;
    return sizes;
}

bool IsMasterGridZoomed(const MasterGridState &gridState)
{
    return gridState.gGridZoomed;
}

void ToggleMasterGridZoom(MasterGridState &gridState, const DocumentState &document, DocumentHost &host)
{
    const QString grades = ReadDocumentValue(document.gDocumentPath, ProgramDocumentPassword(), school::ClassSection,
                                             school::GradeNamesKey);
    if (grades.isEmpty())
        return;
    MasterGrid &grid = gridState.gMasterGrid;
    // A grid without a body cannot be divided among its cells.
    if (grid.rowCount() < 3 || grid.columnCount() < 2)
        return;
    host.showPage(gridtext::MasterGridPage);
    if (!IsMasterGridZoomed(gridState)) {
        Zoom(grid, ComputeZoomSizes(host.gridWidth(), host.gridHeight(), grid.rowCount(),
                                    grid.columnCount(), gridState.gFlipMenuChecked));
        gridState.gGridZoomed = true;
        host.showGridZoomed(true);
        host.setToolbarPressed(zoomtext::ToolbarButton, true);
    } else {
        RestoreNormalSize(grid);
        gridState.gGridZoomed = false;
        host.showGridZoomed(false);
        host.setToolbarPressed(zoomtext::ToolbarButton, false);
    }
}

QString ZoomedColumnTip(const MasterGridState &gridState)
{
    const int column = gridState.gMasterGrid.currentColumn();
    if (!IsMasterGridZoomed(gridState) || column <= 0)
        return {};
    return zoomtext::ColumnTipPrefix + gridState.gMasterGrid.text(1, column);
}

} // namespace kelvor
