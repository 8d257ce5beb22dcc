#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

// The teacher groups as the document stores them: [分组设置] 老师组 is the GroupNameList and
// [老师分组] <group> the GroupMemberList of a group, both names each followed by ",".
namespace teachersections {
inline const QString GroupSection = QStringLiteral("分组设置");
inline const QString GroupNamesKey = QStringLiteral("老师组"); // GroupNameList
inline const QString GroupMembersSection = QStringLiteral("老师分组"); // key: group name
} // namespace teachersections

// The stored group names, [分组设置] 老师组 split at ",".
QStringList ReadGroupNames(const QString &documentPath);

// The members of a group in stored order; a missing key reads as no members.
QStringList ReadGroupMembers(const QString &documentPath, const QString &group);

} // namespace kelvor
