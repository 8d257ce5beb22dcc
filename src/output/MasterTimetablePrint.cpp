/*
 * Prints the master timetable as one landscape page. After the document check,
 * PrintMasterTimetable brings the live grid into the layout the page needs, reads school name and
 * term from the stored document, prints, and flips the grid again. MasterTimetablePage builds the
 * page from a copy of the grid. It computes the geometry twice, because the table can be centred
 * only when the enlargement is known, and the enlargement is measured on the finished page.
 */
#include "output/MasterTimetablePrint.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/PageRenderer.h"
#include "platform/Printing.h"
#include "document/GridLayouts.h"
#include "document/MasterGrid.h"
#include "timetable/MasterGridZoom.h"

#include <algorithm>

namespace kelvor {

using namespace mastertext;

MasterPrintGeometry ComputeMasterPrintGeometry(int rows, int columns, int titleHeight,
                                               int termHeight, double contentScale)
{
    MasterPrintGeometry geometry;
    // Whole division, so the table may end short of its area: 12 rows give 1196 / 12 = 99, which
    // uses 1188 and leaves 8.
    geometry.rowHeight = rows > 0 ? TableHeight / rows : 0;
    geometry.columnWidth = columns > 0 ? TableWidth / columns : 0;
    geometry.termY = titleHeight - TermRaise;
    PageDescription paper;
    paper.paper = QPageSize::A4;
    paper.orientation = QPageLayout::Landscape;
    // The width between the margins in the content's own units, of which fewer fit as the scale
    // grows. For 2870 between the margins and 36 columns of 57 (2052 in all), scale 1 gives a left
    // edge of 409; scale 1.25 leaves 2296 units and gives 122. The scale must be above 0.
    const int innerWidth = int((paper.paperSize().width() - 2 * MarginSide) / contentScale);
    geometry.tableLeft = std::max(0, (innerWidth - geometry.columnWidth * columns) / 2);
    geometry.tableTop = std::max(titleHeight, geometry.termY + termHeight + TermGap);
    return geometry;
}

PageDescription MasterTimetablePage(const MasterGrid &classRowsGrid, const QString &schoolName,
                                    const QString &term, const QString &titleFont)
{
    MasterGrid grid = classRowsGrid;
    ClearMasterGridMarks(grid);

    const int titleHeight = PageTextHeight(titleFont, TitleSize);
    const int termHeight = PageTextHeight(TermFont, TermSize);
    // The first pass, at scale 1, settles the cell sizes and the vertical places. These do not
    // depend on the scale, so the second pass changes tableLeft alone.
    MasterPrintGeometry geometry = ComputeMasterPrintGeometry(
        grid.rowCount(), grid.columnCount(), titleHeight, termHeight);

    PageDescription page;
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Landscape;
    page.marginLeft = MarginSide;
    page.marginRight = MarginSide;
    page.marginTop = MarginTop;
    page.marginBottom = MarginBottom;
    page.title = {schoolName + TitleSuffix, titleFont, TitleSize};
    page.texts << PageText{geometry.termX, geometry.termY,
                           QStringLiteral("(") + term + QStringLiteral(")"), TermFont, TermSize};

    PageTable &table = page.table;
    table.left = geometry.tableLeft;
    table.top = geometry.tableTop;
    table.fontFamily = CellFont;
    table.pointSize = CellSize;
    table.resize(grid.rowCount(), grid.columnCount(), geometry.rowHeight, geometry.columnWidth);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const GridCell &cell = grid.cell(r, c);
            PageCell &printed = table.at(r, c);
            printed.text = cell.text;
            printed.background = cell.background;
            printed.fontFamily = cell.fontName;
        }
    }
    for (const GridSpan &span : grid.spans())
        table.merges << PageMerge{span.row, span.column, span.rowSpan, span.columnSpan};

    // The whole enlarged until the table fills the page, the table centred again at that
    // scale. A long term would pass the right margin from x TermX: it then ends there.
    table.left = 0;
    // The term line is the one entry of page.texts. This reference is used to the end of the
    // function, so nothing may be appended to the list from here on.
    PageText &termLine = page.texts.first();
    termLine.x = 0;
    // Comes after the cells, the merges and both texts are in place, with table and term line at x
    // 0 so that their final left offsets do not enter the measurement.
    page.contentScale = FillingContentScale(page);
    geometry = ComputeMasterPrintGeometry(grid.rowCount(), grid.columnCount(), titleHeight, termHeight,
                                          page.contentScale);
    table.left = geometry.tableLeft;
    const int innerWidth = int((page.paperSize().width() - MarginSide * 2) / page.contentScale);
    termLine.x = std::max(0, std::min(geometry.termX, innerWidth - PageTextWidth(termLine)));
    return page;
}

void PrintMasterTimetable(const DocumentState &document, MasterGridState &grid, DocumentHost &host,
                          Printing &printing, DocumentGates &gates)
{
    if (IsMasterGridZoomed(grid))
        ToggleMasterGridZoom(grid, document, host);
    // The flag is true while the classes run down, the layout MasterTimetablePage expects. It is
    // tested again after the flip because a refusal shows here only in the unchanged flag.
    if (!grid.gHeaderFlipped) {
        gates.flipHeaders();
        // Refused: the school is not set up, so there is no table to print.
        if (!grid.gHeaderFlipped)
            return;
    }

    const DocumentSnapshot stored(document.gDocumentPath, ProgramDocumentPassword());
    const QString schoolName = stored.read(school::SchoolNameSection, school::SchoolNameKey);
    const QString term = stored.read(school::TermSection, school::TermKey);
    const QString titleFont =
        ReadSetting(settings::ExportOptionsSection, settings::TitleFontKey, DefaultTitleFont);
    printing.printPage(MasterTimetablePage(grid.gMasterGrid, schoolName, term, titleFont),
                       schoolName + TitleSuffix);

    // The classes run down at this point whether or not the flip above was needed, so this flip
    // ends in the other layout even for a grid that started with classes down. The early return
    // above skips both this and the row height.
    gates.flipHeaders();
    grid.gMasterGrid.setDefaultRowHeight(RowHeightAfterPrint);
}

void OnPrintMasterTimetable(const DocumentState &document, MasterGridState &grid, DocumentHost &host,
                            Printing &printing, DocumentGates &gates)
{
    if (gates.requireDocument())
        PrintMasterTimetable(document, grid, host, printing, gates);
}

} // namespace kelvor
