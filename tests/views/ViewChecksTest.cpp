/*
 * Checks the verdict a period of a class gets when a waiting lesson is selected: swap target, or
 * blocked with a reason. One parameterised body runs over a table of cases, each joining a fixed
 * week with stored conditions and a single buffered lesson. One click on that lesson produces the
 * verdicts, which are then read from the master grid, the view and the list of blocked reasons. A
 * second test walks the same table to see which kinds of condition it covers, so a change to the
 * cases affects both.
 */
#include "ViewFixture.h"

#include "platform/Colour.h"
#include "support/KindCoverage.h"
#include "views/ViewChecks.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Each case: the conditions stored, the buffered lesson of 1班 that is evaluated, and the
// verdict on one period of 1班 (day, period): a reason, or a swap target when empty.
struct CheckCase {
    const char *name;
    // Conditions are written as the document stores them: who, rule, value and, last, whether the
    // rule is adopted (是 or 否). The empty default stores none.
    const char *subjects = "";
    const char *teachers = "";
    // Subject and teacher around a slash; two teachers are joined by 、 and together form one
    // buffer key.
    const char *lesson = "音乐/戊";
    int day = 1;
    int period = 1;
    const char *reason = "";
    // True when a stored condition refuses the period, false when the teacher already has a lesson
    // in another class at that time.
    bool byCondition = true;
};

// GoogleTest finds this overload through the namespace of the argument and names the case in its
// output; otherwise it would dump the bytes of the struct.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// 1班: 语文 of 甲 on 星期一 period 1, 美术 of 丙 on 星期二 period 3; 2班: 数学 of 戊 on 星期一
// period 2, 英语 of 甲、丁 on 星期二 period 3; 3班: 音乐 of 戊 on 星期二 period 1 and 4.
const QStringList Week = {"语文/甲|||||音乐/戊", "|数学/戊||||", "|||美术/丙|英语/甲、丁|", "|||||音乐/戊"};

class ViewChecksTest : public ViewFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ViewChecksTest, ThePeriodGetsItsVerdict)
{
    const CheckCase &c = GetParam();
    setWeek(Week);
    // The conditions are written before the view opens. This also sets the document path, so open
    // does not replace them with its default document.
    setDocument(QStringLiteral("甲,乙,丙,丁,戊,"), QString::fromUtf8(c.subjects), QString::fromUtf8(c.teachers));
    const QStringList parts = QString::fromUtf8(c.lesson).split(u'/');
    // A single waiting lesson lands in the first buffer cell, which is the one clicked below.
    setBuffer({BufferRecord(parts.at(1), QStringLiteral("1班 ") + parts.at(0) + QStringLiteral(" 1 节"))});
    open(ViewMode::Class, 1);
    clickView(1, Buffer);
    // Turns day and period into both coordinate systems for 1班. Day 2, period 3 is row 4, column 4
    // in the master grid, where each day takes three columns, and row 4, column 2 in the view,
    // where noon pushes periods 3 and 4 down by one.
    const int row = c.period + 1;
    const int column = (c.day - 1) * 3 + 1;
    const int viewRow = c.period <= 2 ? c.period : c.period + 1;
    // The text is tested for being empty, not the pointer for null; an empty reason stands for an
    // open period.
    if (*c.reason == 0) {
        EXPECT_EQ(state.grid.gMasterGrid.background(row, column), colours::SwapTargetColour);
        EXPECT_EQ(viewColour(viewRow, c.day), colours::SwapTargetColour);
        return;
    }
    EXPECT_EQ(state.grid.gMasterGrid.background(row, column), colours::BlockedColour);
    EXPECT_EQ(viewColour(viewRow, c.day), colours::BlockedColour);
    // The entry must match as a whole, with its master grid position and its origin. Other periods
    // may have added entries of their own, so the list is searched rather than compared.
    const BlockedReason expected{row, column, QString::fromUtf8(c.reason), c.byCondition};
    EXPECT_TRUE(state.grid.gBlockedReasonList.contains(expected)) << state.grid.gBlockedReasonList.size();
}

// Fields left out keep the defaults, above all 音乐/戊 as the waiting lesson, and those given must
// follow the order of declaration. Some sums behind the reasons: 戊 already teaches periods 1 and 4
// on day 2, so a limit of 2 closes period 2. Of four periods, "the last 2" are 3 and 4, so period
// 2 is refused, while "the last 1" refuses period 3 too. A teacher's own lesson in 1班 does not
// block its period, because the swap would lift it out.
const CheckCase Cases[] = {
    {.name = "free", .day = 1, .period = 3},
    {.name = "teacher busy", .day = 1, .period = 2, .reason = "因 戊 老师在 2班 星期一第2节 有课", .byCondition = false},
    {.name = "either teacher of a pair is busy", .lesson = "体育/乙、丁", .day = 2, .period = 3,
     .reason = "因 丁 老师在 2班 星期二第3节 有课", .byCondition = false},
    {.name = "own lesson of the teacher stays a target", .lesson = "体育/甲", .day = 1, .period = 1},
    {.name = "subject per day", .subjects = "语文,一天不超过,1,是", .lesson = "语文/丙", .day = 1, .period = 3,
     .reason = "语文 一天不超过1节"},
    {.name = "subject per day, other day free", .subjects = "语文,一天不超过,1,是", .lesson = "语文/丙", .day = 2, .period = 3},
    {.name = "stagger with the partner", .subjects = "语文,同一班一天内错开,音乐,是", .day = 1, .period = 4,
     .reason = "音乐同一班一天内错开语文"},
    {.name = "stagger on a day without the partner", .subjects = "语文,同一班一天内错开,音乐,是", .day = 2, .period = 2},
    {.name = "stagger on a day already holding the subject", .subjects = "语文,同一班一天内错开,音乐,是",
     .lesson = "语文/丙", .day = 1, .period = 3, .reason = "语文同一班一天内错开音乐"},
    {.name = "teacher per day", .teachers = "戊,一天不超过,2,是", .day = 2, .period = 2, .reason = "戊 一天不超过2节"},
    {.name = "teacher per day, the period of the teacher's own lesson here stays open", .teachers = "甲,一天不超过,1,是",
     .lesson = "体育/甲", .day = 1, .period = 1},
    {.name = "teacher per day, the other periods close", .teachers = "甲,一天不超过,1,是", .lesson = "体育/甲", .day = 1,
     .period = 3, .reason = "甲 一天不超过1节"},
    {.name = "subject per day of 0 closes a day with any lesson", .subjects = "体育,一天不超过,0,是", .lesson = "体育/丙",
     .day = 1, .period = 2, .reason = "体育 一天不超过0节"},
    {.name = "subject before", .subjects = "音乐,排在前,2,是", .day = 1, .period = 3, .reason = "音乐课应排在前2节"},
    {.name = "subject after", .subjects = "音乐,排在后,1,是", .day = 1, .period = 3, .reason = "音乐课应排在后1节"},
    {.name = "teacher before", .teachers = "戊,排在前,1,是", .day = 1, .period = 3, .reason = "戊 的课要求排在前1节"},
    {.name = "teacher after", .teachers = "戊,排在后,2,是", .day = 2, .period = 2, .reason = "戊 的课要求排在后2节"},
    {.name = "teacher never period", .teachers = "戊,不排每天第,3,是", .day = 2, .period = 3, .reason = "戊 的课要求不排每天第3节"},
    {.name = "subject half day", .subjects = "音乐,不排在,星期二下午,是", .day = 2, .period = 3, .reason = "音乐课要求不排在星期二下午"},
    {.name = "subject half day, morning free", .subjects = "音乐,不排在,星期二下午,是", .day = 2, .period = 2},
    {.name = "subject whole day", .subjects = "音乐,不排在,星期一,是", .day = 1, .period = 4, .reason = "音乐课要求不排在星期一"},
    {.name = "teacher designated periods", .teachers = "戊,不排在,星期一第3节;星期二第2节;,是", .day = 2, .period = 2,
     .reason = "戊课要求不排在星期一第3节;星期二第2节;"},
    {.name = "rule of either teacher", .teachers = "丁,不排在,星期一上午,是", .lesson = "体育/乙、丁", .day = 1, .period = 2,
     .reason = "乙、丁课要求不排在星期一上午"},
    {.name = "adopt 否 is ignored", .subjects = "音乐,排在前,2,否", .teachers = "戊,不排每天第,3,否", .day = 1, .period = 3},
    {.name = "order: teacher busy before conditions", .subjects = "音乐,排在前,1,是", .day = 1, .period = 2,
     .reason = "因 戊 老师在 2班 星期一第2节 有课", .byCondition = false},
    {.name = "order: the teacher's limit refuses at period 1, before the subject's lesson at period 3",
     .subjects = "美术,一天不超过,1,是", .teachers = "戊,一天不超过,1,是", .lesson = "美术/戊", .day = 2, .period = 2,
     .reason = "戊 一天不超过1节"},
    {.name = "order: the subject's lesson at period 1 refuses before the teacher's limit",
     .subjects = "语文,一天不超过,1,是", .teachers = "戊,一天不超过,1,是", .lesson = "语文/戊", .day = 1, .period = 3,
     .reason = "语文 一天不超过1节"},
    {.name = "order: subject before teacher", .subjects = "音乐,排在前,1,是", .teachers = "戊,不排每天第,3,是", .day = 1,
     .period = 3, .reason = "音乐课应排在前1节"},
};

// Each entry becomes a test of its own, so one wrong verdict does not hide the others.
INSTANTIATE_TEST_SUITE_P(Checks, ViewChecksTest, ::testing::ValuesIn(Cases));

// Every kind of condition has a case that refuses a period, or a reason why the class view
// never looks at it.
TEST(ViewCheckKinds, EveryKindHasACase)
{
    std::set<ConditionKind> covered;
    // Only cases that expect a refusal count, since an open period does not show that a rule can
    // close one. The case with 否 therefore adds nothing.
    for (const CheckCase &c : Cases)
        if (*c.reason != 0)
            AddKindsNamedIn(covered, QString::fromUtf8(c.subjects), QString::fromUtf8(c.teachers));
    const char *notTested = "the class view does not test it";
    const char *noClass = "the class view reads no class condition";
    // These are the kinds without a refusing case, each with its reason. A kind that gains a case
    // in the table should leave this list.
    ExpectEveryKindHasACase(covered, {
        {ConditionKind::SubjectPeriodLimit, notTested},
        {ConditionKind::SubjectConsecutive, notTested},
        {ConditionKind::SubjectNotConsecutive, notTested},
        {ConditionKind::SubjectStaggerPeriod, notTested},
        {ConditionKind::TeacherStagger, notTested},
        {ConditionKind::TeacherConsecutive, notTested},
        {ConditionKind::TeacherTogetherWith, notTested},
        {ConditionKind::ClassDesignated, noClass},
        {ConditionKind::ClassNotAt, noClass},
        {ConditionKind::ClassBefore, noClass},
        {ConditionKind::ClassAfter, noClass},
    });
}

} // namespace
