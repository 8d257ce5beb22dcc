/*
 * Checks the plain list rules for teacher names: finding repeats, wording the message about them,
 * and splitting pasted text into accepted and refused names.
 */
#include "setup/TeacherList.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

const QString RepeatText = QStringLiteral(
    "老师名字有重复,只能保留重复名字中的一个，若却有重复姓名的老师，请对重名进行区别处理!");

TEST(TeacherListTest, RepeatedTeachersAreEveryLaterOccurrence)
{
    // The result is grouped by name, not sorted: A repeats at 2 and 4, then B at 3, so the message
    // reads A、A、B.
    const QStringList names = {"A", "B", "A", "B", "A"};
    const QList<int> repeats = FindRepeatedTeachers(names);
    EXPECT_EQ(repeats, (QList<int>{2, 4, 3}));
    EXPECT_EQ(RepeatedTeachersMessage(names, repeats), QStringLiteral("A、A、B") + RepeatText);
    EXPECT_TRUE(FindRepeatedTeachers({"甲", "甲乙", "乙"}).isEmpty());
    EXPECT_EQ(FindRepeatedTeachers({"甲", "甲", "甲", "乙"}), (QList<int>{1, 2}));
}

TEST(TeacherListTest, PastedLinesSplitAtEitherLineEnd)
{
    EXPECT_EQ(SortPastedTeachers(QStringLiteral("甲\r\n乙\r\n")).names, (QStringList{"甲", "乙"}));
    EXPECT_EQ(SortPastedTeachers(QStringLiteral("甲\n乙\n丙")).names, (QStringList{"甲", "乙", "丙"}));
    // Blank lines vanish, the comma line is refused whole, and 丁 keeps its trailing space.
    const PastedTeachers mixed = SortPastedTeachers(QStringLiteral("甲\r\n\r\n  \r\n乙,丙\r\n丁 \r\n"));
    EXPECT_EQ(mixed.names, (QStringList{"甲", "丁 "}));
    EXPECT_EQ(mixed.refused, (QStringList{"乙,丙"}));
}

} // namespace
