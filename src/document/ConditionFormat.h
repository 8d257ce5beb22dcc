#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

// The stored scheduling conditions: section "条件设置" with one list per kind of target, and
// the side sections the conditions window keeps beside it. Every reader of these sections
// (the conditions window, the scheduler, the allocation, renames) uses these names and
// these parsers.
namespace conditions {
inline const QString Section = QStringLiteral("条件设置");
inline const QString SubjectListKey = QStringLiteral("科目条件");
inline const QString TeacherListKey = QStringLiteral("教师条件");
inline const QString ClassListKey = QStringLiteral("班级条件");      // 不排在, 排在前, 排在后
inline const QString ClassFixedListKey = QStringLiteral("班级固定课"); // 指定排在
// Key: ConditionPriorityKey, value "0" to "5"; key: subject, value: the priority sum.
inline const QString PrioritySection = QStringLiteral("科目条件优先级");
// Key: teacher, value: the number of that teacher's conditions.
inline const QString TeacherCountSection = QStringLiteral("老师条件复杂度");

// Separators of a stored list: records, and the fields of a record (target, kind keyword,
// reference, adopt flag).
inline constexpr QChar RecordSeparator = u'|';
inline constexpr QChar FieldSeparator = u',';

// The adopt flag: "是" for an entry that hand adjustment obeys, "否" for one it does not.
inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");
// The reference stored for an entry that has none.
inline const QString EmptyReference = QStringLiteral("0");
// The targets that stand for every subject and every teacher.
inline const QString AllSubjects = QStringLiteral("所有科目");
inline const QString AllTeachers = QStringLiteral("所有教师");
// The references of the teacher kind "尽量连排": how the teacher's lessons keep together.
inline const QString WithinDay = QStringLiteral("一天内");
inline const QString WithinHalfDay = QStringLiteral("半天内");
inline const QString HalfDayOnly = QStringLiteral("只排半天");
} // namespace conditions

// The kinds of condition: the keyword in the second field of a stored entry.
namespace conditionkind {
inline const QString PeriodLimit = QStringLiteral("一节课不超过"); // school-wide lessons in one period
inline const QString DailyLimit = QStringLiteral("一天不超过");
inline const QString Before = QStringLiteral("排在前");         // within the first N periods of the day
inline const QString After = QStringLiteral("排在后");          // within the last N periods of the day
inline const QString Consecutive = QStringLiteral("尽量连排");
inline const QString NotConsecutive = QStringLiteral("不连排");
inline const QString NotAt = QStringLiteral("不排在");
inline const QString StaggerDay = QStringLiteral("同一班一天内错开");   // reference: another subject
inline const QString StaggerPeriod = QStringLiteral("同节课内错开");    // reference: another subject
inline const QString StaggerTeacher = QStringLiteral("尽量错开");      // reference: another teacher
inline const QString TogetherWith = QStringLiteral("尽量同时与");      // reference: another teacher
inline const QString NoDailyPeriod = QStringLiteral("不排每天第");
inline const QString Designated = QStringLiteral("指定排在");
} // namespace conditionkind

// The kinds each target offers, in the order the conditions pages list them.
const QStringList &SubjectConditionKinds();
const QStringList &TeacherConditionKinds();
const QStringList &ClassConditionKinds();

// The entries of a stored list: the text split at "|", empty entries dropped (an empty
// entry holds no condition).
QStringList SplitConditionList(const QString &list);
// The fields of one stored entry (fewer than four when the entry is short).
QStringList SplitConditionFields(const QString &entry);
// Entries joined by "|".
QString JoinConditionList(const QStringList &entries);

} // namespace kelvor
