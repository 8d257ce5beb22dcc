/*
 * Left clicks select a lesson and exchange it with an offered one, a right click opens the class
 * timetable, and key presses start no selection. The first click colours the cells open to a swap,
 * firstOffer finds one by that colour, and the second click goes there. Results are read from the
 * shared AppState, and for the swap also from a reopened document and the settings.
 */
#include "PlacedSchoolFixture.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/LockState.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "shell/MainWindow.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"
#include "timetable/MasterGridView.h"
#include "views/TimetableViewWindow.h"
#include "support/Controls.h"

#include <QTest>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {

// Clicks on the grid 总课表表格 of the main window, with the program's wiring, on a school
// whose week is placed.
class MasterGridClickTest : public test::PlacedSchoolFixture {
protected:
    // The first cell of the column's class that the last evaluation offered, holding another
    // lesson than the selected one.
    std::pair<int, int> firstOffer(int column) const
    {
        // Column 0 holds no lessons and the classes repeat in the same order every day, so one
        // class recurs every `classes` columns. With 16 columns and 5 days there are 3 classes;
        // column 5 starts the search at (5 - 1) % 3 + 1 = 2 and goes on to 5, 8, 11 and 14.
        const int classes = (cells().columnCount() - 1) / EffectiveDaysPerWeek(state.structure);
        for (int c = (column - 1) % classes + 1; c < cells().columnCount(); c += classes)
            for (int r = 2; r < cells().rowCount(); ++r)
                if (cells().background(r, c) == colours::SwapTargetColour && !cells().text(r, c).isEmpty()
                    && cells().text(r, c) != state.grid.gPendingSwapText)
                    return {r, c};
        // The search begins at row 2, so row 0 can only mean that no cell was offered.
        return {0, 0};
    }
};

TEST_F(MasterGridClickTest, AClickSelectsASecondSwapsAndTheSwapSurvivesSaveAndReopen)
{
    click(2, 1);
    EXPECT_EQ(cells().background(2, 1), colours::SelectedLessonColour);
    EXPECT_EQ(window.statusText(3), QStringLiteral("提示:绿色格子的课可以与蓝色格子的课对调"));
    const auto [row, column] = firstOffer(1);
    ASSERT_GT(row, 0);
    const QString first = cells().text(2, 1);
    const QString second = cells().text(row, column);
    click(row, column);
    EXPECT_EQ(cells().text(2, 1), second);
    EXPECT_EQ(cells().text(row, column), first);
    EXPECT_EQ(cells().background(row, column), colours::SelectedLessonColour);
    const QString className = cells().text(1, 1);
    EXPECT_EQ(state.grid.gChangedClassList, className + u',');

    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    // The comparison uses a second state, so the swapped lessons can only come from the saved
    // document.
    AppState reopened;
    reopen(reopened);
    EXPECT_EQ(reopened.grid.gMasterGrid.text(2, 1), second);
    EXPECT_EQ(reopened.grid.gMasterGrid.text(row, column), first);
    EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::ChangedClassesKey), className + u',');
    const QString teachers = ReadSetting(settings::SwapLogSection, settings::ChangedTeachersKey);
    // The section from index 1 is what follows the first blank line of the cell, so "A\r\n\r\nB"
    // gives "B". The comma closes the entry, so a longer name that merely starts the same does not
    // match.
    EXPECT_TRUE(teachers.contains(first.section(QStringLiteral("\r\n\r\n"), 1) + u',')) << teachers.toStdString();
    EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::DocumentNameKey), path);
}

TEST_F(MasterGridClickTest, ALockedTimetableOrSwappingSwitchedOffChangesNothing)
{
    const QString before = cells().text(2, 1);
    state.document.gTimetableLocked = true;
    click(2, 1);
    EXPECT_EQ(window.statusText(3), QStringLiteral("提示:课表已经锁定,不能调整"));
    EXPECT_EQ(cells().background(2, 1), colours::White);

    state.document.gTimetableLocked = false;
    EXPECT_TRUE(WriteSetting(settings::AdjustmentSection, settings::AllowMasterSwapKey, settings::False));
    click(2, 1);
    const auto [row, column] = firstOffer(1);
    // The first click still has to select and offer cells with swapping switched off. Without an
    // offer the next click would go to (0, 0), and the unchanged text would prove nothing.
    ASSERT_GT(row, 0);
    click(row, column);
    EXPECT_EQ(cells().text(2, 1), before);
    EXPECT_FALSE(state.document.gDocumentModified);
}

TEST_F(MasterGridClickTest, ARightClickOpensTheClassTimetable)
{
    click(3, 2, Qt::RightButton);
    EXPECT_TRUE(wiring.timetableViewOpen());
    const auto *view = test::ShownWindow<TimetableViewWindow>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("班级课表 查看、调整"));
    EXPECT_EQ(cells().currentRow(), 0) << "the right click leaves the current cell";
}

TEST_F(MasterGridClickTest, KeyboardMovesStartNothing)
{
    click(2, 1);
    // Emptied after the click, so that a selection started by the keys would show up here again.
    state.grid.gPendingSwapRow.clear();
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_TRUE(state.grid.gPendingSwapRow.isEmpty());
}

} // namespace
