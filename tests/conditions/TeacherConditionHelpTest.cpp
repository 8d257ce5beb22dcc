/*
 * Checks the functions behind the teacher conditions without any window: reference lists,
 * explanation texts, the test made before a condition is added, designated periods, daily limits
 * and the summary text. The plain tests pass literal values, while the daily limit test first
 * writes teacher records to a school document and hands a fresh snapshot of it to the functions. A
 * condition travels as four texts in the fixed order teacher, kind, reference, adopt, and the add
 * check, the row search and the summary all take lists of such rows. Row indexes count from 0
 * here, as no header row is involved.
 */
#include "ConditionFixture.h"

#include "conditions/ConditionExplanations.h"
#include "conditions/DesignatedSlots.h"
#include "conditions/SubjectConditionRules.h"
#include "conditions/TeacherConditionHelp.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

QStringList numbers20()
{
    QStringList items;
    for (int n = 1; n <= 20; ++n)
        items << QString::number(n);
    return items;
}

TEST(TeacherReferenceListTest, EveryKindHasItsListUnitAndFirstValue)
{
    // 尽量错开 offers this list in the given order and shows its first name, so the order decides the
    // expected value 王伟.
    const QStringList teachers = {QStringLiteral("王伟"), QStringLiteral("张三丰")};
    struct Case {
        const char *kind;
        QStringList items;
        QString unit;
        QString shown;
    };
    const QStringList weekdays = WeekdayReferenceItems();
    const Case cases[] = {
        {"排在前", numbers20(), QStringLiteral("节"), QStringLiteral("1")},
        {"排在后", numbers20(), QStringLiteral("节"), QStringLiteral("1")},
        {"一天不超过", numbers20(), QStringLiteral("节"), QStringLiteral("1")},
        {"尽量错开", teachers, QStringLiteral("的课"), QStringLiteral("王伟")},
        {"不排在", weekdays + QStringList{QStringLiteral("指定...")}, QString(), QStringLiteral("星期一")},
        {"不排每天第", numbers20(), QStringLiteral("节"), QStringLiteral("1")},
        {"尽量连排", {QStringLiteral("一天内"), QStringLiteral("半天内"), QStringLiteral("只排半天")}, QString(),
         QStringLiteral("一天内")},
    };
    for (const Case &c : cases) {
        const auto choice = TeacherReferenceList(QString::fromUtf8(c.kind), teachers);
        // Stops the test when a kind has no list, since the lines below read through the result.
        ASSERT_TRUE(choice) << c.kind;
        EXPECT_EQ(choice->items, c.items) << c.kind;
        EXPECT_EQ(choice->unit, c.unit) << c.kind;
        EXPECT_EQ(choice->shown, c.shown) << c.kind;
    }
    // A kind without a reference list gives an empty result, not a default list.
    EXPECT_FALSE(TeacherReferenceList(QStringLiteral("尽量同时与"), teachers));

    // Seven days with four entries each (whole day, morning, afternoon, evening) make 28, so 星期二
    // stands at index 4 and Sunday evening comes last.
    ASSERT_EQ(weekdays.size(), 28);
    EXPECT_EQ(weekdays.mid(0, 5), (QStringList{QStringLiteral("星期一"), QStringLiteral("星期一上午"),
                                               QStringLiteral("星期一下午"), QStringLiteral("星期一晚上"),
                                               QStringLiteral("星期二")}));
    EXPECT_EQ(weekdays.last(), QStringLiteral("星期日晚上"));
}

TEST(TeacherExplanationTest, GeneralAndFullTextsOfEveryKind)
{
    const QString t = QStringLiteral("王伟");
    struct Case {
        const char *kind;
        const char *reference;
        const char *general;
        const char *full;
    };
    // The general text only mentions the reference as 参照值, while the full text puts the value in.
    // The 不排在 reference goes in unchanged, with its closing semicolon.
    const Case cases[] = {
        {"排在前", "3", "说明:王伟的课每天都排在指定节数(参照值)之前（包括指定的这个节数）",
         "说明:此条件表示王伟的课每天都排在第3节之前（包括第3节）"},
        {"排在后", "5", "说明:王伟的课每天都排在最后的几节(参照值)之内",
         "说明:此条件表示王伟的课每天都排在最后的5节之内（包括倒数第5节）"},
        {"一天不超过", "4", "说明:王伟的课每天都不超过指定的节数(参照值)", "说明:此条件表示王伟的课每天都不超过4节"},
        {"尽量错开", "李四", "说明:王伟与指定的老师(参照值)在同一节课不能同时有课",
         "说明:此条件表示王伟与李四在同一节课不能同时有课"},
        {"不排在", "星期一第1节;星期三第1节;", "说明:王伟的课不排在指定的时间(参照值)",
         "说明:此条件表示王伟的课不排在星期一第1节;星期三第1节;"},
        {"不排每天第", "2", "说明:王伟在每天指定节次(参照值)不排课", "说明:此条件表示王伟在每天第2节不排课"},
    };
    for (const Case &c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(GeneralTeacherExplanation(t, kind), QString::fromUtf8(c.general)) << c.kind;
        EXPECT_EQ(ExplainTeacherCondition(t, kind, QString::fromUtf8(c.reference)), QString::fromUtf8(c.full))
            << c.kind;
    }
    // Without a teacher name, the phrase 设置此条件的老师 takes its place, so the sentence still reads
    // whole.
    EXPECT_EQ(GeneralTeacherExplanation(QString(), QStringLiteral("一天不超过")),
              QStringLiteral("说明:设置此条件的老师的课每天都不超过指定的节数(参照值)"));
    EXPECT_EQ(ExplainTeacherCondition(t, QStringLiteral("尽量连排"), QStringLiteral("一天内")),
              QStringLiteral("说明:此条件表示王伟的课在一天内尽量连续排课,中间不夹空"));
    // A kind without an explanation gives an empty result from both functions, even when teacher
    // and reference are filled in.
    EXPECT_FALSE(GeneralTeacherExplanation(t, QStringLiteral("尽量同时与")));
    EXPECT_FALSE(ExplainTeacherCondition(t, QStringLiteral("尽量同时与"), QStringLiteral("李四")));
}

TEST(TeacherAddCheckTest, FirstSameOrOppositeRowOfTheTeacherRefuses)
{
    const QList<QStringList> rows = {
        {QStringLiteral("王伟"), QStringLiteral("一天不超过"), QStringLiteral("3"), QStringLiteral("是")},
        {QStringLiteral("张三丰"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是")},
        {QStringLiteral("王伟"), QStringLiteral("排在后"), QStringLiteral("2"), QStringLiteral("否")},
    };
    const auto check = [&](const char *teacher, const char *kind, const char *reference) {
        return CheckTeacherAdd(rows, QString::fromUtf8(teacher), QString::fromUtf8(kind), QString::fromUtf8(reference));
    };
    // The reference is part of the comparison: row 0 has the same teacher and kind, but 3 is not
    // 4.
    EXPECT_FALSE(check("王伟", "一天不超过", "4")) << "no limit of one value per kind";
    // 张三 is the beginning of 张三丰, whose 排在前 row would contradict 排在后. A comparison by prefix would
    // refuse here.
    EXPECT_FALSE(check("张三", "排在后", "6")) << "names are compared whole";
    const auto duplicate = check("王伟", "一天不超过", "3");
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->row, 0);
    EXPECT_EQ(duplicate->message, QStringLiteral("已经有此条件！"));
    // The pair of kinds makes the contradiction, not the values: 排在前 4 and 排在后 6 refuse each other
    // although the numbers differ.
    const auto opposite = check("张三丰", "排在后", "6");
    ASSERT_TRUE(opposite);
    EXPECT_EQ(opposite->row, 1);
    EXPECT_EQ(opposite->message, QStringLiteral("条件矛盾,不能添加！"));
    // The contradiction works in the other direction too, and a row whose adopt text is 否 still
    // counts.
    EXPECT_EQ(check("王伟", "排在前", "5")->row, 2);
}

TEST(DesignatedSlotsTest, ListIsInPeriodOrderThenWeekdayOrder)
{
    // Each slot is {weekday, period}. The period is compared first, so Wednesday's period 1 comes
    // before Tuesday's period 2.
    EXPECT_EQ(BuildDesignatedSlotList({{1, 1}, {3, 1}, {2, 2}}), QStringLiteral("星期一第1节;星期三第1节;星期二第2节;"));
    EXPECT_EQ(BuildDesignatedSlotList({{5, 2}, {5, 1}}), QStringLiteral("星期五第1节;星期五第2节;"));
    // A slot given twice is written once.
    EXPECT_EQ(BuildDesignatedSlotList({{7, 3}, {7, 3}}), QStringLiteral("星期日第3节;"));
    EXPECT_EQ(BuildDesignatedSlotList({}), QString());

    // Parsing keeps the order of the text and does not sort.
    EXPECT_EQ(ParseDesignatedSlotList(QStringLiteral("星期一第1节;星期三第1节;星期日第12节;")),
              (QList<DesignatedSlot>{{1, 1}, {3, 1}, {7, 12}}));
    // Entries that name no valid slot are skipped one by one: no period, weekday 八, period x and
    // period 0. The last entry counts although no semicolon closes it.
    EXPECT_EQ(ParseDesignatedSlotList(QStringLiteral("星期一;星期八第1节;星期二第x节;星期二第0节;星期四第2节")),
              (QList<DesignatedSlot>{{4, 2}}));
}

TEST(DesignatedSlotsTest, DesignatedRowIsTheTeachersFirstSinglePeriodRow)
{
    // Row 0 names half a day, row 1 belongs to a longer name and row 2 is of another kind. Rows 3
    // and 4 both qualify for 王伟, and the first of them is the answer.
    const QList<QStringList> rows = {
        {QStringLiteral("王伟"), QStringLiteral("不排在"), QStringLiteral("星期一上午"), QStringLiteral("是")},
        {QStringLiteral("王伟强"), QStringLiteral("不排在"), QStringLiteral("星期一第1节;"), QStringLiteral("是")},
        {QStringLiteral("王伟"), QStringLiteral("不排每天第"), QStringLiteral("第2"), QStringLiteral("是")},
        {QStringLiteral("王伟"), QStringLiteral("不排在"), QStringLiteral("星期二第2节;"), QStringLiteral("是")},
        {QStringLiteral("王伟"), QStringLiteral("不排在"), QStringLiteral("星期三第3节;"), QStringLiteral("是")},
    };
    EXPECT_EQ(FindDesignatedRow(rows, QStringLiteral("王伟")), 3);
    EXPECT_EQ(FindDesignatedRow(rows, QStringLiteral("王伟强")), 1);
    EXPECT_EQ(FindDesignatedRow(rows, QStringLiteral("李四")), -1);
}

// Two teachers listed with lessons: 王伟 4 + 5 ordinary and 2 part-time lessons (11 in all),
// 李四 10 ordinary lessons; 张三丰 has a record without items.
class DailyLimitTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        write(sections::PartTimeSubjects, sections::PartTimeListKey, QStringLiteral("书法,"));
        // The number before the bar is the weekly total, followed by items of class, subject and
        // lesson count, each closed by a comma. The 兼职 item is the part-time one, and its subject
        // is in the list written above.
        write(sections::Teachers, QStringLiteral("王伟"),
              QStringLiteral("11|一年级(1)班 语文 4 节,一年级(2)班 数学 5 节,兼职 书法 2 节,"));
        write(sections::Teachers, QStringLiteral("李四"), QStringLiteral("10|一年级(1)班 英语 10 节,"));
        write(sections::Teachers, QStringLiteral("张三丰"), QStringLiteral("0|"));
    }
    // Built anew for each call, so checks after a later write see the changed document.
    DocumentSnapshot document() const { return DocumentSnapshot(school.path, ProgramDocumentPassword()); }
};

TEST_F(DailyLimitTest, RecommendationLeavesPartTimeLessonsOutThePresetCountsThem)
{
    EXPECT_EQ(RecommendedDailyLimit(document(), QStringLiteral("王伟")), 2); // ceil(9 / 5)
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("王伟"), 0), 3);   // ceil(11 / 5)
    // 10 lessons over 5 days divide evenly, so nothing is rounded up. One more lesson gives 11 / 5
    // = 2.2 and, further down, the limit 3.
    EXPECT_EQ(RecommendedDailyLimit(document(), QStringLiteral("李四")), 2);
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("李四"), 0), 2);
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("李四"), 4), 4) << "raised to the floor";
    // A record with no lessons gives the value 0, and the floor still raises the preset to 4. That
    // differs from a teacher without a record, who gets no value at all.
    EXPECT_EQ(RecommendedDailyLimit(document(), QStringLiteral("张三丰")), 0);
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("张三丰"), 0), 0);
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("张三丰"), 4), 4);
    EXPECT_FALSE(RecommendedDailyLimit(document(), QStringLiteral("赵六")));

    write(sections::Teachers, QStringLiteral("李四"), QStringLiteral("11|一年级(1)班 英语 11 节,"));
    EXPECT_EQ(RecommendedDailyLimit(document(), QStringLiteral("李四")), 3);

    // The day count comes from the document, so the same lessons spread over 6 days give a lower
    // limit.
    write(school::WorkDaysSection, school::CountKey, QStringLiteral("6"));
    EXPECT_EQ(RecommendedDailyLimit(document(), QStringLiteral("王伟")), 2); // ceil(9 / 6)
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("王伟"), 0), 2);   // ceil(11 / 6)
    // A stored 0 cannot serve as divisor. With five days in its place the result is ceil(11 / 5) =
    // 3.
    write(school::WorkDaysSection, school::CountKey, QStringLiteral("0"));
    EXPECT_EQ(PresetDailyLimit(document(), QStringLiteral("王伟"), 0), 3) << "no days count as five";
}

QStringList row(const QString &teacher, const QString &kind, const QString &reference)
{
    return {teacher, kind, reference, QStringLiteral("是")};
}

TEST(ConditionSummaryTest, NumbersTheConditionsAndNamesWhoSharesTheSelectedOne)
{
    const QList<QStringList> rows = {
        row(QStringLiteral("王伟"), QStringLiteral("排在前"), QStringLiteral("4")),
        row(QStringLiteral("王伟"), QStringLiteral("一天不超过"), QStringLiteral("3")),
        row(QStringLiteral("欧阳明月"), QStringLiteral("一天不超过"), QStringLiteral("3")),
        row(QStringLiteral("张三丰"), QStringLiteral("尽量连排"), QStringLiteral("一天内")),
        row(QStringLiteral("李四"), QStringLiteral("不排在"), QStringLiteral("星期一第1节;")),
        row(QStringLiteral("张三丰"), QStringLiteral("一天不超过"), QStringLiteral("3")),
    };
    // Rows with equal kind and reference form one condition, numbered by first appearance, so six
    // rows give four numbers. Index 2 selects 欧阳明月's row, and its condition also lists the
    // teachers of rows 1 and 5. A teacher's name of two characters is spread to the width of
    // three.
    EXPECT_EQ(ConditionSummaryText(rows, 2, QStringLiteral("老师")),
              QStringLiteral("老师条件1:排在前4节\r\n"
                             "老师条件2:一天不超过3节 的老师:\r\n  王  伟 欧阳明月 张三丰 \r\n\r\n"
                             "老师条件3:尽量连排一天内\r\n"
                             "老师条件4:不排在星期一第1节;\r\n"));
    EXPECT_EQ(ConditionSummaryText(rows, 3, QStringLiteral("老师")),
              QStringLiteral("老师条件1:排在前4节\r\n老师条件2:一天不超过3节\r\n"
                             "老师条件3:尽量连排一天内 的老师:\r\n  张三丰 \r\n\r\n"
                             "老师条件4:不排在星期一第1节;\r\n"));
    // With 科目 as the label, the two characters of 语文 are not spread.
    EXPECT_EQ(ConditionSummaryText({row(QStringLiteral("语文"), QStringLiteral("不排在"), QStringLiteral("星期一"))}, 0,
                                   QStringLiteral("科目")),
              QStringLiteral("科目条件1:不排在星期一 的科目:\r\n  语文 \r\n\r\n"))
        << "subject names stay whole";
}

TEST(ConditionSummaryTest, AfterEveryTenthNameANewLine)
{
    QList<QStringList> rows;
    QString names;
    for (int i = 1; i <= 11; ++i) {
        // The number is padded to two digits, so every name has five characters and none is
        // spread.
        const QString name = QStringLiteral("教师%1号").arg(i, 2, 10, QLatin1Char('0'));
        rows << row(name, QStringLiteral("一天不超过"), QStringLiteral("3"));
        names += name + QLatin1Char(' ');
        // The break follows the tenth name at once, and the two spaces indent the eleventh on its
        // new line.
        if (i == 10)
            names += QStringLiteral("\r\n  ");
    }
    // Index 10 is the last row, yet the condition has number 1 because all eleven rows share it.
    EXPECT_EQ(ConditionSummaryText(rows, 10, QStringLiteral("老师")),
              QStringLiteral("老师条件1:一天不超过3节 的老师:\r\n  ") + names + QStringLiteral("\r\n\r\n"));
}

} // namespace
