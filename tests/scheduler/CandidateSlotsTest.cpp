/*
 * Checks which cells of a small week are offered for a lesson of one teacher, class and subject,
 * and how a teacher's fixed lessons are tallied. A SlotCase pairs condition texts with the periods
 * they should leave open; the parameterised test builds a MiniWeek from its rows, turns the texts
 * into rules and compares the candidate list, order included, with one made from those periods.
 * Two plain tests follow, for a class that has no column and for lessons that share a period or a
 * cell.
 */
#include "MiniWeek.h"

#include "scheduler/PlacementChecks.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// One empty text per period, so the week starts without lessons. The length of the list counts
// too: with 8 rows 排在后,2 leaves periods 7 and 8, with 7 rows it leaves 6 and 7, although both
// cases use the same shape.
QStringList EmptyRows(int periods)
{
    QStringList rows;
    for (int p = 0; p < periods; ++p)
        rows << QString();
    return rows;
}

struct SlotCase {
    const char *name;
    // Periods must ascend within a day because the comparison depends on order. A day past the end
    // of the list expects no candidate.
    std::vector<std::vector<int>> periods; // the periods offered on each day, day 1 first
    QString subjectConditions;
    QString teacherConditions;
    QString classConditions;
    QStringList rows = EmptyRows(7);
    int days = 5;
    // The second to fourth numbers are morning, afternoon and evening: {0, 4, 2, 1} makes periods
    // 5 and 6 the afternoon and 7 the evening. With that shape 星期一晚上 closes period 7 alone, while
    // 星期一下午 closes 5, 6 and 7.
    DayShape shape{0, 4, 3, 0};
};

// GoogleTest finds this overload by argument lookup and shows the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const SlotCase &c, std::ostream *os)
{
    *os << c.name;
}

class CandidateSlotsTest : public testing::TestWithParam<SlotCase> {};

// Class 1班 of a one-class school, teacher 甲, subject 数学.
TEST_P(CandidateSlotsTest, OfferedPeriods)
{
    const SlotCase &c = GetParam();
    MiniWeek week(1, c.days, c.shape, c.rows);
    // Bounds do not add up across the three texts. With 甲,排在后,2 and 数学,排在前,3 the teacher's bound
    // wins and periods 6 and 7 stay open; applying both would leave nothing.
    const AssignmentRules rules = week.rulesFor(QStringLiteral("甲"), QStringLiteral("1班"), QStringLiteral("数学"),
                                                c.subjectConditions, c.teacherConditions, c.classConditions);
    QStringList expected;
    // A candidate is written row*column. Row 1 holds the class names, so the row is the period
    // plus 1, and with a single class the column is the day: period 3 of day 2 becomes 4*2.
    for (int d = 1; d <= c.days; ++d)
        for (int p : d <= static_cast<int>(c.periods.size()) ? c.periods[d - 1] : std::vector<int>())
            expected << QStringLiteral("%1*%2").arg(p + 1).arg(d);
    EXPECT_EQ(CandidateTexts(BuildCandidateSlots(*week.index, QStringLiteral("1班"), rules, week.shape)), expected);
}

// Fits only weeks of seven rows; the case with 13 rows spells its periods out.
const std::vector<int> All7{1, 2, 3, 4, 5, 6, 7};
const std::vector<int> First3{1, 2, 3};
// A closed day needs this empty entry. Leaving it out would move the later days one place forward.
const std::vector<int> None{};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CandidateSlotsTest, testing::Values(
    SlotCase{.name = "noConditions", .periods = {All7, All7, All7, All7, All7}},
    SlotCase{.name = "subjectNotAfter3", .periods = {First3, First3, First3, First3, First3},
             .subjectConditions = "数学,排在前,3,是"},
    SlotCase{.name = "subjectNotBefore2WithEightRows", .periods = {{7, 8}, {7, 8}, {7, 8}, {7, 8}, {7, 8}},
             .subjectConditions = "数学,排在后,2,是", .rows = EmptyRows(8)},
    SlotCase{.name = "teacherBoundBeforeSubjectBound", .periods = {{6, 7}, {6, 7}, {6, 7}, {6, 7}, {6, 7}},
             .subjectConditions = "数学,排在前,3,是", .teacherConditions = "甲,排在后,2,是"},
    // A no-lesson text closes its periods and leaves the bound in force.
    SlotCase{.name = "noLessonKeepsTheBound", .periods = {First3, None, First3, First3, First3},
             .subjectConditions = "数学,排在前,3,是|数学,不排在,星期二上午,是"},
    SlotCase{.name = "classBoundOtherSubject", .periods = {All7, All7, All7, All7, All7},
             .classConditions = "1班 英语,排在前,2,是"},
    SlotCase{.name = "classBoundAllSubjects", .periods = {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}},
             .classConditions = "1班 所有科目,排在前,2,是"},
    SlotCase{.name = "teacherBoundBeforeClassBound", .periods = {{7}, {7}, {7}, {7}, {7}},
             .teacherConditions = "甲,排在后,1,是", .classConditions = "1班 所有科目,排在前,2,是"},
    SlotCase{.name = "teacherMondayMorning", .periods = {{5, 6, 7}, All7, All7, All7, All7},
             .teacherConditions = "甲,不排在,星期一上午,是"},
    SlotCase{.name = "teacherDesignatedList", .periods = {{1, 3, 4, 5, 6, 7}, All7, {1, 2, 3, 5, 6, 7}, All7, All7},
             .teacherConditions = "甲,不排在,星期一第2节;星期三第4节;,是"},
    SlotCase{.name = "classSinglePeriod",
             .periods = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
             .classConditions = "1班 数学,不排在,星期四第1节,是", .rows = EmptyRows(13), .days = 4},
    SlotCase{.name = "classAllSubjectsWholeDay", .periods = {All7, All7, None, All7, All7},
             .classConditions = "1班 所有科目,不排在,星期三整天,是"},
    SlotCase{.name = "classOtherSubjectNotApplied", .periods = {All7, All7, All7, All7, All7},
             .classConditions = "1班 英语,不排在,星期三,是"},
    SlotCase{.name = "subjectBareDay", .periods = {All7, All7, All7, All7, None},
             .subjectConditions = "数学,不排在,星期五,是"},
    // Every matching text applies, not only the first one of a day.
    SlotCase{.name = "subjectAndTeacherSameDay", .periods = {All7, None, All7, All7, All7},
             .subjectConditions = "数学,不排在,星期二上午,是", .teacherConditions = "甲,不排在,星期二下午,是"},
    SlotCase{.name = "twoSubjectTextsSameDay", .periods = {All7, None, All7, All7, All7},
             .subjectConditions = "数学,不排在,星期二下午,是|数学,不排在,星期二上午,是"},
    SlotCase{.name = "afternoonClosesTheEvening", .periods = {{1, 2, 3, 4}, All7, All7, All7, All7},
             .subjectConditions = "数学,不排在,星期一下午,是", .rows = EmptyRows(7), .shape = {0, 4, 2, 1}},
    SlotCase{.name = "eveningOnly", .periods = {{1, 2, 3, 4, 5, 6}, All7, All7, All7, All7},
             .teacherConditions = "甲,不排在,星期一晚上,是", .shape = {0, 4, 2, 1}},
    SlotCase{.name = "takenCellsNeverOffered", .periods = {{1, 3, 5, 6, 7}},
             .rows = {"", "语文/乙", "", "不排", "", "", ""}, .days = 1},
    SlotCase{.name = "notAfterZeroOffersNothing", .periods = {None, None, None, None, None},
             .subjectConditions = "数学,排在前,0,是"},
    SlotCase{.name = "notBeforeBeyondTheDay", .periods = {All7, All7, All7, All7, All7},
             .subjectConditions = "数学,排在后,9,是"}),
    [](const testing::TestParamInfo<SlotCase> &info) { return info.param.name; });
// clang-format on

TEST(CandidateSlotsTest, ClassWithoutColumnGetsNoCandidate)
{
    MiniWeek week(1, 5, {0, 4, 3, 0}, EmptyRows(7));
    // The week has the single class 1班, so rules exist for 9班 but no column does. The result must
    // be an empty list.
    const AssignmentRules rules = week.rulesFor(QStringLiteral("甲"), QStringLiteral("9班"), QStringLiteral("数学"),
                                                {}, {}, {});
    EXPECT_TRUE(BuildCandidateSlots(*week.index, QStringLiteral("9班"), rules, week.shape).isEmpty());
}

TEST(TeacherWeekTest, FixedLessonsCountOnceInEveryClassAndForBothTeachers)
{
    // Monday: 甲 fixed in period 2 of two classes (a clash) and, with 乙, in period 4.
    MiniWeek week(3, 2, {0, 4, 3, 0}, {"", "|语文/甲|语文/甲", "", "数学/甲、乙||", "", "", ""});
    // 甲 stands in three cells of day 1, twice in period 2 and once in period 4, yet the day counts
    // 2: a clash takes up one period.
    week.startTeacher(QStringLiteral("甲"));
    EXPECT_EQ(week.week.dayCount(1), 2);
    EXPECT_EQ(week.week.dayCount(2), 0);
    EXPECT_TRUE(week.week.busy(1, 2) && week.week.busy(1, 4) && week.week.fixedAt(1, 4));
    EXPECT_FALSE(week.week.busy(1, 3));
    // Starting another teacher replaces the tally. 乙 appears only in the shared cell of period 4,
    // so the count drops to 1 and nothing of 甲's period 2 may remain.
    week.startTeacher(QStringLiteral("乙"));
    EXPECT_EQ(week.week.dayCount(1), 1);
    EXPECT_TRUE(week.week.fixedAt(1, 4));
}

} // namespace
