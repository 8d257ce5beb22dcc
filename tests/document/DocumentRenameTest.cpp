/*
 * Pins down how a teacher's name is replaced in the text of a document, and how the helpers for
 * lists, joint teachers and unplaced lessons treat names that overlap or repeat. The rename tests
 * build a text with doc(), let RenameInDocumentText edit it in place and compare the whole result,
 * so a stray change on another line fails too. The last two tests call the helpers directly on
 * short strings and on a buffer of records.
 */
#include "document/DocumentRename.h"
#include "document/UnplacedLessons.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A document text of key lines under their sections, CR LF after every line.
QString doc(std::initializer_list<const char *> lines)
{
    QString text;
    for (const char *line : lines)
        text += s(line) + QStringLiteral("\r\n");
    return text;
}

TEST(DocumentRenameTest, TeachersAreRenamedWholeEverywhereOnce)
{
    struct Case {
        const char *what;
        QString text, before, after, expected;
    };
    // In the merge case 甲 becomes the existing 乙, so the numbers add up: 5 + 4 gives 9 and 6 + 7
    // gives 13, while the teacher count drops from 3 to 2. The merged line stands where the first
    // of the two stood, and the lessons keep their order in the text.
    const QList<Case> cases = {
        {"a new name holding the old one changes each place once; a longer name never",
         doc({"[教师任课设置]", "教师名单=张三,李张三,", "张三=5|一年级(1)班 语文 5 节,", "李张三=3|一年级(2)班 语文 3 节,",
              "[班级任课]", "一年级(1)班语文教师=张三", "一年级(2)班语文教师=李张三", "一年级(1)班班主任教师=张三",
              "[条件设置]", "教师条件=张三,不排,1,是|李张三,尽量错开,张三,是|",
              "[老师分组]", "语文组=张三,李张三,张三,",
              "[课程表]", "已排课表=2,1,语文,张三|2,2,语文,张三、李张三|3,1,语文,李张三",
              "[未排课程]", "张三=一年级(1)班 语文 1 节,", "张三、王五=一年级(3)班 语文 1 节,"}),
         s("张三"), s("张三丰"),
         doc({"[教师任课设置]", "教师名单=张三丰,李张三,", "张三丰=5|一年级(1)班 语文 5 节,", "李张三=3|一年级(2)班 语文 3 节,",
              "[班级任课]", "一年级(1)班语文教师=张三丰", "一年级(2)班语文教师=李张三", "一年级(1)班班主任教师=张三丰",
              "[条件设置]", "教师条件=张三丰,不排,1,是|李张三,尽量错开,张三丰,是|",
              "[老师分组]", "语文组=张三丰,李张三,张三丰,",
              "[课程表]", "已排课表=2,1,语文,张三丰|2,2,语文,张三丰、李张三|3,1,语文,李张三",
              "[未排课程]", "张三丰=一年级(1)班 语文 1 节,", "张三丰、王五=一年级(3)班 语文 1 节,"})},
        {"a section or key that merely contains the name stays",
         doc({"[张三]", "张三的备注=张三", "老张三=1"}), s("张三"), s("李四"),
         doc({"[张三]", "张三的备注=李四", "老张三=1"})},
        {"onto an existing teacher: one record, one buffer entry, one list entry",
         doc({"[教师任课设置]", "教师名单=甲,乙,丙,", "教师数=3", "甲=5|一年级(1)班 语文 5 节,", "乙=4|一年级(2)班 数学 4 节,",
              "[老师课程复杂度]", "乙=6", "甲=7",
              "[未排课程]", "乙=一年级(2)班 数学 1 节,", "甲=一年级(1)班 语文 2 节,",
              "[班级任课]", "一年级(1)班语文教师=甲", "一年级(2)班数学教师=乙"}),
         s("甲"), s("乙"),
         doc({"[教师任课设置]", "教师名单=乙,丙,", "教师数=2", "乙=9|一年级(1)班 语文 5 节,一年级(2)班 数学 4 节,",
              "[老师课程复杂度]", "乙=13",
              "[未排课程]", "乙=一年级(2)班 数学 1 节,一年级(1)班 语文 2 节,",
              "[班级任课]", "一年级(1)班语文教师=乙", "一年级(2)班数学教师=乙"})},
        {"keys of one name that were there before are left alone",
         doc({"[其他]", "乙=1", "乙=2", "备注=甲"}), s("甲"), s("乙"), doc({"[其他]", "乙=1", "乙=2", "备注=乙"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.text;
        RenameInDocumentText(text, c.before, c.after);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(DocumentRenameTest, ChainedRenamesEndAtTheLastName)
{
    // 乙 is not in the text at the start, so neither step merges records and the 2 hours stay as
    // they are.
    QString text = doc({"[教师任课设置]", "教师名单=甲,丁,", "甲=2|一年级(1)班 语文 2 节,", "[老师分组]", "组=甲,丁,"});
    RenameInDocumentText(text, s("甲"), s("乙"));
    RenameInDocumentText(text, s("乙"), s("丙"));
    EXPECT_EQ(text, doc({"[教师任课设置]", "教师名单=丙,丁,", "丙=2|一年级(1)班 语文 2 节,", "[老师分组]", "组=丙,丁,"}));
}

TEST(DocumentRenameTest, ListEntriesAndTeacherParts)
{
    const QChar comma(QLatin1Char(','));
    // Both whole entries go, and the comma that ends the list stays. Without a closing separator,
    // as in "a|b", none is added.
    EXPECT_EQ(RemoveListEntry(s("张三,李张三,张三,"), comma, s("张三")), s("李张三,"));
    EXPECT_EQ(RemoveListEntry(s("张三,"), comma, s("张三")), QString());
    EXPECT_EQ(RemoveListEntry(s("a|b"), QLatin1Char('|'), s("b")), s("a"));
    EXPECT_EQ(RemoveListEntry(s("李张三,"), comma, s("张三")), s("李张三,"));
    EXPECT_EQ(RenameListEntry(s("张三,李张三,"), comma, s("张三"), s("张三丰")), s("张三丰,李张三,"));

    EXPECT_TRUE(TeacherPartHolds(s("甲、乙"), s("乙")));
    EXPECT_FALSE(TeacherPartHolds(s("李张三"), s("张三")));
    EXPECT_EQ(RenameInTeacherPart(s("甲、李张三"), s("张三"), s("x")), s("甲、李张三"));
    EXPECT_EQ(RenameInTeacherPart(s("甲、丙"), s("甲"), s("乙")), s("乙、丙"));
    // Renaming onto a partner in the same part leaves that name once, not "乙、乙".
    EXPECT_EQ(RenameInTeacherPart(s("甲、乙"), s("甲"), s("乙")), s("乙"));
}

TEST(DocumentRenameTest, AddingAnUnplacedLessonCountsItsItem)
{
    QList<ScheduleRecord> buffer = {BufferRecord(s("甲"), s("一年级(1)班 语文 2 节,一年级(2)班 语文 1 节"))};
    // The class and subject are already listed with 1, so the count rises to 2. The next call
    // finds no such item and appends one with 1.
    AddUnplacedLesson(buffer, s("甲"), s("一年级(2)班"), s("语文"));
    AddUnplacedLesson(buffer, s("甲"), s("一年级(3)班"), s("语文"));
    // A joint part is matched as a whole, so this opens a second record instead of adding to 甲's.
    AddUnplacedLesson(buffer, s("甲、乙"), s("一年级(1)班"), s("科学"));
    ASSERT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer[0].Subject, s("一年级(1)班 语文 2 节,一年级(2)班 语文 2 节,一年级(3)班 语文 1 节,"));
    EXPECT_EQ(buffer[1], BufferRecord(s("甲、乙"), s("一年级(1)班 科学 1 节,")));
}

} // namespace
