#pragma once

#include "output/ExportSheetOptions.h"
#include "output/SubjectAliases.h"

#include <QString>
#include <functional>

namespace kelvor {

class MasterGrid;
class WorkbookSheet;

// The master sheet 总课表 of the timetable workbook: the whole master grid, cell by cell, on
// one A3 landscape page. Each grid row below the headings becomes two sheet rows, subject
// over teacher.
namespace mastersheet {
inline const QString SheetName = QStringLiteral("总课表");
inline const QString Title = QStringLiteral("总          课          表");
constexpr int TitleHeight = 50;
constexpr int HeadingHeight = 20;
constexpr int SubjectHeight = 30;
constexpr int TeacherHeight = 20;
constexpr int HeadingColumnWidth = 6;
} // namespace mastersheet

struct MasterSheetRun {
    // The grid columns of one day: the periods per day in ClassRowsLayout, the classes in
    // DayColumnsLayout. Day headings are merged across so many columns.
    int blockWidth = 1;
    ExportSheetOptions options;
    SubjectAliases aliases;
    // Told the row label (column 0) of every grid row from the third on, before it is written.
    std::function<void(const QString &rowLabel)> rowStarted;
};

// The sheet row (from 0) that grid row r's first sheet row is: r + 1 for the two heading
// rows, 2r - 1 below them (the title takes sheet row 0).
int MasterSheetRow(int gridRow);

// Fills the sheet from the grid in whichever layout it shows.
void WriteMasterSheet(WorkbookSheet &sheet, const MasterGrid &grid, const MasterSheetRun &run);

} // namespace kelvor
