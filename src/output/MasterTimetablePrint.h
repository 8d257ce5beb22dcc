#pragma once

#include "platform/PageDescription.h"

#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
class DocumentGates;
class DocumentHost;
class MasterGrid;
class Printing;
class Prompts;

// The master timetable printout: the whole school's week on one A4 landscape page, classes
// down and the periods of each day across, under the school's title and the term. The
// title, the term line and the table keep their sizes and places relative to each other and
// are enlarged together until they fill the page inside its margins.
namespace mastertext {
inline const QString TitleSuffix = QStringLiteral("总课表");
inline const QString DefaultTitleFont = QStringLiteral("黑体");
inline const QString TermFont = QStringLiteral("楷体_GB2312");
inline const QString CellFont = QStringLiteral("宋体");
constexpr int TitleSize = 60;
constexpr int TermSize = 20;
constexpr int CellSize = 12;
// The table area and the page's margins, in 0.1 mm.
constexpr int TableWidth = 2080;
constexpr int TableHeight = 1196;
constexpr int MarginTop = 100;
constexpr int MarginBottom = 80;
constexpr int MarginSide = 50;
constexpr int TermX = 1600;
constexpr int TermRaise = 30;
// The free space between the term line and the table.
constexpr int TermGap = 20;
// The row height of the grid after the printout.
constexpr int RowHeightAfterPrint = 60;
} // namespace mastertext

// Where everything of the printout stands, in 0.1 mm inside the margins before the page's
// content is enlarged to fill them.
struct MasterPrintGeometry {
    int rowHeight = 0;   // TableHeight div rows
    int columnWidth = 0; // TableWidth div columns
    int termX = mastertext::TermX;
    int termY = 0;     // titleHeight - TermRaise
    int tableLeft = 0; // the table centred between the side margins (at the page's scale)
    int tableTop = 0;  // below the title and TermGap below the term line
    bool operator==(const MasterPrintGeometry &) const = default;
};

// The geometry for a grid of rows x columns, a title titleHeight high and a term line
// termHeight high, the content drawn contentScale times as large. A grid without rows or
// columns gets no cell size.
MasterPrintGeometry ComputeMasterPrintGeometry(int rows, int columns, int titleHeight,
                                               int termHeight, double contentScale = 1.0);

// The printed page of a grid in ClassRowsLayout: a copy of it with the marks cleared (fixed
// lessons olive, everything else white, "不排" empty), titled "<school>总课表" in the title
// font, with "(<term>)" beside it, the whole enlarged to fill the page inside the margins.
// The grid itself is not changed.
PageDescription MasterTimetablePage(const MasterGrid &classRowsGrid, const QString &schoolName,
                                    const QString &term, const QString &titleFont);

// Brings the grid to normal size and ClassRowsLayout, prints the page through the printer's
// preview and leaves the grid in DayColumnsLayout with rows 60 high, printed or not. The
// layout changes through the layout switch of `gates`; without school settings it refuses with
// its message and nothing is printed.
void PrintMasterTimetable(const DocumentState &document, MasterGridState &grid, DocumentHost &host,
                          Printing &printing, DocumentGates &gates);

// Menu 打印总课表 and toolbar button 3: the document check of `gates`, then PrintMasterTimetable.
void OnPrintMasterTimetable(const DocumentState &document, MasterGridState &grid, DocumentHost &host,
                            Printing &printing, DocumentGates &gates);

} // namespace kelvor
