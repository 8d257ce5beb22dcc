#pragma once

#include <QList>
#include <QPoint>
#include <QString>

namespace kelvor {

struct AppState;
struct DocumentState;
struct MasterGridState;
struct SchoolStructureState;
class DocumentGates;
class DocumentHost;
class WindowFrame;
class DocumentSnapshot;
class MasterGrid;
class Prompts;

// The two layouts of the master grid.
//
// DayColumnsLayout (the layout of every stored position): P + 2 rows and C x D + 1 columns;
// period p of day d for class c lies at row p + 1, column (d - 1) x C + c.
// ClassRowsLayout (a view only): C + 2 rows and P x D + 1 columns; the same lesson lies at
// row c + 1, column (d - 1) x P + p.
// C: the classes (sum of ClassCount over gGradeTable), D: EffectiveDaysPerWeek,
// P: gMaxDailyPeriods.PeriodsPerDay.

namespace gridtext {
inline const QString DayColumnsCorner = QStringLiteral(" → 星期\r\n ↘ 课程\r\n↓  节次");
inline const QString ClassRowsCorner = QStringLiteral("→星期\r\n\r\n↓ 节次 ");
inline const QString FlipMenuItem = QStringLiteral("表头换向");
constexpr int FlipToolbarButton = 23;
// The menu item and the toolbar button of no-lesson marking mode.
inline const QString NoLessonMarkingMenuItem = QStringLiteral("设置不排的节次");
constexpr int NoLessonMarkingToolbarButton = 11;
// The main window's pages.
constexpr int WelcomePage = 0;
constexpr int MasterGridPage = 1;
constexpr int LabelColumnWidth = 90;
} // namespace gridtext

// "星期一" .. "星期六", "星期日" for day 7.
QString DayName(int day);
// "第" p "节".
QString PeriodLabel(int period);

// Builds DayColumnsLayout: size, headers, labels, the "不排" cells of [排除设置] 排除位置,
// fonts and widths. The body keeps its texts. Reads the document at gDocumentPath.
void BuildDayColumnsGrid(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState);
void BuildDayColumnsGrid(const SchoolStructureState &structure, MasterGridState &gridState, const DocumentSnapshot &document);

// Builds the size, headers and labels of ClassRowsLayout; the body is left to the caller.
void BuildClassRowsGrid(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState);

// Shows the layout that the check of 表头换向 (gFlipMenuChecked) asks for, carrying the body
// across through gGridSnapshot and the fixed cells through gFixedCellPositions.
void RebuildMasterGrid(const DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                       WindowFrame &frame);

// Menu 表头换向 and toolbar button 23: flips the check and rebuilds. Without grade names it
// shows "请先设置好学校信息" and opens the school settings instead.
void ToggleHeaderOrientation(AppState &state, Prompts &prompts, DocumentHost &host);

// Shows DayColumnsLayout when the grid is flipped; false when it stays flipped (no school).
bool BringGridToDayColumns(AppState &state, Prompts &prompts, DocumentHost &host);
// The same through the layout switch of the gates (DocumentGates::flipHeaders), for the work
// that holds only the grid's part: flips when `grid` shows ClassRowsLayout; false when it
// stays flipped.
bool BringGridToDayColumns(const MasterGridState &grid, DocumentGates &gates);

// Refills gFixedCellPositions from the FixedLessonColour cells (DayColumnsLayout only).
void CollectFixedCellPositions(const SchoolStructureState &structure, MasterGridState &gridState);
// Refills gGridSnapshot from the body shown.
void SnapshotGridBody(MasterGridState &gridState);
// The cells of gFixedCellPositions in the layout shown: x the column, y the row.
QList<QPoint> RecordedFixedCells(const MasterGridState &gridState);
// ResetGridColours, then FixedLessonColour at the recorded positions of the layout shown.
void RepaintFixedCells(MasterGridState &gridState, WindowFrame &frame);
// Every body cell white except "不排" cells in grey and fixed cells; clears status parts 3
// and 0.
void ResetGridColours(MasterGrid &grid, WindowFrame &frame);

// Every body cell white except the fixed lessons, and every cell reading "不排" emptied
// (the teacher list was cleared).
void ClearMasterGridMarks(MasterGrid &grid);

// Every column 50 wide, widened to 9.1 x the GBK length of its longest text where that is
// wider; every cell centred.
void FitColumnsToText(MasterGrid &grid);

} // namespace kelvor
