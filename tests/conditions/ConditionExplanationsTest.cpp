#include "ConditionFixture.h"

#include "conditions/ConditionExplanations.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

struct ExplanationCase {
    const char *kind;
    const char *reference;
    const char *full;    // subject 语文
    const char *general; // no subject yet
};

// Every subject kind, punctuation included: the colon of 说明 and the parentheses around
// 参照值 are ASCII, those of the 包括 phrases full-width.
const ExplanationCase SubjectExplanations[] = {
    {"一节课不超过", "2", "说明:此条件表示每天的每节课里全校的语文总节数不超过2节",
     "说明:设置此条件的科目在每天的每节课里全校的总节数不超过设置的参照值"},
    {"一天不超过", "3", "说明:此条件表示各班语文每天的节数不超过3节",
     "说明:设置此条件的科目在同一个班每天的节数不超过设置的参照值"},
    {"排在前", "4", "说明:此条件表示语文排在第4节之前（包括第4节）",
     "说明:设置此条件的科目排在指定节数(参照值)之前（包括指定的这个节数）"},
    // The last N periods of the day.
    {"排在后", "2", "说明:此条件表示语文排在每天最后的2节之内（包括倒数第2节）",
     "说明:设置此条件的科目排在每天最后的几节(参照值)之内"},
    {"尽量连排", "2", "说明:语文课在一天内同一班尽量连续排课,如果有2节及以上不能中间夹空",
     "说明:设置此条件的科目课在一天内同一班尽量连续排课,如果有2节及以上不能中间夹空"},
    {"不连排", "无", "说明:此条件表示语文在同一个班同一天内不连续排课",
     "说明:设置此条件的科目在同一个班同一天内不连续排课"},
    {"不排在", "星期一上午", "说明:此条件表示语文课不排在星期一上午",
     "说明:设置此条件的科目课不能排在后面参照值设置的时间"},
    {"同一班一天内错开", "数学", "说明:此条件表示语文与数学在不排在同一个班的同一天",
     "说明:设置此条件的科目与另一科目(参照值)在不排在同一个班的同一天"},
    {"同节课内错开", "数学", "说明:此条件表示语文与数学不同时排在的同一天的同一节课",
     "说明:设置此条件的科目与另一科目(参照值)不能同时排在的同一天的同一节课"},
};

TEST(SubjectExplanationTest, FullAndGeneralTextOfEveryKind)
{
    for (const ExplanationCase &c : SubjectExplanations) {
        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(SubjectConditionExplanation(QStringLiteral("语文"), kind, QString::fromUtf8(c.reference)),
                  QString::fromUtf8(c.full))
            << c.kind;
        EXPECT_EQ(SubjectGeneralExplanation(QString(), kind), QString::fromUtf8(c.general)) << c.kind;
    }
    EXPECT_EQ(SubjectGeneralExplanation(QStringLiteral("数学"), QStringLiteral("一天不超过")),
              QStringLiteral("说明:数学在同一个班每天的节数不超过设置的参照值"));
    EXPECT_FALSE(SubjectGeneralExplanation(QStringLiteral("语文"), QStringLiteral("指定排在")).has_value());
    EXPECT_FALSE(SubjectConditionExplanation(QStringLiteral("语文"), QString(), QStringLiteral("2")).has_value());
}

TEST(ConditionSummaryTest, KeysCarryTheUnitOnlyForNumbers)
{
    EXPECT_EQ(ConditionSummaryKey(QStringLiteral("一天不超过"), QStringLiteral("3")), QStringLiteral("一天不超过3节"));
    EXPECT_EQ(ConditionSummaryKey(QStringLiteral("不排在"), QStringLiteral("星期一")), QStringLiteral("不排在星期一"));
    EXPECT_EQ(ConditionSummaryKey(QStringLiteral("尽量连排"), QStringLiteral("一天内")), QStringLiteral("尽量连排一天内"));
    EXPECT_EQ(ConditionSummaryKey(QStringLiteral("不排在"), QStringLiteral("2节")), QStringLiteral("不排在2节"));
    EXPECT_EQ(ConditionSummaryKey(QStringLiteral("不连排"), QStringLiteral("0")), QStringLiteral("不连排0"));
}

TEST(ConditionSummaryTest, NumbersEveryConditionAndNamesThoseOfTheSelectedOne)
{
    const QList<QStringList> teachers = {
        {QStringLiteral("王伟"), QStringLiteral("一天不超过"), QStringLiteral("3")},
        {QStringLiteral("张三丰"), QStringLiteral("排在前"), QStringLiteral("4")},
        {QStringLiteral("李四"), QStringLiteral("一天不超过"), QStringLiteral("3")},
        {QStringLiteral("欧阳明月"), QStringLiteral("一天不超过"), QStringLiteral("3")},
        {QStringLiteral("王伟"), QStringLiteral("尽量连排"), QStringLiteral("一天内")},
        {QStringLiteral("李四"), QStringLiteral("排在前"), QStringLiteral("4")},
    };
    EXPECT_EQ(ConditionSummaryText(teachers, 2, QStringLiteral("老师")),
              QStringLiteral("老师条件1:一天不超过3节 的老师:\r\n  王  伟 李  四 欧阳明月 \r\n\r\n"
                             "老师条件2:排在前4节\r\n"
                             "老师条件3:尽量连排一天内\r\n"));
    EXPECT_EQ(ConditionSummaryText(teachers, 4, QStringLiteral("老师")),
              QStringLiteral("老师条件1:一天不超过3节\r\n"
                             "老师条件2:排在前4节\r\n"
                             "老师条件3:尽量连排一天内 的老师:\r\n  王  伟 \r\n\r\n"));

    // Subject names are never spread.
    const QList<QStringList> subjects = {
        {QStringLiteral("语文"), QStringLiteral("不排在"), QStringLiteral("星期一")},
        {QStringLiteral("数学"), QStringLiteral("不排在"), QStringLiteral("星期一")},
    };
    EXPECT_EQ(ConditionSummaryText(subjects, 1, QStringLiteral("科目")),
              QStringLiteral("科目条件1:不排在星期一 的科目:\r\n  语文 数学 \r\n\r\n"));
    EXPECT_EQ(ConditionSummaryText(subjects, 2, QStringLiteral("科目")), QString());
}

TEST(ConditionSummaryTest, TenNamesALine)
{
    // 25 teachers with the same limit: two-character names alternate with longer ones.
    QList<QStringList> rows;
    QStringList shown;
    for (int i = 0; i < 25; ++i) {
        const QChar tail(0x4E00 + i);
        const QString name = i % 2 == 0 ? QStringLiteral("张") + tail : QStringLiteral("欧阳") + tail;
        shown << (i % 2 == 0 ? QStringLiteral("张  ") + tail : name);
        rows << QStringList{name, QStringLiteral("一天不超过"), QStringLiteral("3")};
    }
    const QStringList lines = ConditionSummaryText(rows, 24, QStringLiteral("老师")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("老师条件1:一天不超过3节 的老师:"));
    EXPECT_EQ(lines[1], QStringLiteral("  ") + shown.mid(0, 10).join(QLatin1Char(' ')) + QLatin1Char(' '));
    EXPECT_EQ(lines[2], QStringLiteral("  ") + shown.mid(10, 10).join(QLatin1Char(' ')) + QLatin1Char(' '));
    EXPECT_EQ(lines[3], QStringLiteral("  ") + shown.mid(20, 5).join(QLatin1Char(' ')) + QLatin1Char(' '));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QString());
}

class RecommendedLimitTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        write(QStringLiteral("兼职科目"), QStringLiteral("兼职"), QStringLiteral("音乐,"));
        setTeacher("王伟", "11|一年级(1)班 语文 4 节,一年级(2)班 数学 5 节,兼职 音乐 2 节,");
        setTeacher("李四", "10|一年级(1)班 语文 10 节,");
        setTeacher("张三", "11|一年级(1)班 语文 11 节,");
        setTeacher("赵六", "9|");
        setTeacher("钱七", "4|一年级(3)班 音乐(兼) 4 节,二年级(1)班 小音乐 3 节,");
    }
    void setTeacher(const char *teacher, const char *record) const
    {
        write(sections::Teachers, QString::fromUtf8(teacher), QString::fromUtf8(record));
    }
    void setDays(const char *days) const { write(school::WorkDaysSection, school::CountKey, QString::fromUtf8(days)); }
    std::optional<int> recommended(const char *teacher) const
    {
        return RecommendedDailyLimit(DocumentSnapshot(school.path, ProgramDocumentPassword()),
                                     QString::fromUtf8(teacher));
    }
    std::optional<int> preset(const char *teacher, int floor = 0) const
    {
        return PresetDailyLimit(DocumentSnapshot(school.path, ProgramDocumentPassword()),
                                QString::fromUtf8(teacher), floor);
    }
};

TEST_F(RecommendedLimitTest, PartTimeLessonsCountOnlyInThePreset)
{
    setDays("5");
    EXPECT_EQ(recommended("王伟"), 2); // 9 over 5
    EXPECT_EQ(preset("王伟"), 3);      // 11 over 5
    EXPECT_EQ(recommended("李四"), 2);
    EXPECT_EQ(preset("李四"), 2);
    EXPECT_EQ(recommended("张三"), 3);
    EXPECT_EQ(recommended("钱七"), 1) << "音乐(兼) is part-time, 小音乐 is not";
    EXPECT_EQ(preset("王伟", 4), 4);
    EXPECT_EQ(preset("王伟", 2), 3);
}

TEST_F(RecommendedLimitTest, NoAssignmentsNoRecommendation)
{
    for (const char *teacher : {"没有的人", ""}) {
        EXPECT_FALSE(recommended(teacher).has_value()) << teacher;
        EXPECT_FALSE(preset(teacher).has_value()) << teacher;
    }
    setTeacher("孙八", "9");
    EXPECT_FALSE(recommended("孙八").has_value());
    EXPECT_FALSE(preset("孙八").has_value());
}

// "9|": a total and no items. The preset divides the total, the recommendation counts no lesson.
TEST_F(RecommendedLimitTest, ATotalWithoutItemsGivesAPresetAndARecommendationOfNone)
{
    setDays("5");
    EXPECT_EQ(preset("赵六"), 2);
    EXPECT_EQ(recommended("赵六"), 0);
    EXPECT_EQ(preset("赵六", 3), 3);
}

TEST_F(RecommendedLimitTest, DaysThatAreNoNumberCountAsFive)
{
    for (const char *days : {"0", "", "五", "-2"}) {
        setDays(days);
        EXPECT_EQ(recommended("张三"), 3) << days;
        EXPECT_EQ(preset("张三"), 3) << days;
    }
    setDays("6");
    EXPECT_EQ(recommended("张三"), 2);
    EXPECT_EQ(recommended("李四"), 2);
    EXPECT_EQ(DailyLimitFor(12, 6), 2);
    EXPECT_EQ(DailyLimitFor(0, 5), 0);
    EXPECT_EQ(DailyLimitFor(7, 0), 2);
}

} // namespace
