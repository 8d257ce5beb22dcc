#pragma once

#include <QString>

namespace kelvor {

// Sections and keys of the placed week and of the teacher list in the timetable document.
namespace sections {
inline const QString Timetable = QStringLiteral("课程表");
inline const QString PlacedLessonsKey = QStringLiteral("已排课表"); // GridDump of every lesson
inline const QString FixedLessonsKey = QStringLiteral("手工排课");  // GridDump of the fixed lessons
inline const QString PlacedCountKey = QStringLiteral("已排节数");

inline const QString Unplaced = QStringLiteral("未排课程"); // key: teacher, value: UnplacedLessonEntry
inline const QString UnplacedTotalKey = QStringLiteral("未排总节数");

inline const QString NoLessonSlots = QStringLiteral("排除设置");
inline const QString NoLessonSlotsKey = QStringLiteral("排除位置"); // NoLessonSlotList

inline const QString Teachers = QStringLiteral("教师任课设置"); // also key: teacher, value: TeacherAssignmentRecord
inline const QString TeacherListKey = QStringLiteral("教师名单");
inline const QString TeacherCountKey = QStringLiteral("教师数");
} // namespace sections

} // namespace kelvor
