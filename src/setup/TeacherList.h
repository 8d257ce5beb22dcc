#pragma once

#include "document/GroupLists.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

namespace teachertext {
inline const QString WindowCaption = QStringLiteral("老师设置");
inline const QString EnterNameMessage = QStringLiteral("请填入老师姓名!");
inline const QString DuplicateMessage = QStringLiteral("姓名有重复,不能添加!");
inline const QString NotStorableMessage = QStringLiteral("老师姓名含有不能保存的字符!");
inline const QString RepeatedSuffix = QStringLiteral(
    "老师名字有重复,只能保留重复名字中的一个，若却有重复姓名的老师，请对重名进行区别处理!");
inline const QString NoTeachersMessage = QStringLiteral("请先在左侧添加好老师!");
inline const QString HeadTeacherQuestion = QStringLiteral("未设置班主任,要现在设置吗?");
inline const QString WriteFailedMessage =
    QStringLiteral("老师名单没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
inline const QString NoListInSourceMessage = QStringLiteral("此课表文件没有设置老师名单");
inline const QString CopyDoneMessage = QStringLiteral("提取教师设置数据完毕!");
// The group panel and the head teachers refuse a locked timetable with this (information).
inline const QString SettingsLockedMessage =
    QStringLiteral("课表已经锁定，不能设置，若要设置，请执行 文件－解锁课表 。");
} // namespace teachertext

// The head-teacher section that the teacher settings touch (the group sections are in
// document/GroupLists.h).
namespace teachersections {
inline const QString ClassTeacherSection = QStringLiteral("班级任课");
} // namespace teachersections

// "老师姓名不能含有这些标点符号:" and the marks a name may not hold.
QString TeacherNameMarksMessage();

// Why a typed name cannot be added to the list, as the message to show; empty when it can.
// Whole-text comparison: 甲 may join a list that holds 甲乙, and "甲 " differs from 甲.
QString TeacherAddProblem(const QString &name, const QStringList &teachers);

// The TeacherNameList of names in order: each name followed by ",".
QString TeacherNameListText(const QStringList &teachers);

// The positions (from 0) of the names that repeat an earlier one: for each name in list
// order, every later equal name not listed yet. A, B, A, B, A gives 2, 4, 3.
QList<int> FindRepeatedTeachers(const QStringList &teachers);

// The message about repeated names: their names in the given order joined by "、", then
// the repeat text.
QString RepeatedTeachersMessage(const QStringList &teachers, const QList<int> &positions);

// Pasted lines sorted for the teacher list: names to add in clipboard order, and the lines
// refused because they hold marks that lists cannot carry. Blank lines are passed over.
struct PastedTeachers {
    QStringList names;
    QStringList refused;
};
PastedTeachers SortPastedTeachers(const QString &clipboardText);
// The message for refused pasted lines.
QString PasteRefusedMessage(const QStringList &refused);

// [教师任课设置] 教师名单 := the list and, when withCount, 教师数 := its size, in one rewrite.
bool StoreTeacherList(const QString &documentPath, const QStringList &teachers, bool withCount);
// The stored teacher list.
QStringList ReadTeacherList(const QString &documentPath);

// Takes the teacher settings of another document over into the current one: the teacher
// list and count, the group names with the members of every group the source names (when
// it has groups), and the head teachers of the source's classes. Keys the source lacks stay
// as they are. False without writing when the source has no teacher list; `written` tells
// whether the current document was rewritten.
bool CopyTeacherSettings(const QString &sourcePath, const QString &documentPath, bool *written);

} // namespace kelvor
