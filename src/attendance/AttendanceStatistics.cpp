/*
 * Turns stored attendance records into a text grid of totals per teacher, and passes such grids on
 * to a workbook or a line of printout. ComputeAttendanceStatistics parses each counting title back
 * into an item and a unit, fetches the sums with one grouped query, and looks up the cells by
 * teacher, item and unit. The titles therefore drive the calculation, and their order fixes the
 * order of the cells. Name and date range take the first two columns, so the counting loop and
 * AttendanceSummaryLine both start at index 2.
 */
#include "attendance/AttendanceStatistics.h"

#include "document/DocumentHost.h"
#include "platform/Database.h"
#include "platform/Gbk.h"
#include "platform/Prompts.h"
#include "platform/WorkbookWriter.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kelvor {

namespace text = attendancetext;

namespace {

enum class Unit { None, Periods, Times, Days };

struct CountingColumn {
    QString item;
    Unit unit = Unit::None;
};

// The title is the only source of item and unit: "事假(天)" gives the item "事假" with Unit::Days,
// "事假(节)" the same item with Unit::Periods, so both columns read the same Sums entry. A title with
// none of the three suffixes keeps Unit::None and counts 0.
CountingColumn countingColumn(QString title)
{
    CountingColumn column;
    if (title.contains(QStringLiteral("(节)")))
        column.unit = Unit::Periods;
    else if (title.contains(QStringLiteral("(天)")))
        column.unit = Unit::Days;
    else if (title.contains(QStringLiteral("(次)")))
        column.unit = Unit::Times;
    for (const char *unit : {"(节)", "(天)", "(次)"})
        title.remove(QString::fromUtf8(unit));
    column.item = title;
    return column;
}

// A sum within 0.0000001 of zero counts as none. Others print with up to six significant digits,
// which keeps float noise out of the cells.
QString sumText(float sum)
{
    return std::abs(sum) <= 0.0000001f ? QString() : QString::number(sum);
}

// The three unit sums of one teacher's records of one item.
struct Sums {
    float periods = 0;
    float times = 0;
    float days = 0;

    float of(Unit unit) const
    {
        switch (unit) {
        case Unit::Periods:
            return periods;
        case Unit::Times:
            return times;
        case Unit::Days:
            return days;
        case Unit::None:
            break;
        }
        return 0;
    }
};

} // namespace

QString DateRangeText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QStringList StatisticsColumnTitles(const QList<ExtraAttendanceItem> &extras)
{
    QStringList titles;
    for (const char *title : {"姓名", "起止日期", "代课(节)", "旷课(天)", "旷课(节)", "迟到(次)", "早退(次)",
                              "事假(天)", "事假(节)", "病假(天)", "病假(节)", "婚假(天)", "产假(天)", "丧假(天)",
                              "特殊假(天)", "特殊假(节)"})
        titles << QString::fromUtf8(title);
    for (const ExtraAttendanceItem &item : extras)
        titles << item.columnHeading();
    return titles;
}

QList<QStringList> AttendanceStatistics::grid() const
{
    QList<QStringList> cells{titles};
    cells.append(rows);
    return cells;
}

AttendanceStatistics ComputeAttendanceStatistics(Database *database, const QStringList &teachers,
                                                 const QDate &from, const QDate &to,
                                                 const QList<ExtraAttendanceItem> &extras)
{
    AttendanceStatistics result;
    result.titles = StatisticsColumnTitles(extras);
    QList<CountingColumn> columns;
    for (qsizetype c = 2; c < result.titles.size(); ++c)
        columns << countingColumn(result.titles[c]);

    // name → item → sums, from one grouped query over the range.
    QHash<QString, QHash<QString, Sums>> sums;
    if (database && database->isOpen() && from.isValid() && to.isValid()) {
        // SQLite's total() yields 0.0 where sum() would yield NULL, so a group without values in
        // one unit still reads as a number.
        DatabaseStatement query = database->prepare(QStringLiteral(
            "SELECT 姓名, 项目, total(单位（节）), total(单位（次）), total(单位（天）) FROM 考勤记录 "
            "WHERE 日期 BETWEEN ? AND ? GROUP BY 姓名, 项目"));
        // The text order of ISO dates is calendar order, which is what BETWEEN relies on here; a
        // from later than to matches no record.
        if (query.isValid() && query.bind({from.toString(Qt::ISODate), to.toString(Qt::ISODate)})) {
            while (query.step()) {
                // Grouping returns each pair of name and item once, so the sums are assigned, not
                // added up.
                Sums &s = sums[query.text(0)][query.text(1)];
                s.periods = float(query.value(2).toDouble());
                s.times = float(query.value(3).toDouble());
                s.days = float(query.value(4).toDouble());
            }
        }
    }

    const QString range = DateRangeText(from) + QStringLiteral("至") + DateRangeText(to);
    QList<float> totals(columns.size(), 0.0f);
    // Rows follow the given list, not the query result: a teacher without records gets empty
    // cells, and records of a name outside the list enter neither rows nor totals.
    for (const QString &teacher : teachers) {
        QStringList row{teacher, range};
        const QHash<QString, Sums> mine = sums.value(teacher);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const float sum = mine.value(columns[c].item).of(columns[c].unit);
            totals[c] += sum;
            row << sumText(sum);
        }
        result.rows << row;
    }
    QStringList total{text::TotalRow, QString()};
    // Totals add the numeric sums, not the cell texts: 1 and 0.5 days give "1.5".
    for (float sum : totals)
        total << sumText(sum);
    result.rows << total;
    return result;
}

QString AttendanceSummaryLine(const QStringList &titles, const QStringList &row)
{
    QStringList items;
    for (qsizetype c = 2; c < row.size() && c < titles.size(); ++c) {
        if (row[c].isEmpty())
            continue;
        const QString &title = titles[c];
        // For "代课(节)" the bracket is at index 2, so the item is "代课" and the unit the one
        // character at index 3; a count of 3 becomes "代课3节".
        const qsizetype open = title.indexOf(QLatin1Char('('));
        const QString item = open < 0 ? title : title.left(open);
        const QString unit = open < 0 ? QString() : title.mid(open + 1, 1);
        items << item + row[c] + unit;
    }
    if (items.isEmpty())
        return {};
    return row.value(0) + QLatin1Char(':') + items.join(QLatin1Char(','));
}

QString ExportGridToWorkbook(const QList<QStringList> &cells, const QString &path)
{
    // Accepts plain decimals such as "3" or "-1.5". A date such as "2024-3-1" does not match and
    // stays text.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    WorkbookWriter writer;
    WorkbookSheet &sheet = writer.addSheet(QStringLiteral("Sheet1"));
    // Each column as wide as its longest text (a Chinese character is two characters
    // wide), with one character of room on either side.
    QList<qsizetype> longest;
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            const QString &value = cells[r][c];
            if (number.match(value).hasMatch())
                sheet.setNumber(r, c, value.toDouble());
            else if (!value.isEmpty())
                sheet.setText(r, c, value);
            // Rows may differ in length, so the list grows to the widest row met so far.
            if (longest.size() <= c)
                longest.resize(c + 1, 0);
            longest[c] = std::max(longest[c], gbkDisplayLength(value));
        }
    }
    for (int c = 0; c < longest.size(); ++c)
        if (longest[c] > 0)
            sheet.setColumnWidth(c, c, double(longest[c] + 2));
    return writer.save(path).error;
}

void ExportAttendanceCells(const QList<QStringList> &cells, Prompts &prompts, DesktopShell &desktop,
                           DocumentHost &host)
{
    const QString chosen = prompts.saveFile(QString(), QString(), QString::fromUtf16(kWorkbookFilter));
    if (chosen.isEmpty()) {
        prompts.message(text::NoFileName, MessageIcon::Question);
        return;
    }
    const QString path = withWorkbookExtension(chosen);
    host.setBusy(true);
    const QString error = ExportGridToWorkbook(cells, path);
    // Busy ends before either message opens, whether the write succeeded or failed.
    host.setBusy(false);
    if (!error.isEmpty()) {
        prompts.message(text::ExportFailed + error, MessageIcon::Warning);
        return;
    }
    prompts.message(text::ExportDone, MessageIcon::Information);
    desktop.revealFile(path);
}

} // namespace kelvor
