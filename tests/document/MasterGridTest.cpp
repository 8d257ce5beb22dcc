/*
 * Drives the grid model through its public calls and checks both its contents and the notices it
 * sends. Recorder is the listener in these tests: it stores what it hears, so a test can compare
 * the notices with the edits that caused them. An edit outside a batch is heard at once. Inside
 * nested UpdateBatch scopes cell changes are held back until the outermost one ends, while a
 * change of structure is announced at its first edit and reported as done at the end.
 */
#include "document/MasterGrid.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// Checks the pairing of notices by itself in every test that uses it: the two counters must be
// equal before an announcement and again after the reset. Give it a grid to have the size sampled
// too; without one sizesAnnounced stays empty.
struct Recorder : MasterGridListener {
    explicit Recorder(const MasterGrid *grid = nullptr) : grid(grid) {}
    const MasterGrid *grid;
    int announced = 0;
    int resets = 0;
    QList<QPair<int, int>> sizesAnnounced; // rows, columns when a reset is announced
    QList<QList<int>> changes;
    QList<QPair<int, int>> currents;
    void gridAboutToReset() override
    {
        EXPECT_EQ(announced, resets) << "one announcement per reset, never two in a row";
        ++announced;
        if (grid)
            sizesAnnounced.append({grid->rowCount(), grid->columnCount()});
    }
    void gridReset() override
    {
        ++resets;
        EXPECT_EQ(announced, resets) << "every reset was announced first";
    }
    void cellsChanged(int top, int left, int bottom, int right) override
    {
        changes.append({top, left, bottom, right});
    }
    void currentCellChanged(int row, int column) override { currents.append({row, column}); }
};

TEST(MasterGridTest, ResizeKeepsCellsThatStillFitAndDropsSpansOutside)
{
    MasterGrid grid;
    grid.setSize(3, 4);
    grid.setText(1, 1, QStringLiteral("语文\r\n\r\n张三"));
    grid.setBackground(1, 1, colours::FixedLessonColour);
    grid.setText(2, 3, QStringLiteral("不排"));
    // The arguments are row, column, rows and columns, so this block covers columns 1 to 3. After
    // the cut to columns 0 to 2 it no longer fits and is dropped whole, not shortened. The block
    // of the next line ends at row 1 and survives.
    grid.merge(0, 1, 1, 3);
    grid.merge(0, 0, 2, 1);

    grid.setSize(2, 3);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("语文\r\n\r\n张三"));
    EXPECT_EQ(grid.background(1, 1), colours::FixedLessonColour);
    EXPECT_EQ(grid.spans(), (QList<GridSpan>{{0, 0, 2, 1}}));

    grid.setSize(3, 4);
    EXPECT_EQ(grid.text(2, 3), QString()) << "a removed cell comes back empty";
    EXPECT_EQ(grid.background(2, 3), colours::White);
    // Outside the grid: reads are empty, writes are ignored.
    grid.setText(9, 9, QStringLiteral("x"));
    EXPECT_EQ(grid.text(9, 9), QString());
    EXPECT_EQ(grid.text(-1, 0), QString());
}

TEST(MasterGridTest, MergeReplacesOverlappingBlocksAndUnmergeFindsTheBlockOfAnyCell)
{
    MasterGrid grid;
    grid.setSize(2, 13);
    grid.merge(0, 1, 1, 4);
    grid.merge(0, 5, 1, 4);
    // Covers columns 3 to 5, touching the blocks at 1 to 4 and 5 to 8. Both disappear entirely;
    // their remaining cells do not stay merged.
    grid.merge(0, 3, 1, 3); // overlaps both
    EXPECT_EQ(grid.spans(), (QList<GridSpan>{{0, 3, 1, 3}}));
    EXPECT_EQ(grid.spanAt(0, 4), (GridSpan{0, 3, 1, 3}));
    grid.unmerge(0, 5);
    EXPECT_TRUE(grid.spans().isEmpty());
    grid.merge(0, 1, 1, 1); // a single cell is no block
    EXPECT_TRUE(grid.spans().isEmpty());
}

TEST(MasterGridTest, WidthsHeightsAndCurrentCell)
{
    MasterGrid grid;
    grid.setSize(4, 3);
    EXPECT_EQ(grid.columnWidth(2), MasterGrid::DefaultColumnWidth);
    grid.setColumnWidth(0, 90);
    EXPECT_EQ(grid.columnWidth(0), 90);
    grid.setRowHeight(1, 30);
    grid.setDefaultRowHeight(44);
    EXPECT_EQ(grid.rowHeight(1), 44) << "a new default height replaces single heights";
    grid.setCurrentCell(3, 2);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), 2);
    // The current cell (3, 2) would lie outside, so it moves to the last row and column left, (1,
    // 1).
    grid.setSize(2, 2);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 1);
}

TEST(MasterGridTest, ListenersHearSingleChangesAtOnceAndBatchesOnceAtTheEnd)
{
    MasterGrid grid;
    grid.setSize(9, 20);
    Recorder heard;
    grid.addListener(&heard);
    const quint64 before = grid.revision();

    grid.setText(2, 3, QStringLiteral("数学\r\n\r\n李四"));
    grid.setText(2, 3, QStringLiteral("数学\r\n\r\n李四")); // no change, nothing heard
    EXPECT_EQ(heard.changes, (QList<QList<int>>{{2, 3, 2, 3}}));

    heard.changes.clear();
    {
        MasterGrid::UpdateBatch outer(grid);
        {
            MasterGrid::UpdateBatch inner(grid);
            for (int r = 2; r < 9; ++r)
                for (int c = 5; c < 12; ++c)
                    grid.setTextAndBackground(r, c, QStringLiteral("x"), colours::Olive);
        }
        grid.setBackground(4, 1, colours::Blue);
        EXPECT_TRUE(heard.changes.isEmpty()) << "nothing is heard inside a batch";
    }
    // One rectangle with inclusive bounds encloses all edits: rows 2 to 8 and columns 5 to 11 from
    // the loop, widened to column 1 by the background at (4, 1).
    EXPECT_EQ(heard.changes, (QList<QList<int>>{{2, 1, 8, 11}}));
    EXPECT_EQ(heard.resets, 0);

    {
        MasterGrid::UpdateBatch batch(grid);
        grid.setText(2, 2, QStringLiteral("y"));
        grid.setColumnWidth(3, 120);
        grid.setCurrentCell(5, 5);
    }
    EXPECT_EQ(heard.resets, 1) << "a change of structure makes one reset";
    // The count is still the one from the batch before: the text edit is covered by the reset and
    // not reported as a cell change as well.
    EXPECT_EQ(heard.changes.size(), 1);
    EXPECT_EQ(heard.currents.last(), qMakePair(5, 5));
    EXPECT_GT(grid.revision(), before);

    grid.removeListener(&heard);
    grid.setText(2, 2, QStringLiteral("z"));
    EXPECT_EQ(heard.changes.size(), 1);
}

TEST(MasterGridTest, AChangeOfStructureIsAnnouncedWhileTheGridIsStillAsItWas)
{
    MasterGrid grid;
    grid.setSize(4, 5);
    Recorder heard(&grid);
    grid.addListener(&heard);

    grid.setSize(6, 7);
    {
        MasterGrid::UpdateBatch batch(grid);
        grid.setSize(3, 3);
        grid.merge(0, 0, 2, 1);
        grid.setColumnWidth(1, 120);
        EXPECT_EQ(heard.announced, 2) << "announced at the first change of the batch";
        EXPECT_EQ(heard.resets, 1) << "told as done only when the batch ends";
    }
    grid.merge(2, 2, 1, 1); // no block, nothing to undo: no change
    grid.unmerge(2, 2);
    grid.setColumnWidth(1, 120);
    grid.clear();
    // Each pair is the size before the change: 4 by 5 before the first resize, 6 by 7 at the start
    // of the batch, 3 by 3 before clear(). The three calls ahead of clear() alter nothing and add
    // no pair.
    EXPECT_EQ(heard.sizesAnnounced, (QList<QPair<int, int>>{{4, 5}, {6, 7}, {3, 3}}));
    EXPECT_EQ(heard.resets, 3);
    grid.removeListener(&heard);
}

TEST(MasterGridTest, AssignmentTakesContentButKeepsItsOwnListeners)
{
    MasterGrid shown;
    Recorder heard;
    shown.addListener(&heard);
    MasterGrid other;
    other.setSize(3, 3);
    other.setText(2, 2, QStringLiteral("体育\r\n\r\n王五"));
    other.addListener(&heard);

    MasterGrid copy(other);
    copy.setText(2, 1, QStringLiteral("a"));
    const int resetsBefore = heard.resets;
    const qsizetype changesBefore = heard.changes.size();
    shown = copy;
    EXPECT_EQ(shown.text(2, 2), QStringLiteral("体育\r\n\r\n王五"));
    // The recorder listens to both shown and other, so exactly one more reset means that the
    // assignment is told once, as a change of structure.
    EXPECT_EQ(heard.resets, resetsBefore + 1) << "the shown grid tells its listener";
    EXPECT_EQ(heard.changes.size(), changesBefore) << "a copy does not take listeners";
}

} // namespace
