/*
 * Checks what a left or right click on the master grid sets off in the various states of the
 * program. The left-click cases are a table: one parameterised test puts the state together,
 * clicks once and compares the host calls, the swap marks and two status texts. The other tests
 * cover cancelling a selection, the subject count of a period and the right click. Indices given
 * to gMasterGrid are raw grid rows, while click() and colour() count periods, so period 1 is grid
 * row 2.
 */
#include "SwapFixture.h"

#include "document/LockState.h"
#include "platform/Colour.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString SwapHint = QStringLiteral("提示:绿色格子的课可以与蓝色格子的课对调");
const QString LockedHint = QStringLiteral("提示:课表已经锁定,不能调整");
const QString FixedHint = QStringLiteral("提示:褐绿色背景的为手排课,不能调整");
// Expected in status part 4, whereas the three hints above appear in part 3.
const QString RightClickHint = QStringLiteral("提示:点击鼠标右键打开班级课表");

// One left click on 1班's 语文 (星期一 period 1) in a given state of the program.
struct DispatchCase {
    const char *name;
    // The lock wins over toggle mode: with both set, the table expects the hints but no "fix"
    // call.
    bool locked = false;
    bool toggleMode = false;
    // An open fixed window places on a white cell without hints; on a fixed lesson the click
    // places and shows the hints as well.
    bool fixedWindow = false;
    bool marking = false;
    bool flipped = false;
    // Always painted on grid cell (2, 1), even in the cases that click a header instead.
    ColorRef background = colours::White; // of the clicked cell
    // Row 1 still belongs to the headers and column 0 holds the labels, so the default (2, 1) is
    // the first lesson cell.
    int row = 2;                           // the clicked cell
    int column = 1;
    // What the click did.
    QStringList calls;
    // Stands for two effects checked together: a pending swap row and a coloured swap target.
    bool engineRan = false;
    QString hint; // status part 3
    QString rightClickHint;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const DispatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class DispatchTest : public SwapFixture, public testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, OneClickOneRoad)
{
    const DispatchCase &c = GetParam();
    // Each string is a period and each "|" starts the next column, so 语文 lands in column 1 and 数学
    // in column 4. Those two are the same class on two days, which makes column 4 the swap target
    // checked below.
    setWeek({"语文/甲|||数学/乙||", "", "", ""});
    if (c.locked)
        state.document.gTimetableLocked = true;
    host.toggleMode = c.toggleMode;
    host.fixedWindowOpen = c.fixedWindow;
    state.grid.gNoLessonMarkingMode = c.marking;
    state.grid.gHeaderFlipped = c.flipped;
    state.grid.gMasterGrid.setBackground(2, 1, c.background);

    // The handler takes no cell as an argument; it works from the grid's current cell, which must
    // be set first.
    state.grid.gMasterGrid.setCurrentCell(c.row, c.column);
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler, prompts, host);

    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(!state.grid.gPendingSwapRow.isEmpty(), c.engineRan);
    // Compared as a boolean, so a case without the engine also fails if the target gets coloured.
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 4) == colours::SwapTargetColour, c.engineRan);
    EXPECT_EQ(host.window.status.value(3), c.hint);
    EXPECT_EQ(host.window.status.value(4), c.rightClickHint);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DispatchTest, testing::Values(
    DispatchCase{.name = "normalRoadSelects", .engineRan = true, .hint = SwapHint, .rightClickHint = RightClickHint},
    DispatchCase{.name = "lockedShowsHintsOnly", .locked = true, .hint = LockedHint, .rightClickHint = RightClickHint},
    DispatchCase{.name = "lockedIgnoresToggleMode", .locked = true, .toggleMode = true, .hint = LockedHint,
                 .rightClickHint = RightClickHint},
    DispatchCase{.name = "headerRow", .row = 1},
    DispatchCase{.name = "labelColumn", .column = 0},
    DispatchCase{.name = "toggleFixesWhite", .toggleMode = true, .calls = {"fix"}},
    DispatchCase{.name = "toggleUnfixesOlive", .toggleMode = true, .background = colours::FixedLessonColour,
                 .calls = {"unfix"}},
    DispatchCase{.name = "toggleOtherColourGoesOn", .toggleMode = true, .background = colours::BlockedColour,
                 .engineRan = true, .hint = SwapHint, .rightClickHint = RightClickHint},
    DispatchCase{.name = "fixedLessonKeepsItsHint", .background = colours::FixedLessonColour, .hint = FixedHint,
                 .rightClickHint = RightClickHint},
    DispatchCase{.name = "fixedWindowPlaces", .fixedWindow = true, .calls = {"place"}},
    DispatchCase{.name = "fixedWindowOnFixedLesson", .fixedWindow = true, .background = colours::FixedLessonColour,
                 .calls = {"place"}, .hint = FixedHint, .rightClickHint = RightClickHint},
    DispatchCase{.name = "markingMarks", .marking = true, .calls = {"mark"}},
    DispatchCase{.name = "classRowsLayoutHintsOnly", .flipped = true, .hint = SwapHint, .rightClickHint = RightClickHint}
));
// clang-format on

class GridClicksTest : public SwapFixture {
protected:
    void SetUp() override
    {
        // Period 1 has 语文 in columns 1, 2, 3 and 6 and 数学 in column 4; period 3 has one 不排 cell.
        // Its background is painted at grid row 4, two header rows included.
        setWeek({"语文/甲|语文/丙|语文/丁|数学/乙||语文/戊", "", "不排", ""});
        state.grid.gMasterGrid.setBackground(4, 1, colours::NoLessonColour);
    }
};

TEST_F(GridClicksTest, TheSameCellTwiceCancelsTheSelection)
{
    click(1, 1);
    // Asserted because the checks for white further down would also pass if the first click had
    // selected nothing.
    ASSERT_EQ(colour(1, 4), colours::SwapTargetColour);
    click(1, 1);
    EXPECT_EQ(colour(1, 1), colours::White);
    EXPECT_EQ(colour(1, 4), colours::White);
    // The cancel takes back the selection colours but must leave the colour of a 不排 cell alone.
    EXPECT_EQ(colour(3, 1), colours::NoLessonColour);
    EXPECT_TRUE(state.grid.gLastClickedCell.isEmpty());
    EXPECT_EQ(host.window.status[3], QString());
    EXPECT_EQ(host.window.status[0], QString());
}

TEST_F(GridClicksTest, TheCountStaysInsideTheDayBlock)
{
    click(1, 2);
    // Columns 1 to 3 are the three classes of the first day. The row holds four 语文 lessons, but
    // the one in column 6 belongs to the second day, so the count is 3.
    EXPECT_EQ(host.window.status[0], QStringLiteral("本节课有 3 节语文"));
    click(3, 1); // a "不排" cell counts the closed cells of its period
    EXPECT_EQ(host.window.status[0], QString()) << "the reset clears it; the engine never runs on 不排";
    // Calls the count directly, without a click and its reset, to show that 不排 is counted like a
    // subject.
    state.grid.gMasterGrid.setCurrentCell(4, 1);
    ShowPeriodSubjectCount(state.grid, state.structure, host);
    EXPECT_EQ(host.window.status[0], QStringLiteral("本节课有 1 节不排"));
}

TEST_F(GridClicksTest, TheCountRunsDownTheColumnInClassRowsLayout)
{
    state.grid.gHeaderFlipped = true;
    state.grid.gMasterGrid.setSize(5, 3); // three classes down, two periods across
    state.grid.gMasterGrid.setText(2, 1, QStringLiteral("体育\r\n\r\n甲"));
    state.grid.gMasterGrid.setText(3, 1, QStringLiteral("体育\r\n\r\n乙"));
    state.grid.gMasterGrid.setText(4, 1, QStringLiteral("体育\r\n\r\n丙"));
    // A fourth 体育 in the other period's column. A count over the whole grid would give 4; the
    // expected 3 covers only column 1, and the differing teachers do not matter.
    state.grid.gMasterGrid.setText(2, 2, QStringLiteral("体育\r\n\r\n丁"));
    state.grid.gMasterGrid.setCurrentCell(3, 1);
    ShowPeriodSubjectCount(state.grid, state.structure, host);
    EXPECT_EQ(host.window.status[0], QStringLiteral("本节课有 3 节体育"));
}

TEST_F(GridClicksTest, AnEmptyCellCountsTheFilterSubject)
{
    host.filterOpen = true;
    host.filterSubject = QStringLiteral("语文");
    click(2, 1);
    // Period 2 is empty, so the count is 0, and it is still shown because the filter supplies the
    // subject.
    EXPECT_EQ(host.window.status[0], QStringLiteral("本节课有 0 节语文"));
    EXPECT_EQ(colour(2, 1), colours::SelectedLessonColour);
    EXPECT_TRUE(state.grid.gPendingSwapRow.isEmpty()) << "the filter window keeps the engine away";
}

TEST_F(GridClicksTest, RightClicks)
{
    state.grid.gNoLessonMarkingMode = true;
    OnMasterGridRightClick(state.grid, host, gates, 2, 1);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("填充")});

    state.grid.gNoLessonMarkingMode = false;
    host.fixedWindowOpen = true;
    // The host keeps adding to its calls, so they are cleared between the steps to show what a
    // single click did.
    host.calls.clear();
    OnMasterGridRightClick(state.grid, host, gates, 3, 2);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("人工菜单")}) << "once";
    // The right click itself moves the current cell to the clicked one; the test has not set it.
    EXPECT_EQ(state.grid.gMasterGrid.currentRow(), 3);
    EXPECT_EQ(state.grid.gMasterGrid.currentColumn(), 2);
    host.calls.clear();
    OnMasterGridRightClick(state.grid, host, gates, 1, 2);
    EXPECT_TRUE(host.calls.isEmpty()) << "no menu on a header";

    host.fixedWindowOpen = false;
    state.document.gTimetableLocked = true; // works on a locked timetable too
    OnMasterGridRightClick(state.grid, host, gates, 2, 1);
    // A total of 1 also shows that the earlier right clicks, in marking mode and with the fixed
    // window open, opened no class timetable.
    EXPECT_EQ(host.window.classTimetablesOpened, 1);
}

} // namespace
