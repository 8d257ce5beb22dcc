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
} // namespace conditions

// The entries of a stored list: the text split at "|", empty entries dropped (an empty
// entry holds no condition).
QStringList SplitConditionList(const QString &list);
// The fields of one stored entry (fewer than four when the entry is short).
QStringList SplitConditionFields(const QString &entry);
// Entries joined by "|".
QString JoinConditionList(const QStringList &entries);

} // namespace kelvor
