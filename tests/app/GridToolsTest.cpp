#include "PlacedSchoolFixture.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/LockState.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "shell/MainWindow.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

using namespace kelvor;

namespace {

const QString MarkingItem = QStringLiteral("设置/设置不排的节次");
const QString MarkingHint = QStringLiteral("请在总课表里不排课的位置点击鼠标左键！");
const QString NoLesson = QStringLiteral("不排");

// The tools of the master grid (no-lesson marking, the lesson filter, the paste) through the
// main window and the program's wiring, on a school whose week is placed.
class GridToolsTest : public test::PlacedSchoolFixture {
protected:
    void run(const QString &path) { window.menuItem(path)->trigger(); }
    // The first body cell with the text, in cell order.
    std::pair<int, int> firstCell(const QString &text) const
    {
        for (int r = 2; r < cells().rowCount(); ++r)
            for (int c = 1; c < cells().columnCount(); ++c)
                if (cells().text(r, c) == text)
                    return {r, c};
        return {0, 0};
    }
    bool markingShown() const
    {
        return state.gNoLessonMarkingMode && window.isToolbarPressed(11) && window.menuItem(MarkingItem)->isChecked()
               && grid()->viewport()->cursor().shape() == Qt::ForbiddenCursor;
    }
    bool markingHidden() const
    {
        return !state.gNoLessonMarkingMode && !window.isToolbarPressed(11) && !window.menuItem(MarkingItem)->isChecked()
               && grid()->viewport()->cursor().shape() == Qt::ArrowCursor;
    }
};

TEST_F(GridToolsTest, MarkingStartsInDayColumnsMarksFreeCellsAndEndsWithItsItem)
{
    run(QStringLiteral("显示/表头换向"));
    ASSERT_TRUE(state.gHeaderFlipped);
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    window.toolbarEntry(11)->trigger();
    EXPECT_FALSE(state.gHeaderFlipped);
    EXPECT_FALSE(window.menuItem(QStringLiteral("显示/表头换向"))->isChecked());
    EXPECT_TRUE(markingShown());

    const auto [row, column] = firstCell(QString());
    ASSERT_GT(row, 0);
    click(row, column);
    EXPECT_EQ(cells().text(row, column), NoLesson);
    EXPECT_EQ(cells().background(row, column), colours::NoLessonColour);
    EXPECT_TRUE(state.gDocumentModified);
    const QString lesson = cells().text(2, 1);
    click(2, 1);
    EXPECT_EQ(cells().text(2, 1), lesson);

    // The right button pops up 填充; its items act on the cell clicked last.
    click(row, column, Qt::RightButton);
    EXPECT_TRUE(window.menu(QStringLiteral("填充"))->isVisible());
    window.menu(QStringLiteral("填充"))->hide();
    click(row, column);
    EXPECT_EQ(cells().text(row, column), QString());
    EXPECT_EQ(cells().background(row, column), colours::White);

    run(MarkingItem);
    EXPECT_TRUE(markingHidden());
    click(row, column);
    EXPECT_EQ(cells().text(row, column), QString()) << "no marking once the mode is off";
}

TEST_F(GridToolsTest, ALockRefusesSwitchingOnButNeverSwitchingOff)
{
    state.lockMenuCaption = lockstate::LockedCaption;
    prompts.expectMessage(lockstate::LockedMessage, MessageIcon::Information);
    run(MarkingItem);
    EXPECT_TRUE(markingHidden());

    state.lockMenuCaption = lockstate::UnlockedCaption;
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    window.toolbarEntry(11)->trigger();
    EXPECT_TRUE(markingShown());
    state.lockMenuCaption = lockstate::LockedCaption;
    window.toolbarEntry(11)->trigger();
    EXPECT_TRUE(markingHidden());
}

TEST_F(GridToolsTest, OpeningADocumentEndsMarkingInFull)
{
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    ASSERT_TRUE(markingShown());
    prompts.expectOpenFile(path);
    run(QStringLiteral("文件/打开"));
    EXPECT_TRUE(markingHidden());
}

TEST_F(GridToolsTest, DeletedSettingsOpenTheCellsSoThatASaveKeepsThemOpen)
{
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    const auto [row, column] = firstCell(QString());
    ASSERT_GT(row, 0);
    click(row, column);
    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    const QString slot = QString::number(row) + u',' + QString::number(column);
    ASSERT_TRUE(test::SectionTextOf(path, QStringLiteral("排除设置")).contains(slot));

    // A document that cannot be written keeps everything as it was.
    const QByteArray good = test::readBytes(path);
    test::writeBytes(path, "not a timetable");
    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    prompts.expectMessage(QStringLiteral("不排设置未能删除,课表文件不能写入!"), MessageIcon::Warning);
    run(QStringLiteral("设置/删除/不排节次设置"));
    EXPECT_EQ(cells().text(row, column), NoLesson);
    EXPECT_FALSE(state.gDocumentModified);
    test::writeBytes(path, good);

    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), false, MessageIcon::Information);
    run(QStringLiteral("设置/删除/不排节次设置"));
    EXPECT_EQ(cells().text(row, column), NoLesson);

    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    run(QStringLiteral("设置/删除/不排节次设置"));
    EXPECT_EQ(test::SectionTextOf(path, QStringLiteral("排除设置")), QString());
    EXPECT_EQ(cells().text(row, column), QString());
    EXPECT_EQ(cells().background(row, column), colours::White);
    EXPECT_TRUE(state.gDocumentModified);

    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    AppState reopened;
    reopen(reopened);
    EXPECT_EQ(reopened.masterGrid.text(row, column), QString());
    EXPECT_EQ(reopened.masterGrid.background(row, column), colours::White);
}

} // namespace
