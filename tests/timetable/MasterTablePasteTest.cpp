/*
 * Checks two helpers for pasting into the master table: one finds the teacher of a class and
 * subject from the teaching assignments of a document, the other splits pasted text into lines.
 * The lookup table is built once from a document snapshot and then queried for each pair; an empty
 * name means that no teacher was found.
 */
#include "document/DocumentStore.h"
#include "support/TestHome.h"
#include "timetable/MasterTablePaste.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

class PasteTeacherTableTest : public test::HomeTest {};

// Whole names: the class after "年级(" became "(", the subject as it stands; 兼职 never; the
// first teacher of the list wins.
TEST_F(PasteTeacherTableTest, MatchesWholeClassesAndSubjectsInListOrder)
{
    const QString path = home.file(QStringLiteral("学校.QKT"));
    ASSERT_TRUE(WriteDocumentText(path, ProgramDocumentPassword(),
                                  QStringLiteral("[教师任课设置]\r\n教师名单=甲,乙,丙,丁,\r\n"
                                                 "甲=1|高一(1)班 语文 1 节,\r\n"
                                                 "乙=2|一年级(1)班 语文 1 节,一年级(1)班 古语文 1 节,\r\n"
                                                 "丙=2|一年级(1)班 语文 1 节,一年级(2)班 数学 1 节,\r\n"
                                                 "丁=1|兼职 体育 1 节,一年级(2)班 英语 1 节|\r\n")));
    const PasteTeacherTable table{DocumentSnapshot(path, ProgramDocumentPassword())};
    // 高一(1)班 ends in 一(1)班 and 古语文 ends in 语文, so a search for part of a name would return the
    // wrong teacher. 丙 also has 一年级(1)班 语文, but 乙 stands earlier in 教师名单. Neither entry of 丁
    // yields a teacher.
    const struct {
        const char *classLabel;
        const char *subject;
        const char *teacher;
    } cases[] = {
        {"一年级(1)班", "语文", "乙"}, {"一(1)班", "语文", "乙"},     {"高一(1)班", "语文", "甲"},
        {"一年级(1)班", "古语文", "乙"}, {"一年级(1)班", "文", ""},    {"一年级(2)班", "数学", "丙"},
        {"兼职", "体育", ""},          {"一年级(2)班", "英语", ""},   {"二年级(1)班", "语文", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.teacher(QString::fromUtf8(c.classLabel), QString::fromUtf8(c.subject)),
                  QString::fromUtf8(c.teacher))
            << c.classLabel << " " << c.subject;
}

TEST(PasteLinesTest, AnyLineEndAndOneTrailingEmptyLine)
{
    // The pair \r\n counts as one line end, and a final line end adds no line. Hence "a\n\n" gives
    // "a" and one empty line, not two.
    EXPECT_EQ(PasteLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(PasteLines(QStringLiteral("a\n\n")), (QStringList{"a", ""}));
    EXPECT_EQ(PasteLines(QString()), QStringList());
}

} // namespace
