/*
 * Runs the timetable view window inside the whole program: a small school is written to disk and
 * loaded, the window is opened from the main menu, and its own controls are then clicked. What a
 * click did is read back from the shared state (view grid, master grid, lesson buffer, swap log)
 * and from the labels, lists and status bar that show it. Opening comes first in each test,
 * because the view is built from the master grid, the buffer and the log as they stand at that
 * moment. Questions that a command will ask have to be announced to the prompts object before the
 * click that raises them.
 */
#include "ProgramFixture.h"

#include "document/DocumentLoader.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "support/Controls.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"
#include "timetable/swap/GridClicks.h"
#include "views/PlacementStatisticsWindow.h"
#include "views/TimetableViewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Each test gets a freshly loaded school, so lessons and logs changed by one test do not reach the
// next. The helpers find controls by their object names, which are fixed Chinese strings and not
// always the same as the captions.
class TimetableViewWindowTest : public ProgramFixture {
protected:
    // The path must be in gDocumentPath before LoadDocument, which is given only the state and has
    // no path argument. The last assertion is fatal, and a fatal failure in SetUp makes the test
    // framework skip the test body, so no test runs on an empty school.
    void SetUp() override
    {
        wiring.bindCommands();
        const auto doc = WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
        state.document.gDocumentPath = doc.path;
        LoadDocument(state, prompts, window);
        ASSERT_FALSE(state.structure.gGradeTable.isEmpty());
    }
    // visualRect gives viewport coordinates, so the event has to go to the viewport and not to the
    // grid widget itself. A cell that is not laid out has an invalid rectangle and fails here; the
    // assertion leaves only this helper, and the calling test goes on.
    void click(MasterGridView *grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A lesson of the first class taken out of the grid into the buffer: its master grid row.
    int bufferFirstLesson()
    {
        // Zero means "nothing found yet" and also ends the loop. It cannot be a real result,
        // because the scan starts at row 2: row 1 holds the class names, as the call to
        // AddUnplacedLesson below relies on.
        int row = 0;
        for (int r = 2; r < state.grid.gMasterGrid.rowCount() && row == 0; ++r)
            if (ReadLessonCell(state.grid.gMasterGrid.text(r, 1)))
                row = r;
        EXPECT_GT(row, 0) << "the small school is scheduled";
        // The parts are read before the cell is cleared, since the cell text is their only source
        // here.
        const LessonParts parts = *ReadLessonCell(state.grid.gMasterGrid.text(row, 1));
        state.grid.gMasterGrid.setText(row, 1, QString());
        AddUnplacedLesson(state.scheduler.gUnplacedLessonBuffer, parts.teacher, state.grid.gMasterGrid.text(1, 1), parts.subject);
        // The grid and the buffer were edited directly, so the counts are renewed before a window
        // or the status bar reads them.
        RecountLessons(state.scheduler, state.grid, state.assignments);
        return row;
    }
    // Fatal assertions need a void function, so a missing window is reported here and null
    // returned; callers assert on the pointer before using it.
    TimetableViewWindow *openClassView()
    {
        window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
        TimetableViewWindow *view = test::ShownWindow<TimetableViewWindow>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    // Texts come in display order, so comparing with this list also checks the order of the
    // entries.
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // findChild searches the whole tree below the window, so nested controls are found too. A
    // missing control is reported with its name, and null goes back to the caller.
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
    // The fixed-lesson window is opened first so that opening the view has something to close.
    window.menuItem(QStringLiteral("课表/人工排固定课"))->trigger();
    ASSERT_TRUE(wiring.fixedLessonWindowOpen());
    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = test::ShownWindow<TimetableViewWindow>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(wiring.timetableViewOpen());
    // A window released with deleteLater lives until its DeferredDelete event is handled, and no
    // event loop runs between these lines. Sending those events now lets the close finish before
    // it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(wiring.fixedLessonWindowOpen()) << "the fixed-lesson window closes beside the view";
    EXPECT_EQ(view->windowTitle(), QStringLiteral("班级课表 查看、调整"));
    // 961 x 638, wider only as far as the chooser needs to show its longest class label.
    auto *chooser = child<QComboBox>(view, "组合框1");
    EXPECT_EQ(view->height(), 638);
    EXPECT_GE(view->width(), 961);
    EXPECT_LE(chooser->geometry().right(), view->width() - 4);
    // Either the window kept its base width, or it grew just enough. right() is the last pixel
    // inside the chooser, so width - 9 leaves 8 free pixels beside it: in a window 1000 wide the
    // chooser ends at pixel 991, and 992 to 999 are free.
    EXPECT_TRUE(view->width() == 961 || chooser->geometry().right() == view->width() - 9);
    // Longest is meant in characters, not pixels; of several labels with the same length the first
    // is kept.
    QString longest;
    for (int i = 0; i < chooser->count(); ++i)
        longest = chooser->itemText(i).size() > longest.size() ? chooser->itemText(i) : longest;
    EXPECT_GE(chooser->width(), chooser->fontMetrics().horizontalAdvance(longest) + 16) << longest.toStdString();
    EXPECT_EQ(child<QPushButton>(view, "上一班")->text(), QStringLiteral("上一班"));
    EXPECT_EQ(child<QComboBox>(view, "组合框1")->currentText(), state.grid.gMasterGrid.text(1, 1));
    window.menuItem(QStringLiteral("课表/打开老师课表"))->trigger();
    view = test::ShownWindow<TimetableViewWindow>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    // The controls keep their object names in teacher mode while their captions change, so the
    // button found as 下一班 now reads 后一位.
    EXPECT_EQ(child<QPushButton>(view, "按钮1")->text(), QStringLiteral("安排代课"));
    EXPECT_TRUE(child<QPushButton>(view, "按钮1")->isEnabled()) << "安排代课";
    EXPECT_EQ(child<QPushButton>(view, "下一班")->text(), QStringLiteral("后一位"));
    view->close();
    EXPECT_FALSE(wiring.timetableViewOpen());
}

// The chooser, next, the right button and a keyboard move, through the window's controls.
TEST_F(TimetableViewWindowTest, TheControlsChooseNavigateSwitchAndColour)
{
    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = test::ShownWindow<TimetableViewWindow>();
    ASSERT_NE(view, nullptr);
    auto *chooser = child<QComboBox>(view, "组合框1");
    ASSERT_GE(chooser->count(), 2);
    const QString second = chooser->itemText(1);
    // Setting the index from code does not emit activated, which Qt reserves for a choice made by
    // the user. The signal is therefore emitted by hand, or the window would not see a choice.
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    EXPECT_EQ(state.view.gViewName, second);
    EXPECT_EQ(child<QLabel>(view, "标签9")->text(), second);
    QTest::mouseClick(child<QPushButton>(view, "上一班"), Qt::LeftButton);
    EXPECT_EQ(chooser->currentText(), chooser->itemText(0));

    MasterGridView *grid = view->grid();
    click(grid, 1, 1);
    // Read now, because the right click below refills the view grid with a teacher's timetable and
    // this lesson's teacher is needed after that.
    const auto lesson = ReadLessonCell(state.view.gViewGrid.text(1, 1));
    ASSERT_TRUE(lesson);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(state.view.gViewGrid.background(1, 2), colours::SelectedLessonColour);
    EXPECT_FALSE(state.view.gViewSelection.active) << "a keyboard move ends the selection";
    // The cursor returns to (1, 1) while the right click lands on (3, 3). The teacher expected is
    // the one at (1, 1), so the switch follows the current cell and not the cell under the
    // pointer.
    state.view.gViewGrid.setCurrentCell(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(3, 3)).center());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("教师课表 查看、调整"));
    // For a lesson with several teachers the first one is shown; value() falls back to the whole
    // teacher text if the split gives no names.
    EXPECT_EQ(state.view.gViewName, TeacherPartNames(lesson->teacher).value(0, lesson->teacher));
    EXPECT_EQ(child<QPushButton>(view, "上一班")->text(), QStringLiteral("前一位"));
    view->close();
}

// A lesson waiting in the buffer is placed by two clicks; the counts agree in the view, the
// status bar and after a save and a reload.
TEST_F(TimetableViewWindowTest, ABufferedLessonIsPlacedSavedAndReloaded)
{
    // Take a lesson of the first class out of the grid into the buffer.
    int row = 0;
    for (int r = 2; r < state.grid.gMasterGrid.rowCount() && row == 0; ++r)
        if (ReadLessonCell(state.grid.gMasterGrid.text(r, 1)))
            row = r;
    ASSERT_GT(row, 0) << "the small school is scheduled";
    // The full cell text is kept beside its parts, because it is compared later with the buffer
    // cell, the refilled master grid cell and the reloaded document.
    const QString lesson = state.grid.gMasterGrid.text(row, 1);
    const LessonParts parts = *ReadLessonCell(lesson);
    state.grid.gMasterGrid.setText(row, 1, QString());
    AddUnplacedLesson(state.scheduler.gUnplacedLessonBuffer, parts.teacher, state.grid.gMasterGrid.text(1, 1), parts.subject);
    RecountLessons(state.scheduler, state.grid, state.assignments);
    // Both counts are taken with the lesson already in the buffer, so placing it must give exactly
    // one more placed and one fewer unplaced.
    const int placed = state.scheduler.gPlacedLessonCount;
    const int unplaced = state.scheduler.gUnplacedLessonCount;
    state.grid.gMasterGrid.setCurrentCell(row, 1);

    window.menuItem(QStringLiteral("课表/打开班级课表"))->trigger();
    TimetableViewWindow *view = test::ShownWindow<TimetableViewWindow>();
    ASSERT_NE(view, nullptr);
    MasterGridView *grid = view->grid();
    // The last column of the view grid holds the buffer, and its first waiting lesson is in row 1.
    const int buffer = state.view.gViewGrid.columnCount() - 1;
    ASSERT_EQ(state.view.gViewGrid.text(1, buffer), lesson);
    EXPECT_EQ(child<QLabel>(view, "标签2")->text(), QStringLiteral("未排 1 节"));
    click(grid, 1, buffer);
    // The master grid has two heading rows and the view only one, so morning rows move up by one.
    // After the morning the view has one more row, which cancels that shift. With four morning
    // periods, master row 5 becomes view row 4, while master row 6 stays 6 and view row 5 is
    // passed over.
    const int viewRow = row - 1 <= state.structure.gMaxDailyPeriods.MorningPeriods ? row - 1 : row;
    // The first click marks the places open to the lesson. The old place must be among them, or
    // the second click would not test a placement.
    ASSERT_EQ(state.view.gViewGrid.background(viewRow, 1), colours::SwapTargetColour);
    click(grid, viewRow, 1);
    EXPECT_EQ(state.grid.gMasterGrid.text(row, 1), lesson);
    EXPECT_EQ(child<QLabel>(view, "标签2")->text(), QStringLiteral("未排 0 节"));
    EXPECT_EQ(window.statusText(2), QStringLiteral("已排:%1节 未排%2节").arg(placed + 1).arg(unplaced - 1));
    EXPECT_TRUE(state.document.gDocumentModified);
    view->close();
    EXPECT_EQ(state.grid.gMasterGrid.background(row, 1), colours::White) << "closing resets the master grid's colours";

    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    // Loading again replaces the state with what the file holds, so the checks below prove what
    // was saved and not what was still in memory.
    LoadDocument(state, prompts, window);
    EXPECT_EQ(state.grid.gMasterGrid.text(row, 1), lesson);
    EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed + 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, unplaced - 1);
}

// The lists show the SwapLog in memory: whole members in order, with their counts; a move in
// the view and one in the master grid show at once, and the menu's deletion empties them.
TEST_F(TimetableViewWindowTest, TheSwapLogListsFollowTheLogInMemory)
{
    // In the log each member ends with a comma. 甲、乙 contains no comma, so it is one member, shown
    // whole and counted as one.
    state.grid.gChangedClassList = QStringLiteral("一年级(2)班,一年级(1)班,");
    state.grid.gChangedTeacherList = QStringLiteral("甲、乙,");
    TimetableViewWindow *view = openClassView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(items(view->changedClasses()), (QStringList{QStringLiteral("一年级(2)班"), QStringLiteral("一年级(1)班")}));
    EXPECT_EQ(items(view->changedTeachers()), QStringList{QStringLiteral("甲、乙")});
    EXPECT_EQ(child<QLabel>(view, "标签5")->text(), QStringLiteral("共 2 班"));
    EXPECT_EQ(child<QLabel>(view, "标签6")->text(), QStringLiteral("共 1 人"));

    // The menu's deletion (课表名 names another document: the settings file stays).
    EXPECT_TRUE(WriteSetting(settings::SwapLogSection, settings::DocumentNameKey, QStringLiteral("别的.QKT")));
    // The second argument is the answer the prompt will give. It is registered before the menu
    // item is triggered, because the command asks while trigger() is still running.
    prompts.expectQuestion(QStringLiteral("删除调课记录后不能恢复,确定要删除吗?"), true, MessageIcon::Information);
    ASSERT_TRUE(window.menuItem(QStringLiteral("课表/删除调课记录"))->isEnabled());
    window.menuItem(QStringLiteral("课表/删除调课记录"))->trigger();
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(view->changedClasses()->count(), 0);
    EXPECT_EQ(view->changedTeachers()->count(), 0);
    EXPECT_EQ(child<QLabel>(view, "标签5")->text(), QStringLiteral("共 0 班"));
    EXPECT_EQ(child<QLabel>(view, "标签6")->text(), QStringLiteral("共 0 人"));

    // A swap of two lessons in the view.
    ASSERT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    MasterGridView *grid = view->grid();
    click(grid, 1, 1);
    int targetRow = 0, targetColumn = 0;
    // A partner must be marked as a target, hold a lesson (an empty cell would make this a move,
    // not a swap) and differ in text from the first cell, or the exchange could not be seen
    // afterwards. The last column is left out because it is the buffer.
    for (int r = 1; r < state.view.gViewGrid.rowCount() && targetRow == 0; ++r)
        for (int c = 1; c < state.view.gViewGrid.columnCount() - 1 && targetRow == 0; ++c)
            if (state.view.gViewGrid.background(r, c) == colours::SwapTargetColour
                && ReadLessonCell(state.view.gViewGrid.text(r, c)) && state.view.gViewGrid.text(r, c) != state.view.gViewGrid.text(1, 1)) {
                targetRow = r;
                targetColumn = c;
            }
    ASSERT_GT(targetRow, 0) << "the first lesson has a partner to swap with";
    const QString first = state.view.gViewGrid.text(1, 1);
    const QString second = state.view.gViewGrid.text(targetRow, targetColumn);
    click(grid, targetRow, targetColumn);
    ASSERT_EQ(state.view.gViewGrid.text(1, 1), second);
    EXPECT_EQ(items(view->changedClasses()), QStringList{state.view.gViewName});
    // The lesson that arrives at (1, 1) names its teacher first. If both lessons have the same
    // teacher, removeDuplicates leaves one entry, as the log does.
    QStringList teachers{ReadLessonCell(second)->teacher, ReadLessonCell(first)->teacher};
    teachers.removeDuplicates();
    EXPECT_EQ(items(view->changedTeachers()), teachers);
    EXPECT_EQ(child<QLabel>(view, "标签5")->text(), QStringLiteral("共 1 班"));

    // A swap in the master grid of another class (the engine swaps only while the view is
    // not shown); the hidden window's lists follow at once.
    view->hide();
    ASSERT_FALSE(wiring.timetableViewOpen());
    const int other = 2;
    // The engine works from the current cell, so a click is imitated by setting the cursor and
    // calling the handler. The first call picks up the lesson, the second one below carries out
    // the swap.
    state.grid.gMasterGrid.setCurrentCell(2, other);
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler, prompts, wiring);
    int row = 0, column = 0;
    // Column 0 holds no class, and the other columns repeat the classes day by day. With 16
    // columns and 5 days there are (16 - 1) / 5 = 3 classes, so the loop starting at 2 visits 2,
    // 5, 8, 11 and 14: the same class on each day.
    const int classes = (state.grid.gMasterGrid.columnCount() - 1) / EffectiveDaysPerWeek(state.structure);
    for (int c = other; c < state.grid.gMasterGrid.columnCount() && row == 0; c += classes)
        for (int r = 2; r < state.grid.gMasterGrid.rowCount() && row == 0; ++r)
            if (state.grid.gMasterGrid.background(r, c) == colours::SwapTargetColour && ReadLessonCell(state.grid.gMasterGrid.text(r, c))
                && state.grid.gMasterGrid.text(r, c) != state.grid.gPendingSwapText) {
                row = r;
                column = c;
            }
    ASSERT_GT(row, 0);
    state.grid.gMasterGrid.setCurrentCell(row, column);
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler, prompts, wiring);
    // The new class goes behind the one already logged, so the order tells which swap came first.
    EXPECT_EQ(items(view->changedClasses()), (QStringList{state.view.gViewName, state.grid.gMasterGrid.text(1, other)}));
    EXPECT_EQ(items(view->changedTeachers()), SplitNameList(state.grid.gChangedTeacherList));
    EXPECT_EQ(child<QLabel>(view, "标签5")->text(), QStringLiteral("共 2 班"));
    view->close();
}

// 删除记录 in the window: No keeps everything, Yes empties the lists and removes this
// document's keys.
TEST_F(TimetableViewWindowTest, TheDeleteButtonAsksAndEmptiesTheLists)
{
    state.grid.gChangedClassList = QStringLiteral("一年级(1)班,");
    state.grid.gChangedTeacherList = QStringLiteral("甲,");
    // The log is also written to the settings file, so that the test can tell emptying the lists
    // from removing the stored keys.
    ASSERT_TRUE(SaveSwapLog(state.document, state.grid));
    TimetableViewWindow *view = openClassView();
    ASSERT_NE(view, nullptr);
    const QString question = QStringLiteral("删除调课记录后不能恢复,确定要删除吗?");
    prompts.expectQuestion(question, false, MessageIcon::Information);
    QTest::mouseClick(view->deleteLogButton(), Qt::LeftButton);
    EXPECT_EQ(view->changedClasses()->count(), 1);
    EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::ChangedClassesKey), QStringLiteral("一年级(1)班,"));
    prompts.expectQuestion(question, true, MessageIcon::Information);
    QTest::mouseClick(view->deleteLogButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(view->changedClasses()->count(), 0);
    EXPECT_EQ(child<QLabel>(view, "标签6")->text(), QStringLiteral("共 0 人"));
    // The default "-" comes back only when the key does not exist; a key left behind with an empty
    // value would read as empty and fail here.
    EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::ChangedClassesKey, QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::DocumentNameKey), state.document.gDocumentPath);
    view->close();
}

// 打印 offers the page of the view to the printer and leaves the view as it was.
TEST_F(TimetableViewWindowTest, ThePrintButtonOffersThePage)
{
    TimetableViewWindow *view = openClassView();
    ASSERT_NE(view, nullptr);
    // Taken before the click as a separate copy, since the view grid itself is what printing might
    // change.
    const MasterGrid before = state.view.gViewGrid;
    ASSERT_TRUE(view->printButton()->isEnabled());
    QTest::mouseClick(view->printButton(), Qt::LeftButton);
    EXPECT_EQ(printing.offered, QStringList{state.view.gViewName + QStringLiteral("课程表")});
    // Row 0 and column 0 are included, so the headings must come through unchanged as well.
    for (int r = 0; r < before.rowCount(); ++r)
        for (int c = 0; c < before.columnCount(); ++c)
            EXPECT_EQ(state.view.gViewGrid.cell(r, c), before.cell(r, c));
    view->close();
}

// 排课统计 opens 排课情况统计 modally over the class view; a subject waiting in the buffer shows
// its count in red.
TEST_F(TimetableViewWindowTest, TheStatisticsButtonShowsTheCountsOfTheClass)
{
    const int row = bufferFirstLesson();
    ASSERT_GT(row, 0);
    state.grid.gMasterGrid.setCurrentCell(row, 1);
    TimetableViewWindow *view = openClassView();
    ASSERT_NE(view, nullptr);
    const QString className = state.view.gViewName;
    // Read from the buffer column before the statistics open; it picks out the one row that should
    // differ from the others.
    const QString buffered = ReadLessonCell(state.view.gViewGrid.text(1, state.view.gViewGrid.columnCount() - 1))->subject;
    // The results are copied out of the dialog while it is open and checked after it has closed.
    // bufferedRow stays 0 if no row names the subject, which fails the check below.
    QString caption, name;
    QSize size;
    QStringList header;
    int bufferedRow = 0;
    ColorRef red = 0, ordinary = 1;
    // The click further down does not return while the modal window is open, because that window
    // runs its own event loop. The timer is therefore set first and fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto *statistics = qobject_cast<PlacementStatisticsWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(statistics, nullptr);
        caption = statistics->windowTitle();
        name = statistics->objectName();
        size = statistics->size();
        const MasterGrid &table = statistics->table();
        for (int c = 0; c < table.columnCount(); ++c)
            header << table.text(0, c);
        for (int r = 1; r < table.rowCount(); ++r) {
            if (table.text(r, 0) == buffered) {
                bufferedRow = r;
                red = table.textColour(r, 3);
                EXPECT_EQ(table.text(r, 3), QStringLiteral("1"));
                // Total is placed plus waiting, and exactly one lesson waits: with a total of 6, 5
                // are placed and 1 is in the buffer.
                EXPECT_EQ(table.text(r, 2).toInt() + 1, table.text(r, 1).toInt());
            } else {
                ordinary = table.textColour(r, 3);
                EXPECT_EQ(table.text(r, 3), QStringLiteral("0"));
            }
        }
        EXPECT_NE(statistics->findChild<MasterGridView *>(QStringLiteral("高级表格1")), nullptr);
        // Ends the modal loop; without it the mouse click below would never return.
        statistics->close();
    });
    QTest::mouseClick(view->sideButton(), Qt::LeftButton);
    EXPECT_EQ(caption, className + QStringLiteral("排课情况统计"));
    EXPECT_EQ(name, QStringLiteral("排课情况统计"));
    EXPECT_EQ(size, QSize(368, 274));
    EXPECT_EQ(header, (QStringList{QStringLiteral("科目"), QStringLiteral("总节数"), QStringLiteral("已经排节数"),
                                   QStringLiteral("缓冲区节数")}));
    EXPECT_GT(bufferedRow, 0);
    EXPECT_EQ(red, colours::Red);
    EXPECT_EQ(ordinary, colours::Black);
    view->close();
}

} // namespace
