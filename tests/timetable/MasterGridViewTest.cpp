/*
 * Checks that the Qt table view shows a MasterGrid faithfully and keeps in step with it in both
 * directions: changes to the grid reach the view as model signals, and clicks in the view move the
 * grid's current cell. The tests change the grid or the scroll bars and then read the result
 * through the model roles, the spans, the cell rectangles or the painted pixels. Each grid is
 * declared before its view, so it outlives the view that works on it. The last two tests cover
 * wide merged captions and frozen header strips, where the scroll position decides what is seen.
 */
#include "timetable/MasterGridModel.h"
#include "timetable/MasterGridView.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QBrush>
#include <QFont>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// Builds a grid with one example of each property the view must carry over: two merges, an own
// column width, a lesson text, both kinds of colour, a font and a centred cell.
MasterGrid sampleGrid()
{
    MasterGrid grid;
    grid.setSize(5, 9);
    // The arguments are row, column, number of rows and number of columns: this cell spans 2 rows,
    // and the next merge spans 4 columns.
    grid.merge(0, 0, 2, 1);
    grid.merge(0, 1, 1, 4);
    grid.setColumnWidth(0, 90);
    grid.setText(2, 1, QStringLiteral("语文\r\n\r\n王伟"));
    grid.setBackground(2, 1, colours::FixedLessonColour);
    grid.setTextColour(2, 0, colours::Red);
    grid.setFont(2, 1, QStringLiteral("黑体"), 14);
    grid.setCentred(2, 1, true);
    grid.setDefaultRowHeight(40);
    return grid;
}

TEST(MasterGridViewTest, ShowsTheModelWithItsSpansWidthsColoursAndFonts)
{
    MasterGrid grid = sampleGrid();
    MasterGridView view(grid);
    EXPECT_EQ(view.objectName(), QStringLiteral("总课表表格"));
    EXPECT_EQ(view.rowSpan(0, 0), 2);
    EXPECT_EQ(view.columnSpan(0, 1), 4);
    EXPECT_EQ(view.columnWidth(0), 90);
    // Column 5 was given no width, so it must fall back to the default of the grid.
    EXPECT_EQ(view.columnWidth(5), MasterGrid::DefaultColumnWidth);
    EXPECT_EQ(view.rowHeight(3), 40);

    const QAbstractItemModel *model = view.model();
    const QModelIndex lesson = model->index(2, 1);
    // The grid stores line ends as carriage return and line feed, while the view shows plain line
    // feeds. Code that compares the two texts must allow for this.
    EXPECT_EQ(model->data(lesson).toString(), QStringLiteral("语文\n\n王伟"));
    EXPECT_EQ(model->data(lesson, Qt::BackgroundRole).value<QBrush>().color(), QColor(128, 128, 0));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(model->data(lesson, Qt::FontRole).value<QFont>().family(), QStringLiteral("黑体"));
    EXPECT_EQ(model->data(lesson, Qt::FontRole).value<QFont>().pointSize(), 14);
    EXPECT_EQ(model->data(lesson, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

TEST(MasterGridViewTest, FollowsBulkChangesWithOneSignal)
{
    MasterGrid grid = sampleGrid();
    MasterGridView view(grid);
    QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(view.model(), &QAbstractItemModel::modelReset);
    {
        // The batch ends with its block, and its destructor releases the notification. The signal
        // counts are therefore read after the closing brace.
        MasterGrid::UpdateBatch batch(grid);
        for (int r = 2; r < 5; ++r)
            for (int c = 1; c < 9; ++c)
                grid.setTextAndBackground(r, c, QStringLiteral("体育\r\n\r\n李强"), colours::White);
    }
    // 3 rows of 8 columns make 24 changed cells but a single signal. Without the batching a large
    // timetable would repaint cell by cell.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(view.model()->data(view.model()->index(4, 8)).toString(), QStringLiteral("体育\n\n李强"));

    {
        MasterGrid::UpdateBatch batch(grid);
        grid.setSize(7, 12);
        // Names column 2, a covered cell inside the merge that starts in column 1. The whole merge
        // is dissolved, as the span of 1 at column 1 shows below.
        grid.unmerge(0, 2);
        grid.merge(0, 5, 1, 4);
    }
    // Resizing and the two merge changes together give one reset, because rows, columns and spans
    // cannot be reported as a mere change of data.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(view.model()->rowCount(), 7);
    EXPECT_EQ(view.columnSpan(0, 1), 1);
    EXPECT_EQ(view.columnSpan(0, 5), 4);
}

TEST(MasterGridViewTest, AClickMovesTheGridsCurrentCell)
{
    MasterGrid grid = sampleGrid();
    MasterGridView view(grid);
    // Large enough for the clicked cell to be in sight; visualRect gives its place in viewport
    // coordinates.
    view.resize(900, 400);
    view.show();
    QSignalSpy clicked(&view, &MasterGridView::cellClicked);
    const QRect cell = view.visualRect(view.model()->index(3, 2));
    // Sent to the viewport, since that is the child widget of an item view that receives mouse
    // events over the cells.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), 2);
    // The opposite direction: a current cell set in the grid must move the current index of the
    // view.
    grid.setCurrentCell(4, 6);
    EXPECT_EQ(view.currentIndex(), view.model()->index(4, 6));
}

} // namespace

namespace {

// Pixels of text colour (red) in a band of the view's viewport.
int RedPixels(MasterGridView &view, const QRect &band)
{
    // Renders the viewport into an image, so the test sees what is really painted and not just
    // what the model reports.
    const QImage image = view.viewport()->grab().toImage();
    int red = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 for a pixel that passes all three limits. Pure red (255, 0, 0) counts, while
            // white fails on green and black fails on red. The limits leave room for the softened
            // edges of letters.
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return red;
}

TEST(MasterGridViewTest, AMergedCaptionIsDrawnInThePartInSight)
{
    // One day over forty classes: its caption's middle is far out of sight.
    MasterGrid grid;
    grid.setSize(3, 41);
    // The caption spans columns 1 to 40, far wider than the view. Centred in its full span, it
    // would lie outside the visible part.
    grid.merge(0, 1, 1, 40);
    grid.setText(0, 1, QStringLiteral("星期一"));
    grid.setTextColour(0, 1, colours::Red);
    grid.setCentred(0, 1, true);
    grid.setDefaultRowHeight(40);
    MasterGridView view(grid);
    view.resize(500, 200);
    view.show();
    // Covers the visible width of row 0, so the count shows whether the caption is in sight at the
    // current scroll position.
    const QRect captionRow(0, 0, view.viewport()->width(), view.rowHeight(0));
    // A low bound instead of an exact count, because the number of painted pixels depends on the
    // font.
    EXPECT_GT(RedPixels(view, captionRow), 20);

    // Scrolled to the far end, the caption follows into sight.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    EXPECT_GT(RedPixels(view, captionRow), 20);
}

} // namespace

// One frozen row and one frozen column, as in the class and teacher view: scrolled to the far
// corner, the header cells are still found and placed in their strips, and a body cell brought
// into sight stands beside the strips, never under them.
TEST(MasterGridViewTest, AFrozenRowAndColumnStayInPlaceWhileTheBodyScrolls)
{
    MasterGrid grid;
    // One header row and one header column around 7 days of 7 periods. The single lesson sits in
    // the far corner, row 7 and column 7.
    grid.setSize(8, 8);
    const QStringList days = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                              QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                              QStringLiteral("星期日")};
    for (int d = 1; d < 8; ++d)
        grid.setText(0, d, days[d - 1]);
    for (int p = 1; p < 8; ++p)
        grid.setText(p, 0, QStringLiteral("第%1节").arg(p));
    grid.setText(7, 7, QStringLiteral("语文\r\n\r\n王伟"));
    MasterGridView view(grid);
    view.setFrozen(1, 1);
    // Smaller than the 8 by 8 cells in both directions, so both scroll bars get a range; the loop
    // below insists on that before it scrolls.
    view.resize(300, 250);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (QScrollBar *bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
    }
    // Asks which cell lies under a point. A point outside the cells gives an invalid index and so
    // an empty text.
    const auto at = [&](QPoint point) { return view.indexAt(point).data().toString(); };
    const QRect corner = view.visualRect(view.model()->index(7, 7));
    ASSERT_TRUE(view.viewport()->rect().contains(corner));
    EXPECT_EQ(at(corner.center()), QStringLiteral("语文\n\n王伟"));
    // The point 10 pixels from the top lies in the frozen row. It must give the day above the
    // scrolled lesson and not the body cell hidden beneath the strip.
    EXPECT_EQ(at({corner.center().x(), 10}), QStringLiteral("星期日"));
    EXPECT_EQ(at({10, corner.center().y()}), QStringLiteral("第7节"));
    const QRect day = view.visualRect(view.model()->index(0, 7));
    EXPECT_EQ(day.top(), 0);
    // The header has to scroll sideways with the body, or the day names would stand over the wrong
    // columns.
    EXPECT_EQ(day.left(), corner.left());
    const QRect period = view.visualRect(view.model()->index(7, 0));
    EXPECT_EQ(period.left(), 0);
    EXPECT_EQ(period.top(), corner.top());

    // The first body cell, scrolled under the strips, is brought back beside them.
    view.scrollTo(view.model()->index(1, 1));
    const QRect first = view.visualRect(view.model()->index(1, 1));
    // The cell starts exactly where the frozen column ends. At 0 it would count as visible to an
    // ordinary table but be covered by the strip.
    EXPECT_EQ(first.left(), view.columnWidth(0));
    EXPECT_EQ(first.top(), view.rowHeight(0));
    // A header cell moves the body along it only.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    // Row 0 is frozen and in sight already, so just the horizontal bar has to move, and the
    // vertical one keeps its value of 0.
    view.scrollTo(view.model()->index(0, 1));
    EXPECT_EQ(view.visualRect(view.model()->index(0, 1)).left(), view.columnWidth(0));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}
