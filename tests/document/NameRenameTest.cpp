/*
 * Pins down how renaming a subject or teacher spreads through a document held as text. The central
 * rule is that only a whole name matches: 大语文 and 李张三 stay when 语文 or 张三 is renamed. The helpers
 * for single values, lists and lesson cells are tested first, then RenameNameInDocumentText over
 * whole documents, and then a queue of renames applied through a DocumentBatch, which reaches the
 * file on commit. Another test covers how one more unplaced lesson is added to a teacher's record.
 */
#include "document/DocumentStore.h"
#include "document/NameRename.h"
#include "document/LessonRules.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(NameRename, WholeNamesInValues)
{
    const struct {
        const char *text, *oldName, *newName, *expected;
        // The number of names replaced, not of names found inside longer ones. In the first row it
        // is 1, since 大语文 and 语文一 do not match. The row turning 张三 into 张三丰 beside an existing 张三丰
        // also gives 1: text just written is not searched again.
        int count;
    } table[] = {
        {"大语文,语文,语文一,", "语文", "国语", "大语文,国语,语文一,", 1},
        {"语文", "语文", "国语", "国语", 1},
        {"一年级(1)班 语文 6 节,一年级(2)班 大语文 2 节,", "语文", "国语",
         "一年级(1)班 国语 6 节,一年级(2)班 大语文 2 节,", 1},
        {"2,3,语文,张三|2,4,数学,张三、李张三", "张三", "张三丰",
         "2,3,语文,张三丰|2,4,数学,张三丰、李张三", 2},
        {"张三丰,张三,", "张三", "张三丰", "张三丰,张三丰,", 1},
        {"语文,同一班一天内错开,数学,是", "数学", "算术", "语文,同一班一天内错开,算术,是", 1},
        {"语文语文", "语文", "国语", "语文语文", 0},
        {"", "语文", "国语", "", 0},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.text);
        // Starts at a value no row expects, so a call that leaves the count unset fails even where
        // 0 is right.
        int count = -1;
        EXPECT_EQ(RenameWholeName(u(row.text), u(row.oldName), u(row.newName), &count), u(row.expected));
        EXPECT_EQ(count, row.count);
    }
}

TEST(NameRename, ListEntries)
{
    const QChar comma(','), semicolon(';'), bar('|');
    EXPECT_EQ(RenameListEntry(u("甲,李张三,张三,"), comma, u("张三"), u("张四")), u("甲,李张三,张四,"));
    // Removal takes the separator along with the entry, so no empty entry is left behind; a list
    // of one entry becomes an empty string.
    EXPECT_EQ(RemoveListEntry(u("甲,李张三,张三,"), comma, u("张三")), u("甲,李张三,"));
    EXPECT_EQ(RemoveListEntry(u("张三,"), comma, u("张三")), QString());
    // Every equal entry goes, not just the first.
    EXPECT_EQ(RemoveListEntry(u("体育,体育,美术,"), comma, u("体育")), u("美术,"));
    EXPECT_EQ(RemoveListEntry(u("一年级;二年级;"), semicolon, u("一年级")), u("二年级;"));
    EXPECT_EQ(RenameListEntry(u("a|b|ab"), bar, u("a"), u("c")), u("c|b|ab"));
    EXPECT_EQ(RemoveListEntry(u("甲,乙"), comma, u("丙")), u("甲,乙"));
}

TEST(NameRename, LessonCells)
{
    // A lesson cell is the subject, an empty line, then the teachers joined by 、. Each rename
    // touches its own part only.
    const QString lesson = u("语文\r\n\r\n甲、李甲");
    EXPECT_EQ(RenameSubjectInLessonCell(lesson, u("语文"), u("国语")), u("国语\r\n\r\n甲、李甲"));
    EXPECT_EQ(RenameSubjectInLessonCell(u("大语文\r\n\r\n甲"), u("语文"), u("国语")), u("大语文\r\n\r\n甲"));
    EXPECT_EQ(RenameTeacherInLessonCell(lesson, u("甲"), u("乙")), u("语文\r\n\r\n乙、李甲"));
    EXPECT_EQ(RenameTeacherInLessonCell(lesson, u("李甲"), u("丙")), u("语文\r\n\r\n甲、丙"));
    // A teacher named like the subject keeps the subject as it is.
    EXPECT_EQ(RenameTeacherInLessonCell(u("甲\r\n\r\n甲"), u("甲"), u("乙")), u("甲\r\n\r\n乙"));
    // Anything without exactly these two parts is returned unchanged, even the bare 语文 that equals
    // the old name, and a text with a third part.
    for (const char *notLesson : {"不排", "", "语文", "语文\r\n\r\n甲\r\n\r\n乙"})
        EXPECT_EQ(RenameSubjectInLessonCell(u(notLesson), u("语文"), u("国语")), u(notLesson));
}

namespace {

// Places the names in keys, in values and inside composed keys such as 一年级语文节数, each time near a
// longer name that must not be touched.
const char *const DocumentFixture =
    "[班级设置]\r\n年级名称=一年级;二年级;\r\n一年级班级数=2\r\n"
    "[科目设置]\r\n科目1=语文\r\n科目2=大语文\r\n科目数=2\r\n"
    "[各科周课时设置]\r\n一年级语文节数=6\r\n一年级大语文节数=2\r\n兼职语文节数=1\r\n二年级语文节数=5\r\n"
    "[科目别名]\r\n语文=语\r\n大语文=大\r\n"
    "[语文组]\r\n语文说明=语文\r\n"
    "[班级任课]\r\n一年级(1)班语文教师=张三\r\n一年级(1)班大语文教师=李张三\r\n一年级(1)班班主任教师=张三\r\n"
    "[课程分配设置]\r\n一年级(1)班语文=已分配\r\n一年级(1)班大语文=已分配\r\n"
    "[教师任课设置]\r\n教师名单=张三,李张三,\r\n张三=6|一年级(1)班 语文 6 节,\r\n李张三=2|一年级(1)班 大语文 2 节,\r\n"
    "[条件设置]\r\n科目条件=语文,不排在,星期一,是|大语文,同节课内错开,语文,否\r\n教师条件=张三,尽量错开,李张三,是\r\n"
    "[科目条件优先级]\r\n语文不排在星期一=3\r\n语文=3\r\n大语文同节课内错开语文=1\r\n"
    "[未排课程]\r\n张三=一年级(2)班 语文 1 节,\r\n";

} // namespace

TEST(NameRename, SubjectAcrossTheDocument)
{
    const QString renamed = RenameNameInDocumentText(u(DocumentFixture), u("语文"), u("国语"));
    // A key does not change merely because it contains the name: under [语文组] the heading and the
    // key 语文说明 stay and only the value becomes 国语, while the key 语文 under [科目别名] is renamed.
    const char *const expected =
        "[班级设置]\r\n年级名称=一年级;二年级;\r\n一年级班级数=2\r\n"
        "[科目设置]\r\n科目1=国语\r\n科目2=大语文\r\n科目数=2\r\n"
        "[各科周课时设置]\r\n一年级国语节数=6\r\n一年级大语文节数=2\r\n兼职国语节数=1\r\n二年级国语节数=5\r\n"
        "[科目别名]\r\n国语=语\r\n大语文=大\r\n"
        "[语文组]\r\n语文说明=国语\r\n"
        "[班级任课]\r\n一年级(1)班国语教师=张三\r\n一年级(1)班大语文教师=李张三\r\n一年级(1)班班主任教师=张三\r\n"
        "[课程分配设置]\r\n一年级(1)班国语=已分配\r\n一年级(1)班大语文=已分配\r\n"
        "[教师任课设置]\r\n教师名单=张三,李张三,\r\n张三=6|一年级(1)班 国语 6 节,\r\n李张三=2|一年级(1)班 大语文 2 节,\r\n"
        "[条件设置]\r\n科目条件=国语,不排在,星期一,是|大语文,同节课内错开,国语,否\r\n教师条件=张三,尽量错开,李张三,是\r\n"
        "[科目条件优先级]\r\n国语不排在星期一=3\r\n国语=3\r\n大语文同节课内错开语文=1\r\n"
        "[未排课程]\r\n张三=一年级(2)班 国语 1 节,\r\n";
    EXPECT_EQ(renamed, u(expected));
}

TEST(NameRename, TeacherAcrossTheDocument)
{
    const QString renamed = RenameNameInDocumentText(u(DocumentFixture), u("张三"), u("张三丰"));
    // Built from the fixture by replacing longer pieces of text, since a plain replacement of 张三
    // would also hit 李张三. The leading line end in the 张三=6 piece serves the same purpose.
    QString expected = u(DocumentFixture);
    expected.replace(u("一年级(1)班语文教师=张三\r\n"), u("一年级(1)班语文教师=张三丰\r\n"));
    expected.replace(u("班主任教师=张三\r\n"), u("班主任教师=张三丰\r\n"));
    expected.replace(u("教师名单=张三,"), u("教师名单=张三丰,"));
    expected.replace(u("\r\n张三=6|"), u("\r\n张三丰=6|"));
    expected.replace(u("教师条件=张三,"), u("教师条件=张三丰,"));
    expected.replace(u("[未排课程]\r\n张三="), u("[未排课程]\r\n张三丰="));
    EXPECT_EQ(renamed, expected);
    EXPECT_TRUE(renamed.contains(u("李张三=2|")));
}

TEST(NameRename, QueueOnADocumentEndsAtTheLastName)
{
    test::HomeFolder home;
    const QString path = home.file(QStringLiteral("课表.QKT"));
    const QString password = ProgramDocumentPassword();
    ASSERT_TRUE(WriteDocumentText(path, password, u(DocumentFixture)));

    DocumentBatch batch(path, password);
    // Entries have the form old@new and are applied in order, so 语文 becomes 国语 and then 中文. The
    // entries with no @, with two, or with an empty old name are skipped, which leaves a count of
    // 2.
    const QStringList queue = {u("语文@国语"), u("坏条目"), u("国语@中文"), u("a@b@c"), u("@空")};
    EXPECT_EQ(ApplyRenameQueue(batch, queue), 2);
    ASSERT_TRUE(batch.commit());

    EXPECT_EQ(ReadDocumentValue(path, password, u("科目设置"), u("科目1")), u("中文"));
    EXPECT_EQ(ReadDocumentValue(path, password, u("科目设置"), u("科目2")), u("大语文"));
    EXPECT_EQ(ReadDocumentValue(path, password, u("各科周课时设置"), u("一年级中文节数")), u("6"));
    EXPECT_EQ(ReadDocumentValue(path, password, u("各科周课时设置"), u("一年级大语文节数")), u("2"));
    const QString text = ReadDocumentText(path, password);
    EXPECT_FALSE(text.contains(u("国语")));
    // Equals the number of places where the fixture holds 语文 as a name to be renamed, so a missed
    // or an extra replacement shows up here.
    EXPECT_EQ(text.count(u("中文")), 14);
}

TEST(UnplacedLessons, AddsOneLessonToTheTeachersEntry)
{
    QList<ScheduleRecord> buffer{BufferRecord(u("甲"), u("一年级(1)班 语文 2 节,一年级(2)班 数学 1 节"))};
    AddUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("语文"));
    // The same class and subject are already listed, so the number goes from 2 to 3 and no item is
    // added.
    EXPECT_EQ(buffer.at(0).Subject, u("一年级(1)班 语文 3 节,一年级(2)班 数学 1 节"));
    AddUnplacedLesson(buffer, u("甲"), u("一年级(1)班"), u("大语文"));
    // 大语文 is not 语文, so it becomes an item of its own. The old text had no comma at its end, so
    // one is put in between.
    EXPECT_EQ(buffer.at(0).Subject, u("一年级(1)班 语文 3 节,一年级(2)班 数学 1 节,一年级(1)班 大语文 1 节,"));
    AddUnplacedLesson(buffer, u("乙"), u("二年级(1)班"), u("语文"));
    ASSERT_EQ(buffer.size(), 2);
    // A teacher without a record gets a new one at the end of the buffer.
    EXPECT_EQ(buffer.at(1), BufferRecord(u("乙"), u("二年级(1)班 语文 1 节")));
}

namespace {

// A document text of key lines under their sections, CR LF after every line.
QString doc(std::initializer_list<const char *> lines)
{
    QString text;
    for (const char *line : lines)
        text += u(line) + QStringLiteral("\r\n");
    return text;
}

TEST(NameRename, TeachersAreRenamedWholeEverywhereOnce)
{
    // before and after are the old and the new name; text and expected are the documents around
    // the rename.
    struct Case {
        const char *what;
        QString text, before, after, expected;
    };
    // Renaming 甲 to the existing 乙 merges the two records: 5 and 4 lessons give 9, the values 6
    // and 7 give 13, and 教师数 falls from 3 to 2. Lessons are joined in the order in which the
    // records stood, so 甲 comes first in one section and 乙 in another. Only keys that the rename
    // itself makes equal are merged; two 乙 keys that were there before remain.
    const QList<Case> cases = {
        {"a new name holding the old one changes each place once; a longer name never",
         doc({"[教师任课设置]", "教师名单=张三,李张三,", "张三=5|一年级(1)班 语文 5 节,", "李张三=3|一年级(2)班 语文 3 节,",
              "[班级任课]", "一年级(1)班语文教师=张三", "一年级(2)班语文教师=李张三", "一年级(1)班班主任教师=张三",
              "[条件设置]", "教师条件=张三,不排,1,是|李张三,尽量错开,张三,是|",
              "[老师分组]", "语文组=张三,李张三,张三,",
              "[课程表]", "已排课表=2,1,语文,张三|2,2,语文,张三、李张三|3,1,语文,李张三",
              "[未排课程]", "张三=一年级(1)班 语文 1 节,", "张三、王五=一年级(3)班 语文 1 节,"}),
         u("张三"), u("张三丰"),
         doc({"[教师任课设置]", "教师名单=张三丰,李张三,", "张三丰=5|一年级(1)班 语文 5 节,", "李张三=3|一年级(2)班 语文 3 节,",
              "[班级任课]", "一年级(1)班语文教师=张三丰", "一年级(2)班语文教师=李张三", "一年级(1)班班主任教师=张三丰",
              "[条件设置]", "教师条件=张三丰,不排,1,是|李张三,尽量错开,张三丰,是|",
              "[老师分组]", "语文组=张三丰,李张三,张三丰,",
              "[课程表]", "已排课表=2,1,语文,张三丰|2,2,语文,张三丰、李张三|3,1,语文,李张三",
              "[未排课程]", "张三丰=一年级(1)班 语文 1 节,", "张三丰、王五=一年级(3)班 语文 1 节,"})},
        {"a section or key that merely contains the name stays",
         doc({"[张三]", "张三的备注=张三", "老张三=1"}), u("张三"), u("李四"),
         doc({"[张三]", "张三的备注=李四", "老张三=1"})},
        {"onto an existing teacher: one record, one buffer entry, one list entry",
         doc({"[教师任课设置]", "教师名单=甲,乙,丙,", "教师数=3", "甲=5|一年级(1)班 语文 5 节,", "乙=4|一年级(2)班 数学 4 节,",
              "[老师课程复杂度]", "乙=6", "甲=7",
              "[未排课程]", "乙=一年级(2)班 数学 1 节,", "甲=一年级(1)班 语文 2 节,",
              "[班级任课]", "一年级(1)班语文教师=甲", "一年级(2)班数学教师=乙"}),
         u("甲"), u("乙"),
         doc({"[教师任课设置]", "教师名单=乙,丙,", "教师数=2", "乙=9|一年级(1)班 语文 5 节,一年级(2)班 数学 4 节,",
              "[老师课程复杂度]", "乙=13",
              "[未排课程]", "乙=一年级(2)班 数学 1 节,一年级(1)班 语文 2 节,",
              "[班级任课]", "一年级(1)班语文教师=乙", "一年级(2)班数学教师=乙"})},
        {"keys of one name that were there before are left alone",
         doc({"[其他]", "乙=1", "乙=2", "备注=甲"}), u("甲"), u("乙"), doc({"[其他]", "乙=1", "乙=2", "备注=乙"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = c.text;
        text = RenameNameInDocumentText(text, c.before, c.after);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(NameRename, ChainedRenamesEndAtTheLastName)
{
    QString text = doc({"[教师任课设置]", "教师名单=甲,丁,", "甲=2|一年级(1)班 语文 2 节,", "[老师分组]", "组=甲,丁,"});
    text = RenameNameInDocumentText(text, u("甲"), u("乙"));
    // Has to work on the result of the first call, because 乙 is not in the text before that.
    text = RenameNameInDocumentText(text, u("乙"), u("丙"));
    EXPECT_EQ(text, doc({"[教师任课设置]", "教师名单=丙,丁,", "丙=2|一年级(1)班 语文 2 节,", "[老师分组]", "组=丙,丁,"}));
}

TEST(NameRename, ANameAfterTheQueueIsTheLastOfItsChain)
{
    // The queue is walked once from front to back: 甲 becomes 乙 at the first entry and 丙 at the
    // third. The entry without @ and the one with an empty new name are passed over, so 丙 stays
    // the end of the chain.
    const QStringList queue{u("甲@乙"), u("丁@戊"), u("乙@丙"), u("坏的"), u("丙@")};
    EXPECT_EQ(NameAfterRenames(u("甲"), queue), u("丙"));
    EXPECT_EQ(NameAfterRenames(u("乙"), queue), u("丙"));
    EXPECT_EQ(NameAfterRenames(u("丁"), queue), u("戊"));
    EXPECT_EQ(NameAfterRenames(u("甲乙"), queue), u("甲乙")) << "only a whole name";
    EXPECT_EQ(NameAfterRenames(u("己"), queue), u("己"));
    EXPECT_EQ(NameAfterRenames(u("丙"), {u("甲@乙")}), u("丙"));
    // A rename made before the one that named the teacher does not reach back.
    EXPECT_EQ(NameAfterRenames(u("甲"), {u("乙@丙"), u("甲@乙")}), u("乙"));
}

TEST(NameRename, TeacherParts)
{
    EXPECT_EQ(RenameInTeacherPart(u("甲、李张三"), u("张三"), u("x")), u("甲、李张三"));
    EXPECT_EQ(RenameInTeacherPart(u("甲、丙"), u("甲"), u("乙")), u("乙、丙"));
    // The rename would name 乙 twice for one lesson, so the teachers are reduced to a single 乙.
    EXPECT_EQ(RenameInTeacherPart(u("甲、乙"), u("甲"), u("乙")), u("乙"));
    EXPECT_EQ(RenameTeacherInLessonCell(u("语文\r\n\r\n甲、乙"), u("甲"), u("乙")), u("语文\r\n\r\n乙"));
}

} // namespace
