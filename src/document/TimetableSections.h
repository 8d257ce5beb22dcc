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

// The subject settings: subjects 科目1 … 科目<科目数> with their totals, weekly periods per
// grade, part-time subjects and aliases.
inline const QString Subjects = QStringLiteral("科目设置");
inline const QString SubjectCountKey = QStringLiteral("科目数");
inline const QString SubjectKeyPrefix = QStringLiteral("科目"); // "科目" + i
inline const QString SubjectTotalKey = QStringLiteral("课时总数");
inline const QString PartTimeTotalKey = QStringLiteral("兼职节数");
inline const QString ScheduledTotalKey = QStringLiteral("上课节数");
inline const QString WeeklyPeriods = QStringLiteral("各科周课时设置"); // key: GradeKey + subject + "节数"
inline const QString PeriodsSuffix = QStringLiteral("节数");
inline const QString PartTimePrefix = QStringLiteral("兼职");
inline const QString PartTimeSubjects = QStringLiteral("兼职科目");
inline const QString PartTimeListKey = QStringLiteral("兼职"); // PartTimeSubjectList
inline const QString SubjectAliases = QStringLiteral("科目别名"); // key: subject, value: alias
} // namespace sections

} // namespace kelvor
