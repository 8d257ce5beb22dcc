#include "MiniWeek.h"

#include "generator/WeekChecker.h"
#include "scheduler/CompletionStage.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// A small week after the runs, the assignments whose lessons the completion stage may move
// (teacher, class, subject, lessons waiting), and what the stage must leave: every block of
// a "尽量连排" condition that was whole stays whole, and the lessons still waiting.
struct StageCase {
    const char *name;
    QStringList rows; // MiniWeek notation; lessons of no assignment given never move
    QList<StageAssignment> assignments;
    QString subjectConditions{};
    QString teacherConditions{};
    int waiting = 0; // lessons still waiting after the stage
    int classes = 2;
    int days = 1;
    DayShape shape{0, 4, 3, 0};
};

void PrintTo(const StageCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompletionStageTest : public testing::TestWithParam<StageCase> {};

TEST_P(CompletionStageTest, EveryWholeBlockStaysWhole)
{
    const StageCase &c = GetParam();
    MiniWeek week(c.classes, c.days, c.shape, c.rows);
    const RulesLookUp rules = [&](const QString &teacher, const QString &className, const QString &subject) {
        return week.rulesFor(teacher, className, subject, c.subjectConditions, c.teacherConditions, QString());
    };
    std::mt19937_64 random(7);
    CompletionLimits limits;
    limits.budgetNanoseconds = 2'000'000'000;
    limits.maxSteps = 300;
    CompletionFigures figures;
    CompleteWeek(week.grid, c.days, week.shape, week.names, c.assignments, rules, random, limits, &figures);

    const WeekUnderCheck after = WeekOfGrid(week.grid, c.days, c.shape.morning, c.shape.afternoon, c.shape.evening);
    EXPECT_EQ(CheckWeek(after, {c.subjectConditions, c.teacherConditions}).join(u'\n').toStdString(), "");
    EXPECT_EQ(figures.unplacedAfter, c.waiting);
}

// Periods 1 to 7 of one day; 乙 teaches 英语 in 2班 in every period but the one left free for
// the 语文 lesson of 乙 that waits for 1班, so that lesson fits nowhere else.
QStringList Busy乙(const QStringList &classOne, int freePeriod)
{
    QStringList rows;
    for (int p = 1; p <= classOne.size(); ++p)
        rows << classOne[p - 1] + (p == freePeriod ? QStringLiteral("|") : QStringLiteral("|英语/乙"));
    return rows;
}

const StageAssignment Waiting语文{QStringLiteral("乙"), QStringLiteral("1班"), QStringLiteral("语文"), 1};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CompletionStageTest, testing::Values(
    // 甲's day is one block 2..6; taking its middle lesson would leave 2,3 | 5,6, each lesson
    // still next to another. No week keeps the block and places 语文.
    StageCase{.name = "teacherDayStaysOneBlock",
              .rows = Busy乙({"", "数学/甲", "数学/甲", "数学/甲", "数学/甲", "数学/甲", ""}, 4),
              .assignments = {{"甲", "1班", "数学", 0}, Waiting语文},
              .teacherConditions = "甲,尽量连排,一天内,是", .waiting = 1},
    // A morning of five periods in one block; taking period 3 would leave 1,2 | 4,5.
    StageCase{.name = "teacherHalfStaysOneBlock",
              .rows = Busy乙({"数学/甲", "数学/甲", "数学/甲", "数学/甲", "数学/甲", "", ""}, 3),
              .assignments = {{"甲", "1班", "数学", 0}, Waiting语文},
              .teacherConditions = "甲,尽量连排,半天内,是", .waiting = 1, .shape = {0, 5, 2, 0}},
    // 甲 teaches in the afternoon only; a lesson in the morning would spread the day over both
    // halves.
    StageCase{.name = "halfDayOnlyStaysInItsHalf",
              .rows = {"", "", "", "", "数学/甲", "数学/甲", "不排"},
              .assignments = {{"甲", "1班", "数学", 1}},
              .teacherConditions = "甲,尽量连排,只排半天,是", .waiting = 1, .classes = 1},
    // The runs built 1,2,3,4 on 星期一; its first lessons fail their own check against the
    // rest, yet they belong to the run. 语文 fits only in period 2 of 星期一: the run's
    // lessons that would stand apart leave for 星期二 with it (1 | 3,4 never stays).
    StageCase{.name = "subjectRunKeepsItsFirstLessons",
              .rows = {"数学/丙|英语/乙||英语/乙", "数学/丙|||英语/乙", "数学/丙|英语/乙||英语/乙",
                       "数学/丙|英语/乙||英语/乙", "不排|英语/乙||英语/乙", "不排|英语/乙||英语/乙",
                       "不排|英语/乙||英语/乙"},
              .assignments = {{"丙", "1班", "数学", 0}, Waiting语文},
              .subjectConditions = "数学,尽量连排,4,是", .days = 2},
    // The runs built 1,2,3,4; 语文 fits only in period 2: the run moves on as a whole (3..6).
    StageCase{.name = "subjectRunMovesOnWhole",
              .rows = Busy乙({"数学/丙", "数学/丙", "数学/丙", "数学/丙", "", "", ""}, 2),
              .assignments = {{"丙", "1班", "数学", 0}, Waiting语文},
              .subjectConditions = "数学,尽量连排,4,是"},
    // 甲's day is one block 2..6 whose period 4 is a lesson 甲 and 乙 share in 2班. 丁's 语文
    // fits only there; the shared lesson could go on to period 7, but that would leave 甲 with
    // 2,3 | 5,6,7, and 甲's lessons of 1班 never move.
    StageCase{.name = "sharedLessonKeepsFirstTeachersDay",
              .rows = {"|英语/戊", "数学/甲|英语/戊", "数学/甲|英语/戊", "|物理/甲、乙", "数学/甲|英语/戊",
                       "数学/甲|英语/戊", "英语/丁|"},
              .assignments = {{"甲、乙", "2班", "物理", 0}, {"丁", "2班", "语文", 1}},
              .teacherConditions = "甲,尽量连排,一天内,是", .waiting = 1},
    // 乙's morning is one block 1..4 whose period 3 is the shared lesson; moving it on to the
    // afternoon would leave 乙's morning as 1,2 | 4.
    StageCase{.name = "sharedLessonKeepsSecondTeachersHalf",
              .rows = {"数学/乙|英语/戊", "数学/乙|英语/戊", "|物理/甲、乙", "数学/乙|英语/戊", "|英语/戊",
                       "|英语/戊", "英语/丁|"},
              .assignments = {{"甲、乙", "2班", "物理", 0}, {"丁", "2班", "语文", 1}},
              .teacherConditions = "乙,尽量连排,半天内,是", .waiting = 1},
    // 甲's day is 2,3,4 in 1班 and the shared lesson at 5 in 2班; 丁's 语文 fits only at 4 of
    // 1班. The shared lesson standing apart leaves with 甲's 数学; the only whole week has the
    // shared lesson at 4 of 2班 beside 甲's 数学 at 1,2,3 or 5,6,7.
    StageCase{.name = "sharedLessonLeavesWithTheSplitPart",
              .rows = {"|英语/戊|英语/丁", "数学/甲|英语/戊|英语/丁", "数学/甲|英语/戊|英语/丁", "数学/甲||",
                       "|物理/甲、乙|英语/丁", "|英语/戊|英语/丁", "|英语/戊|英语/丁"},
              .assignments = {{"甲", "1班", "数学", 0}, {"甲、乙", "2班", "物理", 0}, {"丁", "1班", "语文", 1}},
              .teacherConditions = "甲,尽量连排,一天内,是", .classes = 3}),
    [](const testing::TestParamInfo<StageCase> &info) { return info.param.name; });
// clang-format on

} // namespace
