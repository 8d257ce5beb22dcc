/*
 * Pins down how lesson text is split and matched to teachers, and how lessons waiting for a place
 * are kept in a buffer of text records. A lesson cell is a subject, a blank line and a teacher
 * part, which names one teacher or two joined by 、. A buffer record pairs such a teacher part with
 * comma-separated items of class, subject and count; adding and taking edit that text, and both
 * match on the whole key. The last test covers the member list of the swap log, which follows the
 * same rule for pairs.
 */
#include "document/LessonRules.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// Lets the case tables hold plain char literals, which are decoded as UTF-8 here.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

struct CellCase {
    const char *name;
    const char *text;
    // Stricter than the split: both parts must be filled and the separator may occur once. The
    // subject and teacher below are expected from the split even where this is false.
    bool lesson;          // ReadLessonCell finds a lesson
    const char *subject;  // SplitLessonText
    const char *teacher;
    QStringList names;    // TeacherPartNames of the teacher part
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class LessonCellTest : public testing::TestWithParam<CellCase> {};

// Splitting and recognising a lesson are separate questions. With two separators the split cuts at
// the first, leaving 张三, the separator and 李四 as the teacher part, yet no lesson is found. Three
// names do make a lesson, but the part then names nobody.
TEST_P(LessonCellTest, ReadsTheCellOneWay)
{
    const CellCase &c = GetParam();
    const LessonParts parts = SplitLessonText(u(c.text));
    EXPECT_EQ(parts.subject, u(c.subject));
    EXPECT_EQ(parts.teacher, u(c.teacher));
    const auto lesson = ReadLessonCell(u(c.text));
    EXPECT_EQ(lesson.has_value(), c.lesson);
    if (lesson) {
        // Where a lesson is found, it must agree with the plain split, so that callers of either
        // function see the same subject and teacher.
        EXPECT_EQ(*lesson, parts);
    }
    EXPECT_EQ(TeacherPartNames(parts.teacher), c.names);
    for (const QString &name : c.names)
        EXPECT_TRUE(NamesTeacher(parts.teacher, name));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LessonCellTest, testing::Values(
    CellCase{"oneName", "语文\r\n\r\n张三", true, "语文", "张三", {u("张三")}},
    CellCase{"twoNames", "语文\r\n\r\n甲、乙", true, "语文", "甲、乙", {u("甲"), u("乙")}},
    CellCase{"threeNamesNameNobody", "语文\r\n\r\n甲、乙、丙", true, "语文", "甲、乙、丙", {}},
    CellCase{"emptyNameInPair", "语文\r\n\r\n甲、", true, "语文", "甲、", {}},
    CellCase{"noSeparator", "语文 张三", false, "语文 张三", "", {}},
    CellCase{"noLesson", "不排", false, "不排", "", {}},
    CellCase{"empty", "", false, "", "", {}},
    CellCase{"noTeacher", "语文\r\n\r\n", false, "语文", "", {}},
    CellCase{"noSubject", "\r\n\r\n张三", false, "", "张三", {u("张三")}},
    CellCase{"twoSeparators", "语文\r\n\r\n张三\r\n\r\n李四", false, "语文", "张三\r\n\r\n李四", {}}));
// clang-format on

TEST(LessonRules, WholeNamesOnly)
{
    EXPECT_TRUE(NamesTeacher(u("张三"), u("张三")));
    EXPECT_FALSE(NamesTeacher(u("张三丰"), u("张三")));
    EXPECT_FALSE(NamesTeacher(u("张三"), u("张三丰")));
    // 李张三 ends with the name looked for, so a plain substring search would wrongly match.
    EXPECT_FALSE(NamesTeacher(u("李张三、王五"), u("张三")));
    EXPECT_TRUE(NamesTeacher(u("王五、张三"), u("张三")));
    // A part of three names matches none of them, and the joined text of a pair is not itself a
    // name.
    EXPECT_FALSE(NamesTeacher(u("甲、乙、张三"), u("张三")));
    EXPECT_FALSE(NamesTeacher(u("甲、乙"), u("甲、乙")));
    EXPECT_FALSE(NamesTeacher(u(""), u("")));

    EXPECT_EQ(PartnerOf(u("甲、乙"), u("甲")), u("乙"));
    EXPECT_EQ(PartnerOf(u("甲、乙"), u("乙")), u("甲"));
    // An empty result stands both for a name outside the pair and for a part that holds a single
    // name.
    EXPECT_EQ(PartnerOf(u("甲、乙"), u("丙")), QString());
    EXPECT_EQ(PartnerOf(u("甲"), u("甲")), QString());

    const QSet<QString> listed{u("甲"), u("乙")};
    EXPECT_TRUE(TeacherPartListed(u("甲"), listed));
    EXPECT_TRUE(TeacherPartListed(u("乙、甲"), listed));
    EXPECT_FALSE(TeacherPartListed(u("甲、丙"), listed));
    // Each name here is in the set, but a part of three names names nobody and so is not listed.
    EXPECT_FALSE(TeacherPartListed(u("甲、乙、甲"), listed));
    EXPECT_EQ(LessonCellText(u("语文"), u("甲、乙")), u("语文\r\n\r\n甲、乙"));
}

TEST(UnplacedBuffer, TakesOneLessonAtATime)
{
    // One entry ends with a comma and the other does not; taking has to cope with both forms.
    QList<ScheduleRecord> buffer{BufferRecord(u("甲、乙"), u("一年级(1)班 语文 2 节,一年级(2)班 数学 1 节,")),
                                 BufferRecord(u("丙"), u("一年级(1)班 音乐 1 节"))};
    // The key is the whole teacher part, so 甲 does not reach the lessons of 甲、乙. The subject is
    // compared whole as well: 大语文 does not take from 语文.
    EXPECT_FALSE(TakeUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("语文")));
    EXPECT_FALSE(TakeUnplacedLesson(buffer, u("甲、乙"), u("一年级(1)班"), u("大语文")));
    ASSERT_TRUE(TakeUnplacedLesson(buffer, u("甲、乙"), u("一年级(1)班"), u("语文")));
    EXPECT_EQ(buffer.at(0).Subject, u("一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,"));
    ASSERT_TRUE(TakeUnplacedLesson(buffer, u("甲、乙"), u("一年级(1)班"), u("语文")));
    EXPECT_EQ(buffer.at(0).Subject, u("一年级(2)班 数学 1 节,")); // the item goes at 0
    ASSERT_TRUE(TakeUnplacedLesson(buffer, u("甲、乙"), u("一年级(2)班"), u("数学")));
    ASSERT_EQ(buffer.size(), 1); // the record goes when empty
    EXPECT_EQ(buffer.at(0).Teacher, u("丙"));
    ASSERT_TRUE(TakeUnplacedLesson(buffer, u("丙"), u("一年级(1)班"), u("音乐")));
    EXPECT_TRUE(buffer.isEmpty());
}

// Taking must undo adding exactly, down to the comma at the end of the entry, since the buffers
// are compared as a whole.
TEST(UnplacedBuffer, AddAndTakeGiveBackTheBuffer)
{
    QList<ScheduleRecord> buffer{BufferRecord(u("甲"), u("一年级(1)班 语文 1 节,"))};
    const QList<ScheduleRecord> before = buffer;
    AddUnplacedLesson(buffer, u("甲、乙"), u("一年级(1)班"), u("数学"));
    AddUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("语文"));
    // One lesson was there and two were added. The new 语文 lesson raises the item of 甲 to 2, while
    // the pair gets a record of its own.
    EXPECT_EQ(UnplacedLessonCount(buffer, {}), 3);
    EXPECT_TRUE(TakeUnplacedLesson(buffer, u("甲、乙"), u("一年级(1)班"), u("数学")));
    EXPECT_TRUE(TakeUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("语文")));
    EXPECT_EQ(buffer, before);
}

// A new record takes its place in the teacher list; a pair, which the list does not name,
// goes after every teacher; without a list it goes at the end.
TEST(UnplacedBuffer, ANewRecordGoesInTheOrderOfTheTeacherList)
{
    const QStringList teachers{u("甲"), u("乙"), u("丙"), u("丁")};
    QList<ScheduleRecord> buffer{BufferRecord(u("乙"), u("一年级(2)班 数学 1 节")),
                                 BufferRecord(u("丁"), u("一年级(4)班 英语 1 节"))};
    // 丙 stands between 乙 and 丁 in the list, so its record is inserted between theirs. The same
    // lesson added again further down raises the count to 2 and makes no second item.
    AddUnplacedLesson(buffer, u("丙"), u("一年级(3)班"), u("数学"), teachers);
    // Added before 甲 alone yet expected last, because the pair is looked up as one key and 甲、丁 is
    // not in the list.
    AddUnplacedLesson(buffer, u("甲、丁"), u("一年级(1)班"), u("体育"), teachers);
    AddUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("语文"), teachers);
    AddUnplacedLesson(buffer, u("丙"), u("一年级(3)班"), u("数学"), teachers);
    QStringList order;
    for (const ScheduleRecord &r : buffer)
        order << r.Teacher + QLatin1Char(':') + r.Subject;
    EXPECT_EQ(order, (QStringList{u("甲:一年级(1)班 语文 1 节"), u("乙:一年级(2)班 数学 1 节"),
                                  u("丙:一年级(3)班 数学 2 节"), u("丁:一年级(4)班 英语 1 节"),
                                  u("甲、丁:一年级(1)班 体育 1 节")}));
    AddUnplacedLesson(buffer, u("戊"), u("一年级(5)班"), u("美术"));
    EXPECT_EQ(buffer.constLast(), BufferRecord(u("戊"), u("一年级(5)班 美术 1 节")));
}

// One more lesson of 甲's under the order of 甲's assignment items: classes 1, 2 and 3.
struct ItemOrderCase {
    const char *name;
    // A null pointer means no record at all, which differs from a record with an empty entry.
    const char *entry; // 甲's entry before; none: 甲 has no record
    const char *classLabel;
    const char *subject;
    bool ordered;      // the assignment items are given
    // The whole entry of 甲 afterwards, including whether it ends with a comma.
    const char *after;
};

void PrintTo(const ItemOrderCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnplacedBufferItemOrder : public testing::TestWithParam<ItemOrderCase> {};

TEST_P(UnplacedBufferItemOrder, AnItemGoesInTheOrderOfTheAssignments)
{
    // The position in this list ranks the items of an entry: 语文 of class 1, then 数学 of class 2,
    // then 英语 of class 3.
    const QList<AssignmentItem> items{{u("一年级(1)班"), u("语文"), 2, u("节")},
                                      {u("一年级(2)班"), u("数学"), 1, u("节")},
                                      {u("一年级(3)班"), u("英语"), 3, u("节")}};
    const ItemOrderCase &c = GetParam();
    // The record of 乙 must come through unchanged, and it shows that a new record for 甲 goes in
    // front of it.
    QList<ScheduleRecord> buffer{BufferRecord(u("乙"), u("一年级(4)班 美术 1 节"))};
    if (c.entry)
        buffer.prepend(BufferRecord(u("甲"), u(c.entry)));
    // An empty item list stands for a caller that does not know the assignments; the item is then
    // appended and a comma closes the entry.
    AddUnplacedLesson(buffer, u("甲"), u(c.classLabel), u(c.subject), {u("甲"), u("乙")},
                      c.ordered ? items : QList<AssignmentItem>());
    QStringList records;
    for (const ScheduleRecord &r : buffer)
        records << r.Teacher + QLatin1Char(':') + r.Subject;
    EXPECT_EQ(records.join(QLatin1Char('|')).toStdString(),
              (u("甲:") + u(c.after) + u("|乙:一年级(4)班 美术 1 节")).toStdString());
}

// With classes 1 and 3 waiting, a lesson of class 2 goes between them. Items that match no
// assignment rank after those that do, so class 5 stays last whether it was there before or is the
// one being added.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplacedBufferItemOrder,
    testing::Values(
        ItemOrderCase{"before the items of later assignments", "一年级(2)班 数学 1 节,一年级(3)班 英语 2 节",
                      "一年级(1)班", "语文", true, "一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,一年级(3)班 英语 2 节"},
        ItemOrderCase{"between two items", "一年级(1)班 语文 1 节,一年级(3)班 英语 2 节", "一年级(2)班", "数学",
                      true, "一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,一年级(3)班 英语 2 节"},
        ItemOrderCase{"after the items of earlier assignments", "一年级(1)班 语文 1 节", "一年级(3)班", "英语", true,
                      "一年级(1)班 语文 1 节,一年级(3)班 英语 1 节"},
        ItemOrderCase{"an assignment that waits counts one more in its place",
                      "一年级(1)班 语文 1 节,一年级(3)班 英语 2 节", "一年级(1)班", "语文", true,
                      "一年级(1)班 语文 2 节,一年级(3)班 英语 2 节"},
        ItemOrderCase{"an entry that ends with a comma keeps it", "一年级(3)班 英语 1 节,", "一年级(2)班", "数学",
                      true, "一年级(2)班 数学 1 节,一年级(3)班 英语 1 节,"},
        ItemOrderCase{"an item of no assignment stays after the others", "一年级(1)班 语文 1 节,一年级(5)班 美术 1 节",
                      "一年级(3)班", "英语", true, "一年级(1)班 语文 1 节,一年级(3)班 英语 1 节,一年级(5)班 美术 1 节"},
        ItemOrderCase{"a lesson of no assignment goes last", "一年级(2)班 数学 1 节", "一年级(5)班", "美术", true,
                      "一年级(2)班 数学 1 节,一年级(5)班 美术 1 节"},
        ItemOrderCase{"a teacher without a record", nullptr, "一年级(3)班", "英语", true, "一年级(3)班 英语 1 节"},
        ItemOrderCase{"without the assignments the item is appended", "一年级(2)班 数学 1 节", "一年级(1)班", "语文",
                      false, "一年级(2)班 数学 1 节,一年级(1)班 语文 1 节,"}));

TEST(UnplacedBuffer, MovesAKeyWholeAndCounts)
{
    QList<ScheduleRecord> buffer{BufferRecord(u("甲、乙"), u("一年级(1)班 语文 2 节,坏条目,")),
                                 BufferRecord(u("乙"), u("一年级(1)班 语文 1 节,"))};
    // The result counts lessons, not items: 坏条目 has no readable count, adds nothing and is gone
    // after the move. The 2 lessons moved join the 1 that 乙 has, giving one item of 3.
    EXPECT_EQ(MoveUnplacedLessons(buffer, u("甲、乙"), u("乙")), 2);
    ASSERT_EQ(buffer.size(), 1);
    EXPECT_EQ(buffer.at(0), BufferRecord(u("乙"), u("一年级(1)班 语文 3 节,")));
    EXPECT_EQ(MoveUnplacedLessons(buffer, u("丁"), u("乙")), 0);
    // The 3 lessons in the buffer are added to the 2 and 1 of the item text passed in.
    EXPECT_EQ(UnplacedLessonCount(buffer, u("一年级(2)班 数学 2 节,一年级(3)班 数学 1 节,")), 6);
    // An item without a numeric count and an empty item between two commas both count as zero,
    // leaving the last item's 1.
    EXPECT_EQ(LessonsInItems(u("一年级(2)班 数学 x 节,,一年级(3)班 数学 1 节")), 1);
}

TEST(SwapLog, APairIsOneMemberAndTwoTeachers)
{
    QString list = AddSwapLogMember(QString(), u("甲、乙"));
    list = AddSwapLogMember(list, u("丙"));
    list = AddSwapLogMember(list, u("甲、乙"));
    // The pair was added twice but is listed once, and a comma closes each member.
    EXPECT_EQ(list, u("甲、乙,丙,"));
    // Pairs are split into names, repeats are dropped and the order of first appearance is kept. 丁
    // is missing because a member of three names names nobody.
    EXPECT_EQ(SwapLogTeachers(list + u("乙,甲、乙、丁,")), (QStringList{u("甲"), u("乙"), u("丙")}));
}

} // namespace
