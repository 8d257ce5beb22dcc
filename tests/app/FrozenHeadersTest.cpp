#include "ProgramFixture.h"

#include "document/DocumentLoader.h"
#include "support/Controls.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"
#include "views/TimetableViewWindow.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// The master grid of the 60-class school (six days of seven periods) in the main window,
// scrolled to its far corner: the header rows and the label column stay in place.
class FrozenHeadersTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        wiring.bindCommands();
        state.document.gDocumentPath = WriteSchoolDocument(QStringLiteral("大学校"), LargeSchoolSpec()).path;
        LoadDocument(state, prompts, window);
        ASSERT_EQ(state.grid.gMasterGrid.columnCount(), 361);
        window.show();
        window.setPlacement(WindowPlacement::Normal);
        window.resize(800, 600);
        window.showMasterGridPage();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    MasterGridView *grid() const { return window.findChild<MasterGridView *>(QStringLiteral("总课表表格")); }

    // Zoomed and restored: every row 60 and every column 85 high and wide, more than the
    // grid shows either way.
    void normalSizes()
    {
        window.menuItem(QStringLiteral("显示/缩放总表以全部显示"))->trigger();
        window.menuItem(QStringLiteral("显示/缩放总表以全部显示"))->trigger(); // 总表恢复正常显示
        QCoreApplication::processEvents();
        ASSERT_GT(grid()->verticalScrollBar()->maximum(), 0);
    }

    void scrollToTheEnd()
    {
        QCoreApplication::processEvents();
        ASSERT_GT(grid()->horizontalScrollBar()->maximum(), 0);
        for (QScrollBar *bar : {grid()->horizontalScrollBar(), grid()->verticalScrollBar()})
            bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }

    // The text shown at a point of the grid's viewport, lines joined by "/".
    QString shownAt(QPoint point) const
    {
        return grid()->indexAt(point).data().toString().replace(u'\n', u'/');
    }

    // The centre of a body cell as it is shown, scrolled.
    QPoint bodyCentre(int row, int column) const
    {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }

    // Checks what the frozen strips show beside the body cell at the far corner: the day and
    // the header row above it, the label left of it; and that the panes that paint them lie
    // over those strips and follow the body's scroll.
    void expectHeadersBeside(int row, int column, const QString &day, const QString &header, const QString &label)
    {
        MasterGridView *view = grid();
        const QRect cell = view->visualRect(view->model()->index(row, column));
        const int rows01 = view->rowHeight(0) + view->rowHeight(1);
        ASSERT_TRUE(view->viewport()->rect().contains(cell)) << "the corner cell is in sight";
        ASSERT_GE(cell.top(), rows01) << "below the frozen rows";
        ASSERT_GE(cell.left(), view->columnWidth(0)) << "right of the frozen column";
        EXPECT_EQ(shownAt({cell.center().x(), view->rowHeight(0) / 2}), day);
        EXPECT_EQ(shownAt({cell.center().x(), view->rowHeight(0) + view->rowHeight(1) / 2}), header);
        EXPECT_EQ(shownAt({view->columnWidth(0) / 2, cell.center().y()}), label);

        auto *top = view->findChild<QTableView *>(QStringLiteral("frozenRows"));
        auto *left = view->findChild<QTableView *>(QStringLiteral("frozenColumns"));
        auto *corner = view->findChild<QTableView *>(QStringLiteral("frozenCorner"));
        ASSERT_TRUE(top && left && corner);
        const QRect area = view->viewport()->geometry();
        EXPECT_TRUE(top->isVisible() && left->isVisible() && corner->isVisible());
        EXPECT_EQ(top->geometry(), QRect(area.topLeft(), QSize(area.width(), rows01)));
        EXPECT_EQ(left->geometry(), QRect(area.topLeft(), QSize(view->columnWidth(0), area.height())));
        EXPECT_EQ(corner->geometry(), QRect(area.topLeft(), QSize(view->columnWidth(0), rows01)));
        // The header above the cell and the label beside it are painted right there.
        const QRect above = top->visualRect(top->model()->index(1, column));
        EXPECT_EQ(above.left(), cell.left());
        EXPECT_EQ(above.width(), cell.width());
        EXPECT_EQ(above.top(), view->rowHeight(0));
        const QRect beside = left->visualRect(left->model()->index(row, 0));
        EXPECT_EQ(beside.top(), cell.top());
        EXPECT_EQ(beside.height(), cell.height());
        EXPECT_EQ(beside.left(), 0);
    }
};

TEST_F(FrozenHeadersTest, TheDaysClassesAndPeriodsStayBesideTheScrolledBody)
{
    scrollToTheEnd();
    expectHeadersBeside(8, 360, QStringLiteral("星期六"), QStringLiteral("高三(10)班"), QStringLiteral("第7节"));
    // Nothing in the cells moved: the grid is scrolled, not rebuilt.
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 360), QStringLiteral("高三(10)班"));
    EXPECT_EQ(state.grid.gMasterGrid.text(8, 0), QStringLiteral("第7节"));

    // Zoomed and restored, the strips follow the new sizes.
    normalSizes();
    scrollToTheEnd();
    expectHeadersBeside(8, 360, QStringLiteral("星期六"), QStringLiteral("高三(10)班"), QStringLiteral("第7节"));
}

TEST_F(FrozenHeadersTest, TheFlippedGridKeepsItsDaysPeriodsAndClassesInPlace)
{
    window.menuItem(QStringLiteral("显示/表头换向"))->trigger();
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    ASSERT_EQ(state.grid.gMasterGrid.rowCount(), 62);
    scrollToTheEnd();
    expectHeadersBeside(61, 42, QStringLiteral("星期六"), QStringLiteral("第7节"), QStringLiteral("高三(10)班"));
}

TEST_F(FrozenHeadersTest, ZoomedTheStripsTakeTheZoomedSizes)
{
    window.menuItem(QStringLiteral("显示/缩放总表以全部显示"))->trigger();
    QCoreApplication::processEvents();
    MasterGridView *view = grid();
    auto *top = view->findChild<QTableView *>(QStringLiteral("frozenRows"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(view->rowHeight(0), 30);
    EXPECT_EQ(top->height(), 30 + view->rowHeight(1));
    EXPECT_EQ(top->rowHeight(1), view->rowHeight(1));
    EXPECT_EQ(top->columnWidth(360), view->columnWidth(360));
    const QRect cell = view->visualRect(view->model()->index(8, 360));
    EXPECT_EQ(top->visualRect(top->model()->index(1, 360)).left(), cell.left());
}

// A click on a frozen class header is a click on that header: it makes its column the current
// one, and the right button then opens that class's timetable.
TEST_F(FrozenHeadersTest, AClickOnAFrozenHeaderActsOnThatHeader)
{
    normalSizes();
    scrollToTheEnd();
    MasterGridView *view = grid();
    const QString body = state.grid.gMasterGrid.text(8, 360);
    const QPoint header(bodyCentre(8, 360).x(), view->rowHeight(0) + view->rowHeight(1) / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(state.grid.gMasterGrid.currentRow(), 1);
    EXPECT_EQ(state.grid.gMasterGrid.currentColumn(), 360);
    EXPECT_EQ(state.grid.gMasterGrid.text(8, 360), body);
    EXPECT_GT(view->verticalScrollBar()->value(), 0) << "the body stays where it was scrolled";
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->maximum());

    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, header);
    auto *classView = ShownWindow<TimetableViewWindow>();
    ASSERT_NE(classView, nullptr);
    EXPECT_EQ(classView->findChild<QComboBox *>(QStringLiteral("组合框1"))->currentText(), QStringLiteral("高三(10)班"));
    classView->close();
}

} // namespace
