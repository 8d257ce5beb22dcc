#pragma once

#include "document/SettingsFile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class Database;
class DesktopShell;
class DocumentHost;
class Prompts;

namespace attendancetext {
inline const QString StatisticsTitle = QStringLiteral("考勤查询与统计");
inline const QString AllTeachers = QStringLiteral("全部");
inline const QString TotalRow = QStringLiteral("合  计");
inline const QString ChooseStatisticsTeacher = QStringLiteral("请选择统计的教师!");
inline const QString ChooseDates = QStringLiteral("请选择起止日期!");
inline const QString NoFileName = QStringLiteral("请填入保存的文件名！");
inline const QString ExportDone = QStringLiteral("导出完成");
inline const QString ExportFailed = QStringLiteral("表格没有导出:");
} // namespace attendancetext

// year "-" month "-" day without leading zeros (2024-3-1).
QString DateRangeText(const QDate &date);

// The statistics columns: 姓名, 起止日期, the sixteen fixed counting columns, then one per
// extra item: name "(" unit ")".
QStringList StatisticsColumnTitles(const QList<ExtraAttendanceItem> &extras);

// The grid of the statistics window: the titles, one row per teacher and the total row
// "合  计". Sums in their shortest form (3, 1.5), empty for 0.
struct AttendanceStatistics {
    QStringList titles;
    QList<QStringList> rows; // teacher rows, then the total row

    // Titles and rows together, as the window shows them and the export writes them.
    QList<QStringList> grid() const;
};

// Sums every counting column per teacher over the records of the days from..to (both
// included), names and items compared whole, in one grouped query. Without an open
// database (or when the query fails) every count is empty.
AttendanceStatistics ComputeAttendanceStatistics(Database *database, const QStringList &teachers,
                                                 const QDate &from, const QDate &to,
                                                 const QList<ExtraAttendanceItem> &extras);

// One line of the summary printout: name ":" then item, count and unit per non-empty count,
// joined by ","; empty when the row has no count.
QString AttendanceSummaryLine(const QStringList &titles, const QStringList &row);

// Writes the cells to the first sheet of a new workbook at the path, cell (r, c) to sheet
// row r and column c; texts that are numbers go in as numbers. The writer's error, or the
// empty text on success.
QString ExportGridToWorkbook(const QList<QStringList> &cells, const QString &path);

// The export commands of the attendance windows: asks for the workbook's name, writes the
// cells, says "导出完成" and shows the file in its folder; an empty name or a failed write
// says so and shows nothing.
void ExportAttendanceCells(const QList<QStringList> &cells, Prompts &prompts, DesktopShell &desktop,
                           DocumentHost &host);

} // namespace kelvor
