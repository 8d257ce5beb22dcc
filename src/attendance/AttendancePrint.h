#pragma once

#include "attendance/AttendanceStatistics.h"
#include "platform/PageDescription.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace kelvor {

class Printing;
class WordPrintRun;

namespace attendancetext {
inline const QString RecordsTitleTail = QStringLiteral("考勤记录");
inline const QString SummaryTitle = QStringLiteral("考 勤 汇 总");
} // namespace attendancetext

// The records grid as a printed page: a ruled table of the cells under the title
// "<from>至<to>考勤记录" (黑体 30, centred) on A4, turned to landscape when the table is
// wider than a portrait page; margins 5 mm at the sides and 10 mm at the top.
PageDescription AttendanceRecordsPage(const QList<QStringList> &cells, const QDate &from, const QDate &to);

// 打印 of the attendance window. True when the page was printed.
bool PrintAttendanceRecords(Printing &printing, const QList<QStringList> &cells, const QDate &from,
                            const QDate &to);

// The summary document: "考 勤 汇 总" (黑体 36), the range (宋体 22), then one line per row
// of the statistics that has a count (楷体_GB2312 16).
void WriteAttendanceSummary(WordPrintRun &run, const AttendanceStatistics &statistics, const QDate &from,
                            const QDate &to);

// 打印清单 of the statistics window. True when the summary was printed.
bool PrintAttendanceSummary(Printing &printing, const AttendanceStatistics &statistics, const QDate &from,
                            const QDate &to);

} // namespace kelvor
