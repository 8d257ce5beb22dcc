/*
 * Keeps the wording and sizes of the timetable view in one place, with paired texts for its class
 * and teacher modes.
 */
#pragma once

#include <QString>

// Fixed texts of the timetable view 班级课程.
namespace kelvor::viewtext {
inline const QString ClassCaption = QStringLiteral("班级课表 查看、调整");
inline const QString TeacherCaption = QStringLiteral("教师课表 查看、调整");
// The line break puts the weekday arrow above the period arrow within the one corner cell.
inline const QString Corner = QStringLiteral("→星期\r\n↓ 节次 ");
inline const QString BufferHeader = QStringLiteral("缓冲区");
inline const QString NoonLabel = QStringLiteral("中午");
inline const QString NoonText = QStringLiteral("午          间          休          息");
inline const QString PreviousClass = QStringLiteral("上一班");
inline const QString NextClass = QStringLiteral("下一班");
inline const QString PreviousTeacher = QStringLiteral("前一位");
inline const QString NextTeacher = QStringLiteral("后一位");
inline const QString Statistics = QStringLiteral("排课统计");
inline const QString Substitutes = QStringLiteral("安排代课");
inline const QString PlacedHead = QStringLiteral("已排 ");
inline const QString UnplacedHead = QStringLiteral("未排 ");
inline const QString CountTail = QStringLiteral(" 节");
inline const QString ClassSuffix = QStringLiteral("(1)班");
// Status part 2 after a hand move in the view: no colon after 未排.
inline const QString StatusPlaced = QStringLiteral("已排:");
// Ends the placed count as well as heading the unplaced one, so the three pieces fit together only
// in the order placed, unplaced, tail.
inline const QString StatusUnplaced = QStringLiteral("节 未排");
inline const QString StatusTail = QStringLiteral("节");
// The status bar part that OnViewCellClicked writes after a move.
constexpr int CountsPart = 2;
constexpr int NoonRowHeight = 26;
constexpr int GridWidth = 832;
constexpr int GridHeight = 553;
} // namespace kelvor::viewtext
