/*
 * Prepares two printouts: the records grid as a ruled table on one page description, and the
 * statistics as formatted text in a WordPrintRun. For the table, the column widths come first,
 * since their sum decides the orientation, and the orientation decides the paper width used for
 * centring. Building and printing are separate functions, so either layout can be made without a
 * printer.
 */
#include "attendance/AttendancePrint.h"

#include "output/WordPrintRun.h"
#include "platform/Gbk.h"
#include "platform/PageRenderer.h"
#include "platform/Printing.h"

#include <algorithm>

namespace kelvor {

namespace text = attendancetext;

namespace {

constexpr int MarginSide = 50;   // 0.1 mm
constexpr int MarginTop = 100;
constexpr int MarginBottom = 100;
constexpr int TitleSize = 30;
// A point size, unlike the lengths around it; ColumnWidth converts it to 0.1 mm.
constexpr int CellSize = 10;
constexpr int RowHeight = 80;
constexpr int TitleGap = 40;
const QString TitleFont = QStringLiteral("黑体");
const QString CellFont = QStringLiteral("宋体");

// A column as wide as its longest text at the cell size (a GBK byte is about half an em),
// with room on both sides.
int ColumnWidth(const QList<QStringList> &cells, int column)
{
    // The floor of 4 bytes keeps an empty column visible: 4 * 17.64 gives 70, plus 40 makes 110,
    // or 11 mm.
    qsizetype bytes = 4;
    for (const QStringList &row : cells)
        bytes = std::max(bytes, gbkDisplayLength(row.value(column)));
    // An inch is 254 tenths of a millimetre and 72 points, so half an em at 10 points is about
    // 17.64.
    const double halfEm = CellSize * 254.0 / 72.0 / 2.0; // 0.1 mm
    return int(bytes * halfEm) + 40;
}

} // namespace

PageDescription AttendanceRecordsPage(const QList<QStringList> &cells, const QDate &from, const QDate &to)
{
    PageDescription page;
    page.paper = QPageSize::A4;
    page.marginLeft = MarginSide;
    page.marginRight = MarginSide;
    page.marginTop = MarginTop;
    page.marginBottom = MarginBottom;
    page.title = {DateRangeText(from) + QStringLiteral("至") + DateRangeText(to) + text::RecordsTitleTail, TitleFont,
                  TitleSize};

    int columns = 0;
    for (const QStringList &row : cells)
        columns = std::max(columns, int(row.size()));
    PageTable &table = page.table;
    table.fontFamily = CellFont;
    table.pointSize = CellSize;
    // The table needs its size before widths and texts can be set by index. Rows shorter than the
    // widest one leave their last cells blank.
    table.resize(int(cells.size()), columns, RowHeight, 0);
    for (int c = 0; c < columns; ++c)
        table.columnWidths[c] = ColumnWidth(cells, c);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            table.at(r, c).text = cells[r][c];
    table.top = PageTextHeight(TitleFont, TitleSize) + TitleGap;

    page.orientation = QPageLayout::Portrait;
    // A4 is 2100 wide upright, less two margins of 50 leaves 2000; a table of 2001 turns the page.
    if (table.width() > page.paperSize().width() - 2 * MarginSide)
        page.orientation = QPageLayout::Landscape;
    // The paper width is read again because the orientation may have changed. A table 1600 wide on
    // a portrait page starts at 200, and one wider than the page starts at 0 instead of a negative
    // position.
    table.left = std::max(0, (page.paperSize().width() - 2 * MarginSide - table.width()) / 2);
    return page;
}

bool PrintAttendanceRecords(Printing &printing, const QList<QStringList> &cells, const QDate &from,
                            const QDate &to)
{
    const PageDescription page = AttendanceRecordsPage(cells, from, to);
    return printing.printPage(page, page.title.text);
}

void WriteAttendanceSummary(WordPrintRun &run, const AttendanceStatistics &statistics, const QDate &from,
                            const QDate &to)
{
    // Leaves off the closing 日, which the range line below supplies in "日至" and "日)".
    const auto day = [](const QDate &date) {
        return QStringLiteral("%1年%2月%3").arg(date.year()).arg(date.month()).arg(date.day());
    };
    QString lines;
    for (const QStringList &row : statistics.rows) {
        const QString line = AttendanceSummaryLine(statistics.titles, row);
        // A row whose summary is empty is skipped, so it leaves no blank line in the list.
        if (!line.isEmpty())
            lines += line + QStringLiteral("\r\n");
    }
    run.setFormat({QStringLiteral("黑体"), 36, false, colours::Black, TextAlignment::Centre});
    run.append(text::SummaryTitle + QStringLiteral("\r\n"));
    run.setFormat({QStringLiteral("宋体"), 22, false, colours::Black, TextAlignment::Centre});
    run.append(QStringLiteral("(") + day(from) + QStringLiteral("日至") + day(to) + QStringLiteral("日)\r\n\r\n"));
    run.setFormat({QStringLiteral("楷体_GB2312"), 16, false, colours::Black, TextAlignment::Left});
    run.append(lines + QStringLiteral("\r\n"));
}

bool PrintAttendanceSummary(Printing &printing, const AttendanceStatistics &statistics, const QDate &from,
                            const QDate &to)
{
    WordPrintRun run;
    WriteAttendanceSummary(run, statistics, from, to);
    return run.print(printing, DocumentPageSetup{}, text::SummaryTitle);
}

} // namespace kelvor
