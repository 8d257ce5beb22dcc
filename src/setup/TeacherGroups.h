#pragma once

#include "document/GroupLists.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

namespace grouptext {
inline const QString SettingsCaption = QStringLiteral("分组设置");
inline const QString LockedGroupNamesMessage =
    QStringLiteral("课表已经锁定，不能设置，若要设置分组，请执行 文件－解锁课表 。");
inline const QString NoGroupMessage = QStringLiteral("请填入或选择组别!");
inline const QString NoGroupsMessage = QStringLiteral("未设置分组");
inline const QString NameKind = QStringLiteral("组别名");
inline const QString NotStorableMessage = QStringLiteral("组别名含有不能保存的字符!");
inline const QString WriteFailedMessage =
    QStringLiteral("分组没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
} // namespace grouptext

// Teacher groups: [分组设置] 老师组 is the GroupNameList (names each followed by ","), and
// [老师分组] <group> the GroupMemberList of a group (teacher names each followed by ",", in
// the order added; a name may stand more than once). A group taken out of the name list
// keeps its member key, so a group made again under that name has its old members.

// Why a group name cannot be stored, as the message to show; empty for a good name and for
// an empty one (the callers treat that themselves). A name holding a list mark would split or
// break the lists and keys it is stored in.
QString GroupNameProblem(const QString &name);

// Adds the teachers to the end of a group's member list (members already there are added
// again), and makes the group first when 老师组 lacks it; one rewrite. With no teachers only a
// new group is written. `created` tells whether the group was new. False when the document
// could not be written.
bool AddGroupMembers(const QString &documentPath, const QString &group, const QStringList &teachers,
                     bool *created = nullptr);

// Removes every whole entry of the name from a group's member list; a group without members
// is left as it is.
bool RemoveGroupMember(const QString &documentPath, const QString &group, const QString &name);

// Empties a group's member list; the group stays in 老师组.
bool ClearGroupMembers(const QString &documentPath, const QString &group);

// [分组设置] 老师组 := the names, each followed by ",".
bool StoreGroupNames(const QString &documentPath, const QStringList &names);

// What a save of the group names does to a chooser that lists groups: the positions of its
// entries that the new list lacks (highest first), and the new names that the old stored list
// lacked, in list order.
struct GroupChooserChange {
    QList<int> removed;
    QStringList appended;
};
GroupChooserChange ChangeGroupChooser(const QStringList &chooser, const QStringList &oldNames,
                                      const QStringList &newNames);

} // namespace kelvor
