/*
 * Copies teacher assignments from one timetable document into another and checks the resulting
 * sections line by line. SetUp writes a current and a source document and opens the current one;
 * RunAssignmentExtraction then gets its path, the loaded school structure, the source path and
 * prompts whose answers are scripted beforehand. Results are read back from the document on disk,
 * not from the state. Refused and declined runs must leave the text of that document as it was.
 */
#include "AssignmentFixture.h"

#include "assignments/AssignmentExtraction.h"
#include "document/AppState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The earlier term: 张三 had 7 periods of 语文 in 一年级(1)班 (now 6); 李四 taught a class that
// no longer exists, a subject that is gone, part-time 书法 and one item twice; 王五 has a
// malformed member; 赵六 is not a current teacher.
const QString SourceTeachers = s(
    "[教师任课设置]\r\n"
    "张三=15|一年级(1)班 语文 7 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,\r\n"
    "李四=20|一年级(1)班 数学 5 节,一年级(3)班 数学 5 节,二年级(1)班 美术 2 节,兼职 书法 3 节,一年级(1)班 数学 5 节,\r\n"
    "王五=4|二年级(1)班 语文 4 节,坏项,\r\n"
    "赵六=5|二年级(1)班 数学 5 节,\r\n"
    "教师名单=张三,李四,王五,赵六,\r\n"
    "教师数=4\r\n");

class AssignmentExtractionTest : public HomeTest {
protected:
    void SetUp() override
    {
        // TeacherSectionText comes last, so the appended key lands in [教师任课设置], where an
        // extraction has to remove it.
        current = WriteDocument(s("本学期"), SchoolSections + HeadTeacherSection + TeacherSectionText
                                                 + s("被删除的课=一年级(1)班 语文 1 节,\r\n"));
        source = WriteDocument(s("上学期"), SchoolSections + SourceTeachers);
        OpenDocumentIn(state, current);
    }
    QStringList lines(const char *section) const { return SectionLines(current, s(section)); }

    AppState state;
    QString current;
    QString source;
};

struct BasisCase {
    const char *name;
    ExtractionBasis basis;
    // Names, each closed by a comma; empty for All, which selects nothing by name.
    const char *ticked;
    const char *zhang; // the records written, empty when none
    const char *li;
    const char *wang;
    QStringList totals; // 已安排节数, 已安排上课节数, 已安排兼职节数
    const char *mostItems;
    // Items whose class the current document lacks, counted among those the basis selects: 一年级(3)班
    // 数学 of 李四 counts for All and for 数学, but not when 一年级(1)班 is the ticked class.
    int goneClasses;
};

class ExtractionBasisTest : public AssignmentExtractionTest,
                            public testing::WithParamInterface<BasisCase> {};

TEST_P(ExtractionBasisTest, KeepsWhatFitsTheCurrentDocumentAndTheBasis)
{
    const BasisCase &c = GetParam();
    ScriptedPrompts prompts;
    // Spelled out instead of taken from extracttext, so a change of the wording shows up here.
    QString finished = s("老师任课分配信息提取完毕,但部分信息可能因为与当前的班级、老师、科目不符而未取出，请自行检查!");
    if (c.goneClasses > 0)
        finished += s("\r\n其中有 %1 项任课所属的班级在当前课表中已不存在,未取出。").arg(c.goneClasses);
    prompts.expectQuestion(s("当前课表已有老师任课信息,提取后原有的任课信息将被替换,确定要提取吗?"), true,
                           MessageIcon::Information)
        .expectMessage(finished, MessageIcon::Information);

    ASSERT_EQ(RunAssignmentExtraction(state.document.gDocumentPath, state.structure, prompts, c.basis,
                                      s(c.ticked), source),
              ExtractionStep::Extracted);

    QStringList expected;
    // The first pair fixes the element type for the braces after it. An empty record means that
    // the teacher gets no line at all, not one like "王五=0|".
    for (const auto &[teacher, record] : {std::pair{"张三", c.zhang}, {"李四", c.li}, {"王五", c.wang}})
        if (*record)
            expected << s(teacher) + QLatin1Char('=') + s(record);
    // The teacher list stays that of the current document: 王五 is listed even without a record, and
    // 赵六 is not added. Comparing the whole section also fixes the order of its lines.
    expected << s("已安排节数=") + c.totals[0] << s("已安排上课节数=") + c.totals[1]
             << s("已安排兼职节数=") + c.totals[2] << s("教师数=3") << s("教师名单=张三,李四,王五,");
    EXPECT_EQ(lines("教师任课设置"), expected);
    // Items are counted, not different subjects: by subject, 李四 has 一年级(1)班 数学 twice and the
    // maximum is 2.
    EXPECT_EQ(lines("老师最多任教科目数"), QStringList{s("最多任教科目数=") + s(c.mostItems)});
    // Head teachers stay, also the empty one of 二年级(1)班; the old subject key goes.
    const QStringList classTeachers = lines("班级任课");
    // HeadTeacherSection has no key for 二年级(1)班, so the third line was not in the text SetUp
    // wrote.
    EXPECT_EQ(classTeachers.mid(0, 3),
              (QStringList{s("一年级(1)班班主任教师=张三"), s("一年级(2)班班主任教师=李四"),
                           s("二年级(1)班班主任教师=")}));
}

// Periods follow the current document: 张三's 7 of 语文 become 6, giving 6 + 6 + 2 = 14, and 王五's 4
// become 7, while 坏项 is carried along without adding any. For All the sum is 14 + 13 + 7 = 34. 书法
// is a part-time subject, so its 2 periods in 一年级(1)班 join the 3 of 兼职 to make 5, which leaves 29.
// Ticking 一年级(1)班 leaves out the 兼职 item, as that is not part of the class.
INSTANTIATE_TEST_SUITE_P(
    Bases, ExtractionBasisTest,
    testing::Values(
        BasisCase{"all", ExtractionBasis::All, "",
                  "14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,",
                  "13|一年级(1)班 数学 5 节,兼职 书法 3 节,一年级(1)班 数学 5 节,",
                  "7|二年级(1)班 语文 7 节,坏项,", {s("34"), s("29"), s("5")}, "3", 1},
        BasisCase{"byTeacher", ExtractionBasis::ByTeacher, "李四,", "",
                  "13|一年级(1)班 数学 5 节,兼职 书法 3 节,一年级(1)班 数学 5 节,", "",
                  {s("13"), s("10"), s("3")}, "3", 1},
        BasisCase{"bySubject", ExtractionBasis::BySubject, "数学,", "",
                  "10|一年级(1)班 数学 5 节,一年级(1)班 数学 5 节,", "", {s("10"), s("10"), s("0")},
                  "2", 1},
        BasisCase{"byClass", ExtractionBasis::ByClass, "一年级(1)班,",
                  "8|一年级(1)班 语文 6 节,一年级(1)班 书法 2 节,",
                  "10|一年级(1)班 数学 5 节,一年级(1)班 数学 5 节,", "", {s("18"), s("16"), s("2")},
                  "2", 0}),
    [](const testing::TestParamInfo<BasisCase> &info) { return info.param.name; });

TEST_F(AssignmentExtractionTest, WritesMarksSubjectTeachersAndComplexity)
{
    ScriptedPrompts prompts;
    prompts.expectQuestion(QStringLiteral("当前课表已有老师任课信息,提取后原有的任课信息将被替换,确定要提取吗?"), true, MessageIcon::Information)
        .expectMessage(extracttext::Finished + QStringLiteral("\r\n其中有 ") + s("1")
                           + extracttext::GoneClassesEnd,
                       MessageIcon::Information);
    RunAssignmentExtraction(state.document.gDocumentPath, state.structure, prompts,
                            ExtractionBasis::All, QString(), source);
    // Skips the three head teacher lines. The repeated 数学 item of 李四 gives a single key and 坏项
    // gives none.
    EXPECT_EQ(lines("班级任课").mid(3),
              (QStringList{s("一年级(1)班语文教师=张三"), s("一年级(2)班语文教师=张三"),
                           s("一年级(1)班书法教师=张三"), s("一年级(1)班数学教师=李四"),
                           s("兼职书法教师=李四"), s("二年级(1)班语文教师=王五")}));
    EXPECT_EQ(lines("课程分配设置"),
              (QStringList{s("一年级(1)班语文=已分配"), s("一年级(2)班语文=已分配"),
                           s("一年级(1)班书法=已分配"), s("一年级(1)班数学=已分配"),
                           s("兼职书法=已分配"), s("二年级(1)班语文=已分配")}));
    EXPECT_EQ(lines("老师课程复杂度"), (QStringList{s("张三=18"), s("李四=10"), s("王五=10")}));
    EXPECT_EQ(DocumentValue(current, s("教师任课设置"), s("被删除的课")), QString());
}

TEST_F(AssignmentExtractionTest, RefusedSourcesChangeNothing)
{
    const QString foreign = joinPath(timetableFolder(), s("外来.QKT"));
    writeBytes(foreign, "not a timetable document");
    // SchoolSections has no [教师任课设置], so this is a valid document with nothing to take over.
    const QString empty = WriteDocument(s("空"), SchoolSections);
    struct Case {
        const char *name;
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"foreign file", foreign, extracttext::NotADocument},
        {"no assignments", empty, extracttext::NoAssignments},
        {"current document", current, extracttext::SameDocument},
    };
    const QString before = DocumentText(current);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        // Just the message is scripted, without the replace question: a source is refused before
        // the user is asked.
        prompts.expectMessage(c.message, MessageIcon::Information);
        EXPECT_EQ(RunAssignmentExtraction(state.document.gDocumentPath, state.structure, prompts,
                                          ExtractionBasis::All, QString(), c.path),
                  ExtractionStep::Refused);
        EXPECT_EQ(DocumentText(current), before);
    }

    ScriptedPrompts prompts;
    // The source is usable here, so the question does come; answering no ends the run without a
    // closing message.
    prompts.expectQuestion(QStringLiteral("当前课表已有老师任课信息,提取后原有的任课信息将被替换,确定要提取吗?"), false, MessageIcon::Information);
    EXPECT_EQ(RunAssignmentExtraction(state.document.gDocumentPath, state.structure, prompts,
                                      ExtractionBasis::All, QString(), source),
              ExtractionStep::Declined);
    EXPECT_EQ(DocumentText(current), before);
}

TEST_F(AssignmentExtractionTest, ADocumentWithoutAssignmentsIsNotAsked)
{
    // The same name gives the same path, so the document opened in SetUp is replaced and the state
    // still points to it. The loaded structure still fits, as SchoolSections is unchanged.
    current = WriteDocument(s("本学期"), SchoolSections + s("[教师任课设置]\r\n教师名单=张三,\r\n教师数=1\r\n"));
    ScriptedPrompts prompts;
    // No line about gone classes is expected, although the source still names 一年级(3)班: that item
    // belongs to 李四, who is not a teacher of this document.
    prompts.expectMessage(extracttext::Finished, MessageIcon::Information);
    EXPECT_EQ(RunAssignmentExtraction(state.document.gDocumentPath, state.structure, prompts,
                                      ExtractionBasis::All, QString(), source),
              ExtractionStep::Extracted);
    EXPECT_EQ(lines("教师任课设置").first(),
              s("张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,"));
}

} // namespace
