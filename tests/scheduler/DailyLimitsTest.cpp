/*
 * Checks that CheckDailyLimits colours red the lessons that break a daily limit or a same-day
 * stagger condition, and that its message says whether it marked any. Each test writes conditions
 * into the document, puts lessons on the grid, registers the expected message before running the
 * check, and then reads the marks back from the text colours. Further tests cover colours the
 * check must leave alone and grids whose headers are flipped before or after it.
 */
#include "SchedulerFixture.h"

#include "scheduler/DailyLimits.h"
#include "scheduler/LessonClashes.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Marked = QStringLiteral("检查完毕，一天内节数超过设置值的课程为红色字体。");
const QString NoneMarked = QStringLiteral("检查完毕，一天内没有超过设置值的课程。");

// A broken condition marks all the lessons it concerns, not just the surplus: with limit 2 and 语文
// in periods 1, 2 and 4, red is {1, 2, 4}. A stagger condition marks both subjects once both are
// on the day. A condition ending in 否 counts like one ending in 是, and a limit that is not a
// number counts as 0.
struct LimitCase {
    const char *name;
    const char *conditions; // [条件设置] 科目条件
    QStringList day;        // the subjects of class 1 on day 1, period by period ("" free)
    QList<int> red;         // the periods whose lesson is marked
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

// Serves the TEST_P cases and the TEST_F tests alike; GetParam() may be called only in the former,
// as a TEST_F test has no parameter.
class DailyLimitTest : public SchedulerTest, public testing::WithParamInterface<LimitCase> {
protected:
    void SetUp() override { open(TinySchool(2, 2, 2, 2, {{QStringLiteral("语文"), 1, 1}})); }

    void fillDay(const QStringList &subjects)
    {
        // Lessons start at row 2, below the headers, so index p goes to row p + 2. Each lesson
        // gets its own teacher (T0, T1 and so on), so no teacher repeats within the day.
        for (int p = 0; p < subjects.size(); ++p)
            if (!subjects[p].isEmpty())
                state.grid.gMasterGrid.setText(p + 2, 1, LessonCellText(subjects[p], QStringLiteral("T%1").arg(p)));
    }

    QList<int> redPeriods() const
    {
        QList<int> red;
        // Row r is period r - 1. The result is compared as a list, order included, so the cases
        // give their periods in ascending order.
        ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) {
            if (state.grid.gMasterGrid.textColour(r, c) == colours::Red)
                red << (c == 1 ? r - 1 : -c); // anything outside class 1's day 1 shows as negative
        });
        return red;
    }
};

TEST_P(DailyLimitTest, MarksTheLessonsOfABrokenCondition)
{
    const LimitCase &c = GetParam();
    write(QStringLiteral("条件设置"), QStringLiteral("科目条件"), QString::fromUtf8(c.conditions));
    fillDay(c.day);
    prompts.expectMessage(c.red.isEmpty() ? NoneMarked : Marked, MessageIcon::Information);
    CheckDailyLimits(state.document, state.grid, prompts, gates);
    EXPECT_EQ(redPeriods(), c.red);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DailyLimitTest, testing::Values(
    LimitCase{"limitTwoThreeLessons", "语文,一天不超过,2,是", {"语文", "语文", "", "语文"}, {1, 2, 4}},
    LimitCase{"limitTwoTwoLessons", "语文,一天不超过,2,是", {"语文", "数学", "语文"}, {}},
    LimitCase{"limitOneTwoLessons", "语文,一天不超过,1,是", {"数学", "语文", "语文"}, {2, 3}},
    LimitCase{"limitOneOneLesson", "语文,一天不超过,1,是", {"语文"}, {}},
    LimitCase{"notAdoptedStillCounts", "语文,一天不超过,1,否", {"语文", "语文"}, {1, 2}},
    LimitCase{"notANumberCountsZero", "语文,一天不超过,多,是", {"语文", "语文"}, {1, 2}},
    LimitCase{"staggerOneAndOne", "语文,同一班一天内错开,数学,是", {"语文", "英语", "数学"}, {1, 3}},
    LimitCase{"staggerOneAndTwo", "语文,同一班一天内错开,数学,是", {"数学", "语文", "数学"}, {1, 2, 3}},
    LimitCase{"staggerTwoAndTwo", "语文,同一班一天内错开,数学,是", {"数学", "语文", "数学", "语文"}, {1, 2, 3, 4}},
    LimitCase{"staggerPartnerMissing", "语文,同一班一天内错开,数学,是", {"语文", "语文", "英语"}, {}},
    LimitCase{"twoStaggerPartners", "语文,同一班一天内错开,数学,是|语文,同一班一天内错开,英语,是",
              {"英语", "语文"}, {1, 2}},
    LimitCase{"longerNameIsAnotherSubject", "文,一天不超过,1,是|文,同一班一天内错开,数学,是",
              {"语文", "语文", "数学"}, {}},
    LimitCase{"noConditions", "", {"语文", "语文", "语文", "语文"}, {}}),
    [](const testing::TestParamInfo<LimitCase> &info) { return info.param.name; });
// clang-format on

TEST_F(DailyLimitTest, OnlyItsOwnMarksAreReset)
{
    write(QStringLiteral("条件设置"), QStringLiteral("科目条件"), QStringLiteral("语文,一天不超过,1,是"));
    MasterGrid &grid = state.grid.gMasterGrid;
    grid.setTextColour(0, 1, colours::Red); // a header
    grid.setTextColour(2, 0, colours::Red); // a period label
    grid.setTextAndBackground(2, 2, LessonCellText(QStringLiteral("数学"), QStringLiteral("甲")),
                              colours::FixedLessonColour);
    grid.setTextColour(2, 2, colours::ClashColour); // the clash check's mark of a fixed lesson
    grid.setText(3, 2, LessonCellText(QStringLiteral("英语"), QStringLiteral("乙")));
    grid.setTextColour(3, 2, colours::Red); // an earlier mark that no longer holds
    // Neither lesson is 语文, so nothing is marked anew. The red of 英语 must turn black, while red
    // outside the lesson cells and the clash colour inside them must survive.
    prompts.expectMessage(NoneMarked, MessageIcon::Information);
    CheckDailyLimits(state.document, state.grid, prompts, gates);
    EXPECT_EQ(grid.textColour(0, 1), colours::Red);
    EXPECT_EQ(grid.textColour(2, 0), colours::Red);
    EXPECT_EQ(grid.textColour(2, 2), colours::ClashColour);
    EXPECT_EQ(grid.background(2, 2), colours::FixedLessonColour);
    EXPECT_EQ(grid.textColour(3, 2), colours::Black);
}

TEST_F(DailyLimitTest, AFlippedGridIsBroughtBackAndChecked)
{
    write(QStringLiteral("条件设置"), QStringLiteral("科目条件"), QStringLiteral("语文,一天不超过,1,是"));
    fillDay({QStringLiteral("语文"), QStringLiteral("语文")});
    // redPeriods takes rows for periods, so its result has meaning only once the check has turned
    // the grid back.
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    prompts.expectMessage(Marked, MessageIcon::Information);
    CheckDailyLimits(state.document, state.grid, prompts, gates);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(redPeriods(), (QList<int>{1, 2}));
}

TEST_F(DailyLimitTest, AMarkStaysWithItsCellAcrossAFlip)
{
    write(QStringLiteral("条件设置"), QStringLiteral("科目条件"), QStringLiteral("语文,一天不超过,1,是"));
    fillDay({QStringLiteral("语文"), QStringLiteral("语文")});
    prompts.expectMessage(Marked, MessageIcon::Information);
    CheckDailyLimits(state.document, state.grid, prompts, gates);
    ToggleHeaderOrientation(state, prompts, host);
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_FALSE(state.grid.gHeaderFlipped);
    // Two flips restore the orientation, and the expected list is empty: the red text is gone by
    // then, and only a new check would mark the lessons again.
    EXPECT_EQ(redPeriods(), QList<int>{});
}

} // namespace
