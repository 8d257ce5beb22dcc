/*
 * Turns the timetable view in memory into a printable page and sends it to the printer. The layout
 * runs from top to bottom: the title's height places the line of text, that line places the table,
 * and the height left over sets the row height. Cell texts and fonts come from the view's grid,
 * while the head teacher or the period total is read from a document snapshot opened for this one
 * printout.
 */
#include "views/TimetableViewPrint.h"

#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/AssignmentRecord.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/PageRenderer.h"
#include "platform/Printing.h"
#include "views/TimetableView.h"

#include <algorithm>

namespace kelvor {

using namespace viewprint;

PageDescription TimetableViewPage(const TimetableViewState &viewState, const MasterGridState &gridState,
                                  const SchoolStructureState &structure, const DocumentSnapshot &document)
{
    const bool classView = viewState.gViewMode == ViewMode::Class;
    const QString &name = viewState.gViewName;
    PageDescription page;
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.marginLeft = MarginSide;
    page.marginRight = MarginSide;
    page.marginTop = MarginTop;
    page.marginBottom = MarginBottom;
    page.title = {Title, TitleFont, TitleSize};

    // The line under the title, placed from the paper's edges.
    const int lineTop = PageTextHeight(TitleFont, TitleSize) + LineDrop - MarginTop;
    const QString right = classView
        ? HeadTeacherLabel + document.read(assign::ClassTeacherSection, HeadTeacherKey(name))
        : LoadLabel + AssignmentRecordTotal(document.read(sections::Teachers, name)) + LoadUnit;
    // Text positions count from the margins, so the left text at 50 - 60 = -10 starts a little
    // outside the table.
    page.texts << PageText{LeftTextX - MarginSide, lineTop, (classView ? ClassLineLabel : TeacherLineLabel) + name,
                           LineFont, LineSize}
               << PageText{RightTextX - MarginSide, lineTop, right, LineFont, LineSize};

    // The view without its buffer column.
    const MasterGrid &view = viewState.gViewGrid;
    const int rows = view.rowCount();
    const int columns = std::max(view.columnCount() - 1, 0);
    // An empty view still gives a page with title and line, and the divisions below never see zero
    // columns.
    if (rows < 1 || columns < 1)
        return page;
    const int noon = ViewGeometryOf(gridState, structure).noonRow();
    const QSize paper = page.paperSize();
    const int width = paper.width() - 2 * MarginSide;
    PageTable &table = page.table;
    table.top = lineTop + PageTextHeight(LineFont, LineSize) + TableGap;
    const int height = paper.height() - MarginTop - MarginBottom - table.top;
    const bool hasNoon = noon < rows;
    // With 2400 of height and 9 rows, one of them noon, a row gets (2400 - 100) / 8 = 287; with 8
    // rows it would be 328 and is cut to 300. The inner max keeps the divisor at 1 when the noon
    // row is the sole row.
    const int rowHeight = std::min(MaxRowHeight, (height - (hasNoon ? NoonRowHeight : 0)) / std::max(rows - hasNoon, 1));
    table.resize(rows, columns, rowHeight, width / columns);
    if (hasNoon)
        table.rowHeights[noon] = NoonRowHeight;
    table.fontFamily = TableFont;
    table.pointSize = TableSize;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const GridCell &cell = view.cell(r, c);
            PageCell &printed = table.at(r, c);
            printed.text = cell.text;
            printed.fontFamily = cell.fontName;
            printed.pointSize = cell.fontSize;
        }
    }
    for (const GridSpan &span : view.spans()) {
        // A span reaching into the buffer column is cut: column 6, width 3, 8 printed columns
        // gives min(9, 8) - 6 = 2. One that starts in the buffer column is dropped.
        const int spanColumns = std::min(span.column + span.columnSpan, columns) - span.column;
        if (span.column < columns && spanColumns >= 1)
            table.merges << PageMerge{span.row, span.column, span.rowSpan, spanColumns};
    }
    return page;
}

void PrintTimetableView(const DocumentState &documentState, const TimetableViewState &viewState,
                        const MasterGridState &gridState, const SchoolStructureState &structure, Printing &printing)
{
    const DocumentSnapshot document(documentState.gDocumentPath, ProgramDocumentPassword());
    printing.printPage(TimetableViewPage(viewState, gridState, structure, document),
                       viewState.gViewName + QStringLiteral("课程表"));
}

} // namespace kelvor
