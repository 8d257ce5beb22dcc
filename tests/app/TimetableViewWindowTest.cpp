#include "ProgramFixture.h"

#include "document/DocumentLoader.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"
#include "views/TimetableViewWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

class TimetableViewWindowTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        wiring.bindCommands();
        const auto doc = WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
        state.gDocumentPath = doc.path;
        LoadDocument(state, prompts, window);
        ASSERT_FALSE(state.gGradeTable.isEmpty());
    }
    void click(MasterGridView *grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    template <typename T>
    T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// Both menu items open the window for their mode; toolbar entries 16 and 17 follow them.
TEST_F(TimetableViewWindowTest, TheMenuItemsOpenTheClassAndTheTeacherView)
{
    EXPECT_TRUE(window.toolbarEntry(16)->isEnabled());
    EXPECT_TRUE(window.toolbarEntry(17)->isEnabled());
    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = FindTimetableViewWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(wiring.timetableViewOpen());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("班级课表 查看、调整"));
    EXPECT_EQ(view->size(), QSize(961, 638));
    EXPECT_EQ(child<QPushButton>(view, "上一班")->text(), QStringLiteral("上一班"));
    EXPECT_EQ(child<QComboBox>(view, "组合框1")->currentText(), state.masterGrid.text(1, 1));
    window.menuItem(QStringLiteral("课表/打开老师课表"))->trigger();
    view = FindTimetableViewWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    EXPECT_EQ(child<QPushButton>(view, "按钮1")->text(), QStringLiteral("安排代课"));
    EXPECT_FALSE(child<QPushButton>(view, "按钮1")->isEnabled());
    EXPECT_EQ(child<QPushButton>(view, "下一班")->text(), QStringLiteral("后一位"));
    view->close();
    EXPECT_FALSE(wiring.timetableViewOpen());
}

// The chooser, next, the right button and a keyboard move, through the window's controls.
TEST_F(TimetableViewWindowTest, TheControlsChooseNavigateSwitchAndColour)
{
    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = FindTimetableViewWindow();
    ASSERT_NE(view, nullptr);
    auto *chooser = child<QComboBox>(view, "组合框1");
    ASSERT_GE(chooser->count(), 2);
    const QString second = chooser->itemText(1);
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    EXPECT_EQ(state.gViewName, second);
    EXPECT_EQ(child<QLabel>(view, "标签9")->text(), second);
    QTest::mouseClick(child<QPushButton>(view, "上一班"), Qt::LeftButton);
    EXPECT_EQ(chooser->currentText(), chooser->itemText(0));

    MasterGridView *grid = view->grid();
    click(grid, 1, 1);
    const auto lesson = ReadLessonCell(state.viewGrid.text(1, 1));
    ASSERT_TRUE(lesson);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(state.viewGrid.background(1, 2), colours::SelectedLessonColour);
    EXPECT_FALSE(state.gViewSelection.active) << "a keyboard move ends the selection";
    state.viewGrid.setCurrentCell(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(3, 3)).center());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    EXPECT_EQ(state.gViewName, TeacherPartNames(lesson->teacher).value(0, lesson->teacher));
    EXPECT_EQ(child<QPushButton>(view, "上一班")->text(), QStringLiteral("前一位"));
    view->close();
}

// A lesson waiting in the buffer is placed by two clicks; the counts agree in the view, the
// status bar and after a save and a reload.
TEST_F(TimetableViewWindowTest, ABufferedLessonIsPlacedSavedAndReloaded)
{
    // Take a lesson of the first class out of the grid into the buffer.
    int row = 0;
    for (int r = 2; r < state.masterGrid.rowCount() && row == 0; ++r)
        if (ReadLessonCell(state.masterGrid.text(r, 1)))
            row = r;
    ASSERT_GT(row, 0) << "the small school is scheduled";
    const QString lesson = state.masterGrid.text(row, 1);
    const LessonParts parts = *ReadLessonCell(lesson);
    state.masterGrid.setText(row, 1, QString());
    AddUnplacedLesson(state.gUnplacedLessonBuffer, parts.teacher, state.masterGrid.text(1, 1), parts.subject);
    RecountLessons(state);
    const int placed = state.gPlacedLessonCount;
    const int unplaced = state.gUnplacedLessonCount;
    state.masterGrid.setCurrentCell(row, 1);

    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = FindTimetableViewWindow();
    ASSERT_NE(view, nullptr);
    MasterGridView *grid = view->grid();
    const int buffer = state.viewGrid.columnCount() - 1;
    ASSERT_EQ(state.viewGrid.text(1, buffer), lesson);
    EXPECT_EQ(child<QLabel>(view, "标签2")->text(), QStringLiteral("未排 1 节"));
    click(grid, 1, buffer);
    const int viewRow = row - 1 <= state.gMaxDailyPeriods.MorningPeriods ? row - 1 : row;
    ASSERT_EQ(state.viewGrid.background(viewRow, 1), colours::SwapTargetColour);
    click(grid, viewRow, 1);
    EXPECT_EQ(state.masterGrid.text(row, 1), lesson);
    EXPECT_EQ(child<QLabel>(view, "标签2")->text(), QStringLiteral("未排 0 节"));
    EXPECT_EQ(window.statusText(2), QStringLiteral("已排:%1节 未排%2节").arg(placed + 1).arg(unplaced - 1));
    EXPECT_TRUE(state.gDocumentModified);
    view->close();
    EXPECT_EQ(state.masterGrid.background(row, 1), colours::White) << "closing resets the master grid's colours";

    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    LoadDocument(state, prompts, window);
    EXPECT_EQ(state.masterGrid.text(row, 1), lesson);
    EXPECT_TRUE(state.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(state.gPlacedLessonCount, placed + 1);
    EXPECT_EQ(state.gUnplacedLessonCount, unplaced - 1);
}

} // namespace
