/*
 * Checks the lesson clash check and the clearing of placed lessons on small timetables. The
 * parameterised cases turn a MiniWeek into a hand-built state, run the check and collect the cells
 * that carry the clash colour. The fixture tests start from a week that is already placed and
 * follow a cell's text, background and text colour through repeated checks, colour resets,
 * clearing and header flips. All of them register the expected message or question before calling
 * the code, because the dialogs are answered from that script.
 */
#include "MiniWeek.h"
#include "SchedulerFixture.h"

#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LockState.h"
#include "scheduler/LessonClashes.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Clashes = QStringLiteral("已经检查完毕,总课表里红色背景的课程,表示相互冲撞,请手工调整一下。");
const QString NoClashes = QStringLiteral("已经检查完毕,课程没有冲撞。");

struct ClashCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters and digits.
    const char *name;
    QStringList rows;        // see MiniWeek; the classes of every day
    // These are grid coordinates: rows 0 and 1 are headers, so period p stands in row p + 1. In
    // "sixthDay" two classes over six days put day 6 in columns 5 * 2 + 1 = 11 and 12, hence
    // "2,11" and "2,12".
    QStringList marked;      // "row,column" of the cells expected in the clash colour
    int classes = 3;
    int days = 2;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ClashCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClashCheckTest : public testing::TestWithParam<ClashCase> {};

TEST_P(ClashCheckTest, MarksEveryLessonOfATeacherTeachingTwiceInOnePeriod)
{
    const ClashCase &c = GetParam();
    // The leading 0 is a placeholder for the number of periods, which MiniWeek replaces with the
    // number of rows.
    MiniWeek week(c.classes, c.days, {0, 4, 3, 0}, c.rows);
    AppState state;
    state.document.gDocumentPath = QStringLiteral("/学校.QKT");
    state.structure.gDaysPerWeek = c.days;
    state.grid.gMasterGrid = week.grid;
    ScriptedPrompts prompts;
    RecordingHost host;
    StateGates gates{state, prompts, host};
    // An empty `marked` list also selects the other message, so each case checks both the wording
    // and the colours.
    prompts.expectMessage(c.marked.isEmpty() ? NoClashes : Clashes, MessageIcon::Information);
    CheckLessonClashes(state.structure, state.grid, prompts, host, gates);
    QStringList marked;
    // The scan runs row by row, then by column, and the lists are compared in order, so `marked`
    // must be written in that order too.
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int col = 1; col < state.grid.gMasterGrid.columnCount(); ++col)
            if (state.grid.gMasterGrid.background(r, col) == colours::ClashColour)
                marked << QStringLiteral("%1,%2").arg(r).arg(col);
    EXPECT_EQ(marked, c.marked);
    EXPECT_FALSE(host.busy);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ClashCheckTest, testing::Values(
    ClashCase{"sameTeacherTwoClasses", {"", "语文/甲|数学/乙|语文/甲|语文/甲||"}, {"3,1", "3,3"}},
    ClashCase{"firstColouredWhenTheSecondIsMet", {"语文/甲|英语/丙|语文/甲|||"}, {"2,1", "2,3"}},
    ClashCase{"pairThenOneOfThem", {"语文/甲、乙||数学/乙|||"}, {"2,1", "2,3"}},
    ClashCase{"pairThenAnotherPair", {"语文/甲、乙|数学/丙、甲||||"}, {"2,1", "2,2"}},
    ClashCase{"longerNameIsAnotherTeacher", {"语文/甲|数学/甲乙|英语/乙甲|||"}, {}},
    ClashCase{"threeNamesIgnored", {"语文/甲、乙、丙|数学/甲||||"}, {}},
    ClashCase{"differentPeriodsOrDays", {"语文/甲|||数学/甲||", "|语文/甲||||"}, {}},
    ClashCase{"sixthDay", {"||||||||||语文/丁|数学/丁"}, {"2,11", "2,12"}, 2, 6}),
    [](const testing::TestParamInfo<ClashCase> &info) { return info.param.name; });
// clang-format on

class ClashAndClearingTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchoolSpec spec = TinySchool(2, 5, 2, 1, {{QStringLiteral("语文"), 5, 1}, {QStringLiteral("数学"), 4, 1}});
        spec.placeWeek = true;
        spec.fixedEvery = 4;
        // Row 4 is the third and last period, and column 10 is the second class on day 5 (4 * 2 +
        // 2). The clearing tests look for this cell by the same coordinates.
        spec.noLessonCells = {{4, 10}};
        open(spec);
        // The flipped-grid test expects this same dump to be empty after clearing, which would
        // prove nothing if it were empty from the start.
        ASSERT_GT(GridDump(state.grid.gMasterGrid, true).size(), 0);
    }
};

TEST_F(ClashAndClearingTest, AFixedLessonKeepsItsStateThroughAClashMark)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    // Columns 1 and 2 are the two classes of day 1, so giving both cells of row 2 the same teacher
    // makes a clash in period 1. Whatever the placed week held there is overwritten.
    grid.setTextAndBackground(2, 1, LessonCellText(QStringLiteral("语文"), QStringLiteral("赵六")),
                              colours::FixedLessonColour);
    grid.setText(2, 2, LessonCellText(QStringLiteral("数学"), QStringLiteral("赵六")));
    prompts.expectMessage(Clashes, MessageIcon::Information);
    CheckLessonClashes(state.structure, state.grid, prompts, host, gates);
    EXPECT_EQ(grid.background(2, 1), colours::FixedLessonColour);
    // The background already says that the lesson is fixed, so the clash shows in the text colour
    // here, while the ordinary lesson in column 2 takes it as background.
    EXPECT_EQ(grid.textColour(2, 1), colours::ClashColour);
    EXPECT_EQ(grid.background(2, 2), colours::ClashColour);

    grid.setText(2, 2, QString());
    // The message speaks for the whole timetable, so this step also relies on the rest of the
    // placed week being free of clashes.
    prompts.expectMessage(NoClashes, MessageIcon::Information);
    CheckLessonClashes(state.structure, state.grid, prompts, host, gates);
    EXPECT_EQ(grid.background(2, 1), colours::FixedLessonColour);
    EXPECT_EQ(grid.textColour(2, 1), colours::Black);
    EXPECT_EQ(grid.background(2, 2), colours::White);
}

TEST_F(ClashAndClearingTest, AClashMarkOnAFixedLessonGoesWithTheNextColourResetOrClearing)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    // Writes both cells again on each call, so the second half of the test does not depend on what
    // the colour reset left behind. A failing ASSERT_EQ inside leaves only the lambda, not the
    // test.
    const auto markFixedClash = [&] {
        grid.setTextAndBackground(2, 1, LessonCellText(QStringLiteral("语文"), QStringLiteral("赵六")),
                                  colours::FixedLessonColour);
        grid.setText(2, 2, LessonCellText(QStringLiteral("数学"), QStringLiteral("赵六")));
        prompts.expectMessage(Clashes, MessageIcon::Information);
        CheckLessonClashes(state.structure, state.grid, prompts, host, gates);
        ASSERT_EQ(grid.textColour(2, 1), colours::ClashColour);
    };
    markFixedClash();
    ResetGridColours(state.grid.gMasterGrid, host);
    EXPECT_EQ(grid.background(2, 1), colours::FixedLessonColour);
    EXPECT_EQ(grid.textColour(2, 1), colours::Black);
    EXPECT_EQ(grid.background(2, 2), colours::White);

    // A lesson written later into a cleared cell must not look like a clash.
    markFixedClash();
    // The second argument is the scripted answer: true confirms the deletion, false declines it.
    prompts.expectQuestion(QStringLiteral("删除后所排的课不能找回,确定要删除吗?"), true);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    EXPECT_EQ(grid.text(2, 1), QString());
    EXPECT_EQ(grid.textColour(2, 1), colours::Black);
}

TEST_F(ClashAndClearingTest, TheCheckShowsTheDayColumnsLayout)
{
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    prompts.expectMessage(NoClashes, MessageIcon::Information);
    CheckLessonClashes(state.structure, state.grid, prompts, host, gates);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    // Three periods and two header rows make 5. The flipped layout would have 4 rows: two classes
    // and two headers.
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 5);
}

TEST_F(ClashAndClearingTest, ClearingRefusesWhenLockedAndChangesNothingOnNo)
{
    // Both snapshots are compared only after the two calls, so they cover the refusal by the lock
    // as well as the declined question.
    const QString before = DocumentTextOf(doc.path);
    const QString week = dump();
    state.document.gTimetableLocked = true;
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    state.document.gTimetableLocked = false;
    prompts.expectQuestion(QStringLiteral("删除后所排的课不能找回,确定要删除吗?"), false);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    EXPECT_EQ(DocumentTextOf(doc.path), before);
    EXPECT_EQ(dump(), week);
    EXPECT_FALSE(state.document.gDocumentModified);
}

TEST_F(ClashAndClearingTest, ClearingEmptiesTheWeekTheDocumentAndTheMemory)
{
    // One buffered lesson and the two deleted ones below add up to the count of 3. Clearing drops
    // the buffered one and keeps the other two, which gives the 2 expected at the end.
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("王伟"), QStringLiteral("一年级(1)班 语文 1 节"))};
    state.assignments.gDeletedLessons = QStringLiteral("一年级(1)班 音乐 2 节,"); // waiting for a teacher
    state.scheduler.gUnplacedLessonCount = 3;
    state.scheduler.gScheduleRunStore = {ScheduleRunRecord{}};
    state.scheduler.gScheduleRunFixedCounts = {0};
    // The list has to start with entries, or finding it empty after the clearing would show
    // nothing.
    ASSERT_FALSE(state.scheduler.gFixedRemainderList.isEmpty());
    prompts.expectQuestion(QStringLiteral("删除后所排的课不能找回,确定要删除吗?"), true);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    EXPECT_FALSE(DocumentTextOf(doc.path).contains(QStringLiteral("[课程表]")));
    const MasterGrid &grid = state.grid.gMasterGrid;
    for (int r = 2; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c) {
            // The cell closed to lessons is not a placed lesson, so its mark and colour must
            // survive while every other body cell becomes blank and white.
            if (r == 4 && c == 10) {
                EXPECT_EQ(grid.text(r, c), lessoncell::NoLesson);
                EXPECT_EQ(grid.background(r, c), colours::NoLessonColour);
            } else {
                EXPECT_EQ(grid.text(r, c), QString());
                EXPECT_EQ(grid.background(r, c), colours::White);
            }
        }
    EXPECT_EQ(host.status[2], QStringLiteral("已排:0"));
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_TRUE(state.scheduler.gFixedRemainderList.isEmpty());
    EXPECT_TRUE(state.scheduler.gScheduleRunStore.isEmpty());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2); // what waits in 被删除的课 is still to place
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_TRUE(state.document.gDocumentModified);
}

TEST_F(ClashAndClearingTest, ClearingTheFlippedGridShowsTheClearedWeekWhenFlippedBack)
{
    // Clearing runs on the flipped grid and the result is read after flipping back, so lessons
    // kept from the earlier layout would reappear here.
    ToggleHeaderOrientation(state, prompts, host);
    prompts.expectQuestion(QStringLiteral("删除后所排的课不能找回,确定要删除吗?"), true);
    ClearPlacedLessonsPermanently(state.document, state.grid, state.scheduler, state.assignments, prompts, host, gates);
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_FALSE(state.grid.gHeaderFlipped);
    // This is empty although cell (4, 10) still holds its mark, so a cell closed to lessons does
    // not count as content of the dump.
    EXPECT_EQ(dump(), QString());
    EXPECT_EQ(state.grid.gMasterGrid.text(4, 10), lessoncell::NoLesson);
    EXPECT_EQ(GridDump(state.grid.gMasterGrid, true), QString());
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            EXPECT_NE(state.grid.gMasterGrid.background(r, c), colours::FixedLessonColour);
}

} // namespace
