/*
 * Plays the clicks that move lessons between days, and between a day and the buffer, in the class
 * view. A first click selects a cell and colours the possible targets; a second click on a target
 * moves or swaps, while blocked, locked, fixed or outdated selections must leave the lessons where
 * they are. Each test starts from the same week and buffer with 1班 open, then compares the master
 * grid, the buffer text and the counts. The selection lives in the shared state between clicks, so
 * their order decides what a click does.
 */
#include "ViewFixture.h"

#include "document/LockState.h"
#include "platform/Colour.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

// 1班: 语文 of 甲 on 星期一 period 1 (view 1,1), 数学 of 乙 on 星期二 period 3 (view 4,2);
// 2班: 英语 of 丁 on 星期一 period 3; 3班: 物理 of 甲 on 星期二 period 1.
const QStringList Week = {"语文/甲|||||物理/甲", "", "|英语/丁||数学/乙||", ""};

class ViewPlacementTest : public ViewFixture {
protected:
    // The buffer is set before opening because opening fills the view from it. Every test thus
    // starts with four lessons placed and three unplaced in the school; 1班 has two of each, with
    // 英语 in buffer rows 1 and 2.
    void SetUp() override
    {
        setWeek(Week);
        setBuffer({BufferRecord(QStringLiteral("丙"), QStringLiteral("1班 英语 2 节,2班 英语 1 节,"))});
        open(ViewMode::Class, 1);
    }
    // Returns the item text stored under exactly this key, so a pair such as 甲、乙 is found only by
    // the whole pair. The marker for a missing record keeps it distinct from a record whose text
    // is empty.
    QString bufferEntry(const char *key) const
    {
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            if (record.Teacher == QString::fromUtf8(key))
                return record.Subject;
        return QStringLiteral("<none>");
    }
};

TEST_F(ViewPlacementTest, ABufferedLessonGoesIntoAFreePeriod)
{
    clickView(1, Buffer);
    EXPECT_EQ(viewColour(1, Buffer), colours::SelectedLessonColour);
    EXPECT_EQ(viewColour(2, 1), colours::SwapTargetColour);
    clickView(2, 1);
    // text takes a period and a master column, unlike gMasterGrid, whose row is one higher.
    EXPECT_EQ(text(2, 1), lessonText("英语", "丙"));
    EXPECT_EQ(bufferEntry("丙"), QStringLiteral("1班 英语 1 节,2班 英语 1 节,"));
    // The scheduler counts the whole school, 4 + 1 and 3 - 1, while the view counts 1班 alone: 2 +
    // 1 placed and 2 - 1 waiting.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 5);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 2);
    EXPECT_EQ(state.view.gViewUnplacedCount, 1);
    EXPECT_EQ(state.view.gViewPlacedCount, 3);
    EXPECT_EQ(host.window.status[2], QStringLiteral("已排:5节 未排2节"));
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(viewColour(2, 1), colours::SelectedLessonColour) << "the moved lesson stays selected";
    expectCountsAgree();
}

TEST_F(ViewPlacementTest, TheLastLessonOfAnItemTakesTheItemAndThenTheRecord)
{
    setBuffer({BufferRecord(QStringLiteral("丙"), QStringLiteral("1班 英语 1 节,"))});
    // setBuffer changes only the scheduler's data; without refilling, the view would still show
    // the two lessons from SetUp.
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    clickView(1, Buffer);
    clickView(2, 2);
    // Day 2 of 1班 is master column (2 - 1) * 3 + 1 = 4.
    EXPECT_EQ(text(2, 4), lessonText("英语", "丙"));
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    expectCountsAgree();
}

TEST_F(ViewPlacementTest, ABufferedLessonSwapsWithAnOccupiedPeriod)
{
    clickView(1, Buffer);
    EXPECT_EQ(viewColour(1, 1), colours::SwapTargetColour);
    clickView(1, 1);
    EXPECT_EQ(text(1, 1), lessonText("英语", "丙"));
    EXPECT_EQ(bufferEntry("丙"), QStringLiteral("1班 英语 1 节,2班 英语 1 节,"));
    // 甲 had no record before, so the displaced lesson opens a new one, written without a trailing
    // comma.
    EXPECT_EQ(bufferEntry("甲"), QStringLiteral("1班 语文 1 节"));
    // One lesson goes in and one comes out, so both totals stay at 4 and 3.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 4);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 3);
    expectCountsAgree();
}

TEST_F(ViewPlacementTest, ADayLessonGoesIntoAnEmptyBufferCell)
{
    state.grid.gMasterGrid.setText(2, 1, lessonText("语文", "甲、乙"));
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    clickView(1, 1);
    // The two 英语 lessons fill rows 1 and 2 and row 3 is noon, so row 4 is the first empty buffer
    // cell.
    clickView(4, Buffer);
    EXPECT_EQ(text(1, 1), QString());
    EXPECT_EQ(bufferEntry("甲、乙"), QStringLiteral("1班 语文 1 节")) << "a pair waits under its pair key";
    EXPECT_EQ(viewText(4, Buffer), lessonText("语文", "甲、乙")) << "appended after the waiting lessons";
    EXPECT_EQ(viewColour(4, Buffer), colours::SelectedLessonColour);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 4);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 3);
    expectCountsAgree();
    // A lesson of a teacher who already waits with another class: the item is appended.
    state.scheduler.gUnplacedLessonBuffer.append(BufferRecord(QStringLiteral("乙"), QStringLiteral("2班 数学 1 节,")));
    // Appending directly bypasses setBuffer, so the total has to be raised by hand for the counts
    // to agree at the end.
    state.scheduler.gUnplacedLessonCount += 1;
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    // The moved lesson was still selected, but the change to the buffer has ended that selection;
    // this click therefore selects 数学 instead of swapping with it.
    clickView(4, 2);
    // Row 5 is still empty, since the new item belongs to 2班 and is not shown for 1班.
    clickView(Noon + 2, Buffer);
    EXPECT_EQ(bufferEntry("乙"), QStringLiteral("2班 数学 1 节,1班 数学 1 节,"));
    expectCountsAgree();
}

TEST_F(ViewPlacementTest, DayLessonsMoveBetweenDaysWithoutTouchingTheBuffer)
{
    clickView(1, 1);
    ASSERT_EQ(viewColour(4, 2), colours::SwapTargetColour);
    // View cell (4, 2) is period 3 on day 2. Both periods are occupied, so the two lessons trade
    // places and no count changes.
    clickView(4, 2);
    EXPECT_EQ(text(1, 1), lessonText("数学", "乙"));
    EXPECT_EQ(text(3, 4), lessonText("语文", "甲"));
    EXPECT_EQ(bufferEntry("丙"), QStringLiteral("1班 英语 2 节,2班 英语 1 节,"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 3);
    EXPECT_EQ(host.window.status[2], QStringLiteral("已排:4节 未排3节"));
    EXPECT_TRUE(state.grid.gChangedClassList.isEmpty()) << "lessons are unplaced: no log";
    expectCountsAgree();
}

TEST_F(ViewPlacementTest, ABlockedPeriodExplainsAndOnlySelects)
{
    // 甲 teaches 物理 in 3班 on day 2, period 1, so this lesson of the same teacher cannot go to that
    // period in 1班.
    state.scheduler.gUnplacedLessonBuffer.append(BufferRecord(QStringLiteral("甲"), QStringLiteral("1班 音乐 1 节")));
    state.scheduler.gUnplacedLessonCount += 1;
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    ASSERT_EQ(viewText(3 - 1, Buffer), lessonText("英语", "丙"));
    ASSERT_EQ(viewText(4, Buffer), lessonText("音乐", "甲"));
    clickView(4, Buffer);
    ASSERT_EQ(viewColour(1, 2), colours::BlockedColour);
    // The stored reason is used as the start of the message and the refusal is added to it. The
    // expectation must be in place before the click that shows it.
    prompts.expectMessage(QStringLiteral("因 甲 老师在 3班 星期二第1节 有课,所以不能调换!"), MessageIcon::Information);
    clickView(1, 2);
    EXPECT_EQ(text(1, 4), QString());
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 4);
    EXPECT_EQ(viewColour(1, 2), colours::SelectedLessonColour) << "the empty period is the new selection";
}

TEST_F(ViewPlacementTest, TheSameCellTwiceCancelsAndAThirdClickSelectsAgain)
{
    clickView(1, Buffer);
    clickView(1, Buffer);
    EXPECT_EQ(viewColour(1, Buffer), colours::White);
    EXPECT_EQ(viewColour(2, 1), colours::White);
    // Cancelling has to clear the master grid as well, where period 2 is row 3, not only the view.
    EXPECT_EQ(state.grid.gMasterGrid.background(3, 1), colours::White);
    EXPECT_TRUE(state.view.gViewLastClickedCell.isEmpty());
    clickView(2, 1);
    EXPECT_EQ(text(2, 1), QString()) << "a cancelled selection moves nothing";
    // Clicks on one cell alternate between selecting and cancelling, so an odd number leaves it
    // selected.
    clickView(1, Buffer);
    clickView(1, Buffer);
    clickView(1, Buffer);
    EXPECT_EQ(viewColour(1, Buffer), colours::SelectedLessonColour);
}

TEST_F(ViewPlacementTest, ALockedTimetableHandlesOnlyTheCancel)
{
    clickView(1, Buffer);
    // The lock is set after the selection, so there is still a selection to cancel; a locked
    // timetable must not leave its colours stuck.
    state.document.gTimetableLocked = true;
    clickView(2, 1);
    EXPECT_EQ(text(2, 1), QString());
    EXPECT_EQ(viewColour(2, 1), colours::SwapTargetColour) << "no new selection either";
    clickView(1, Buffer);
    EXPECT_EQ(viewColour(2, 1), colours::White);
}

TEST_F(ViewPlacementTest, FixedLessonsAndClosedPeriodsNeverMove)
{
    state.grid.gMasterGrid.setBackground(2, 1, colours::FixedLessonColour);
    state.grid.gMasterGrid.setTextAndBackground(3, 1, lessoncell::NoLesson, colours::NoLessonColour);
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    // Tries the fixed lesson and the closed period as the source, first towards an empty buffer
    // cell and then towards 数学. The second pass starts with (4, 2) as the last cell clicked, so
    // the closed period is tried as a destination too.
    for (const int row : {1, 2}) {
        clickView(row, 1);
        clickView(4, Buffer);
        clickView(4, 2);
    }
    EXPECT_EQ(text(1, 1), lessonText("语文", "甲"));
    EXPECT_EQ(text(2, 1), lessoncell::NoLesson);
    EXPECT_EQ(text(3, 4), lessonText("数学", "乙"));
    expectCountsAgree();
}

// Any change of the class shown, the grid or the buffer from outside ends the selection: the
// next click only selects.
TEST_F(ViewPlacementTest, AStaleSelectionOnlySelects)
{
    // Each change runs between selecting 英语 and clicking a period that was free for it. Several
    // end with the same class on screen or touch only 3班, so comparing the visible week would not
    // be enough to notice them.
    const std::function<void()> changes[] = {
        [&] { ChooseViewEntity(state.view, state.grid, state.structure, state.scheduler, QStringLiteral("1班")); },
        [&] {
            StepViewEntity(state.view, state.grid, state.structure, state.scheduler, 1),
                StepViewEntity(state.view, state.grid, state.structure, state.scheduler, -1);
        },
        [&] { state.grid.gMasterGrid.setText(5, 6, lessonText("美术", "戊")); },
        [&] {
            state.scheduler.gUnplacedLessonBuffer.append(
                BufferRecord(QStringLiteral("戊"), QStringLiteral("3班 美术 1 节")));
        },
        [&] { state.view.gViewGrid.setCurrentCell(2, 2), OnViewKeyboardMove(state.view, state.grid, state.structure); },
        [&] { open(ViewMode::Class, 1); },
        [&] {
            state.view.gViewGrid.setCurrentCell(1, 1); // to the teacher's week and back to the class
            SwitchViewForLesson(state.view, state.grid, state.structure, state.scheduler);
            state.view.gViewMode = ViewMode::Class;
            ChooseViewEntity(state.view, state.grid, state.structure, state.scheduler, QStringLiteral("1班"));
        },
        [&] { // the fixed-lesson window open: its light-blue free periods are no targets
            // This second click on the cell cancels the selection made by the loop. 语文 in (1, 1)
            // is selected instead, and must not move into the painted period 2 that the loop
            // clicks next.
            clickView(1, Buffer);
            host.fixedWindowOpen = true;
            state.grid.gMasterGrid.setBackground(3, 1, colours::SwapTargetColour);
            clickView(1, 1);
        },
    };
    for (const auto &change : changes) {
        clickView(1, Buffer);
        change();
        clickView(2, 1);
        EXPECT_EQ(text(2, 1), QString());
        EXPECT_EQ(bufferEntry("丙"), QStringLiteral("1班 英语 2 节,2班 英语 1 节,"));
        EXPECT_EQ(text(1, 1), lessonText("语文", "甲"));
        // The last click may have left a selection of its own; clearing it lets the next change
        // start from a fresh first click. The added 3班 lesson and record stay, but they do not
        // touch what is compared here.
        state.view.gViewLastClickedCell.clear();
        host.fixedWindowOpen = false;
    }
}

TEST_F(ViewPlacementTest, SwapsWithNothingUnplacedAreLoggedOnceEachClickedLessonFirst)
{
    // Changes are logged only while nothing is unplaced, so the buffer is emptied first.
    setBuffer({});
    // The class name stands in the header row above each day, so both columns of the class are
    // renamed, and the view's name with them.
    state.grid.gMasterGrid.setText(1, 1, QStringLiteral("高一(1)班"));
    state.grid.gMasterGrid.setText(1, 4, QStringLiteral("高一(1)班"));
    state.view.gViewName = QStringLiteral("高一(1)班");
    state.grid.gChangedClassList = QStringLiteral("一(1)班,");
    // The list starts with a name that contains 乙. 乙 must still be added, so entries have to be
    // compared whole and not searched for as part of the text.
    state.grid.gChangedTeacherList = QStringLiteral("乙丙,");
    FillClassView(state.view, state.grid, state.structure, state.scheduler);
    clickView(1, 1);
    clickView(4, 2);
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("一(1)班,高一(1)班,"));
    // 乙 comes before 甲 because the lesson in the cell clicked last is logged first.
    EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("乙丙,乙,甲,"));
    // One click is enough, as 语文 stays selected at (4, 2) after the first swap.
    clickView(1, 1); // back again: nobody is added twice
    EXPECT_EQ(text(1, 1), lessonText("语文", "甲"));
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("一(1)班,高一(1)班,"));
    EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("乙丙,乙,甲,"));
}

} // namespace
