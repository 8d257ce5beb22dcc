/*
 * Checks how the master grid is switched between normal size and a zoom that fits the whole week
 * into the grid area. ComputeZoomSizes is tested alone as pure arithmetic on pixels and cell
 * counts. The fixture tests then call ToggleMasterGridZoom on a grid of 8 rows and 31 columns and
 * read the result from the grid, the zoom flag and what the host recorded. The toggle has no
 * direction argument, so each call depends on the state the previous one left behind.
 */
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "support/RecordingHost.h"
#include "support/TestHome.h"
#include "timetable/MasterGridZoom.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// The host as the zoom sees it: a grid control of a given size.
class ZoomHost : public test::RecordingHost {
public:
    int gridWidth() const override { return width; }
    int width = 1000;
};

class MasterGridZoomTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        // The toggle needs the grade names in this document, so the file must exist before a test
        // zooms. A failed write ends SetUp, and the test body is then skipped.
        state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(),
                                      QStringLiteral("[班级设置]\r\n年级名称=初一;初二\r\n")));
        // 6 periods and 30 classes a day: 8 rows, 31 columns.
        state.grid.gMasterGrid.setSize(8, 31);
        for (int c = 1; c < 31; ++c)
            state.grid.gMasterGrid.setText(1, c, QStringLiteral("初一(%1)班").arg(c));
        // One cell gets a font of its own, so the tests can tell that zooming changes the size to
        // 12 but keeps the font name, and that restoring sets 17, not the earlier 14.
        state.grid.gMasterGrid.setFont(2, 2, QStringLiteral("宋体"), 14);
        host.width = 1000;
        host.gridAreaHeight = 600;
    }

    AppState state;
    ZoomHost host;
};

} // namespace

TEST(MasterGridZoomSizes, FitTheWeekIntoTheGridArea)
{
    // 61 columns in 1000 pixels: 15 wide, raised to 20; nothing left for column 0.
    const ZoomSizes narrow = ComputeZoomSizes(1000, 600, 9, 61, false);
    EXPECT_EQ(narrow.columnWidth, 20);
    EXPECT_EQ(narrow.column0Width, 42);
    // 31 columns: 956 / 30 = 31, and column 0 takes the rest: 42 + (1000 - 46 - 930).
    const ZoomSizes wide = ComputeZoomSizes(1000, 600, 9, 31, false);
    // The division drops 26 pixels: 956 - 30 * 31. Giving the remainder to column 0 lets the
    // columns fill the width, while in the narrow case 1000 - 46 - 1200 is negative and column 0
    // stays at 42.
    EXPECT_EQ(wide.columnWidth, 31);
    EXPECT_EQ(wide.column0Width, 66);
    // 9 rows 600 high: (600 - 94) / 7 = 72, row 1 takes 600 - 34 - 504.
    EXPECT_EQ(wide.rowHeight, 72);
    EXPECT_EQ(wide.row0Height, 30);
    EXPECT_EQ(wide.row1Height, 62);
    // Classes down: the header rows take 74, row 1 is 40.
    const ZoomSizes flipped = ComputeZoomSizes(1000, 600, 9, 31, true);
    // 526 / 7 gives 75, against 72 with the classes across, because less height is set aside for
    // the header rows.
    EXPECT_EQ(flipped.rowHeight, (600 - 74) / 7);
    EXPECT_EQ(flipped.row1Height, 40);
}

TEST_F(MasterGridZoomTest, ZoomAndRestoreFollowTheCaption)
{
    ToggleMasterGridZoom(state.grid, state.document, host);
    // A reference, so the checks after each later toggle read the live grid.
    const MasterGrid &grid = state.grid.gMasterGrid;
    EXPECT_TRUE(state.grid.gGridZoomed);
    EXPECT_TRUE(IsMasterGridZoomed(state.grid));
    EXPECT_EQ(host.zoomStates, QList<bool>{true});
    EXPECT_EQ(host.pagesShown, QList<int>{1});
    EXPECT_TRUE(host.toolbar.value(24));
    EXPECT_EQ(grid.columnWidth(0), 66);
    EXPECT_EQ(grid.columnWidth(1), 31);
    EXPECT_EQ(grid.columnWidth(30), 31);
    EXPECT_EQ(grid.rowHeight(0), 30);
    // Of the 8 rows 6 are body rows, so 506 / 6 gives 84 each, and row 1 takes the remaining 600 -
    // 34 - 504 = 62.
    EXPECT_EQ(grid.rowHeight(1), 600 - 34 - 84 * 6);
    EXPECT_EQ(grid.rowHeight(2), (600 - 94) / 6);
    EXPECT_EQ(grid.rowHeight(7), 84);
    EXPECT_EQ(grid.cell(2, 2).fontSize, 12);
    EXPECT_EQ(grid.cell(2, 2).fontName, QStringLiteral("宋体"));
    EXPECT_TRUE(grid.cell(0, 0).wrap);
    EXPECT_TRUE(grid.cell(7, 30).wrap);

    ToggleMasterGridZoom(state.grid, state.document, host);
    EXPECT_FALSE(state.grid.gGridZoomed);
    EXPECT_FALSE(host.toolbar.value(24));
    // 85 and 60 apply to every column and row, header cells included; the uneven sizes of the zoom
    // must not survive anywhere.
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.columnWidth(c), 85);
    for (int r = 0; r < grid.rowCount(); ++r)
        EXPECT_EQ(grid.rowHeight(r), 60);
    EXPECT_EQ(grid.cell(2, 2).fontSize, 17);
    EXPECT_EQ(grid.cell(5, 9).fontSize, 17);
    // Text on several lines stays switched on.
    EXPECT_TRUE(grid.cell(2, 2).wrap);

    // Twice more: back at normal size again.
    ToggleMasterGridZoom(state.grid, state.document, host);
    ToggleMasterGridZoom(state.grid, state.document, host);
    EXPECT_FALSE(state.grid.gGridZoomed);
    EXPECT_EQ(grid.columnWidth(0), 85);
    EXPECT_EQ(grid.rowHeight(1), 60);
}

TEST_F(MasterGridZoomTest, TheCornerTextShrinksToKeepItsLinesWhole)
{
    MasterGrid &grid = state.grid.gMasterGrid;
    grid.merge(0, 0, 2, 1);
    grid.setText(0, 0, QStringLiteral(" → 星期\r\n ↘ 课程\r\n↓  节次"));
    // Widths that leave the first column its least width.
    for (const int width : {946, 676}) {
        SCOPED_TRACE(width);
        host.width = width;
        ToggleMasterGridZoom(state.grid, state.document, host);
        const GridCell corner = grid.cell(0, 0);
        EXPECT_LT(corner.fontSize, 12);
        QFont font(corner.fontName);
        font.setPointSize(corner.fontSize);
        // Each line is measured separately in the font the cell ended up with, plus 8 pixels of
        // room, because one line too wide would wrap and break the three-line layout.
        for (const QString &line : corner.text.split(QStringLiteral("\r\n")))
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(line) + 8, grid.columnWidth(0))
                << line.toStdString();
        // Going back to normal size here makes the next width start with a zoom again instead of a
        // restore.
        ToggleMasterGridZoom(state.grid, state.document, host);
        EXPECT_EQ(grid.cell(0, 0).fontSize, 17);
    }
}

TEST_F(MasterGridZoomTest, WithoutGradeNamesNothingHappens)
{
    // The section is there but has no grade name key; the second attempt has no document path at
    // all.
    ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(),
                                  QStringLiteral("[班级设置]\r\n班数=3\r\n")));
    ToggleMasterGridZoom(state.grid, state.document, host);
    state.document.gDocumentPath.clear();
    ToggleMasterGridZoom(state.grid, state.document, host);
    EXPECT_FALSE(state.grid.gGridZoomed);
    // The flag alone would not be enough: two toggles that both worked would also end unzoomed.
    // The empty host lists show that neither call did anything.
    EXPECT_TRUE(host.pagesShown.isEmpty());
    EXPECT_TRUE(host.zoomStates.isEmpty());
    EXPECT_EQ(state.grid.gMasterGrid.columnWidth(1), 85);
}

TEST_F(MasterGridZoomTest, TipNamesTheClassOfTheCurrentColumnWhileZoomed)
{
    state.grid.gMasterGrid.setCurrentCell(3, 7);
    EXPECT_EQ(ZoomedColumnTip(state.grid), QString());
    ToggleMasterGridZoom(state.grid, state.document, host);
    // The tip takes its name from row 1 of the current column, here column 7. Column 0 holds no
    // class and gives an empty tip.
    EXPECT_EQ(ZoomedColumnTip(state.grid), QStringLiteral("所选班级:初一(7)班"));
    state.grid.gMasterGrid.setCurrentCell(3, 0);
    EXPECT_EQ(ZoomedColumnTip(state.grid), QString());
}
