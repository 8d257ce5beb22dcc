/*
 * Drives the master grid's tools as a user would, through menu paths, toolbar entries, mouse
 * clicks and the clipboard, and checks the grid, the shared state and the saved document
 * afterwards. A message or question is announced to the recording prompts before the command that
 * raises it. GridToolsTest supplies the common steps; the filter tests derive from it and compare
 * against a copy of the week taken at set-up, the paste tests against weeks they build themselves.
 * Where saving matters, the document is loaded again into a fresh AppState, so that the file is
 * checked and not just the memory.
 */
#include "PlacedSchoolFixture.h"

#include "assignments/AllocationGrid.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/LockState.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/Colour.h"
#include "platform/WorkbookReader.h"
#include "shell/MainWindow.h"
#include "support/Controls.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "document/DocumentStore.h"
#include "document/GroupLists.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "timetable/LessonFilterWindow.h"
#include "timetable/MasterGridZoom.h"
#include "timetable/MasterGridView.h"
#include "timetable/MasterTablePaste.h"
#include "views/TimetableViewWindow.h"
#include "setup/SubjectSettingsWindow.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
        // Body cells start at row 2 and column 1: the rows above and the column to the left hold
        // headings, row 1 the class of each column.
        for (int r = 2; r < cells().rowCount(); ++r)
            for (int c = 1; c < cells().columnCount(); ++c)
                if (cells().text(r, c) == text)
                    return {r, c};
        // Stands for "not found": it is a heading cell, so callers test that the row is above 0
        // before they click.
        return {0, 0};
    }
    // The mode shows in four places that must agree: the flag in the state, toolbar entry 11, the
    // check mark of the menu item and the grid's cursor.
    bool markingShown() const
    {
        return state.grid.gNoLessonMarkingMode && window.isToolbarPressed(11) && window.menuItem(MarkingItem)->isChecked()
               && grid()->viewport()->cursor().shape() == Qt::ForbiddenCursor;
    }
    // Not the plain opposite of markingShown: all four signs must be off. A mode ended only
    // halfway fails both checks, which is what the tests want to catch.
    bool markingHidden() const
    {
        return !state.grid.gNoLessonMarkingMode && !window.isToolbarPressed(11) && !window.menuItem(MarkingItem)->isChecked()
               && grid()->viewport()->cursor().shape() == Qt::ArrowCursor;
    }
};

TEST_F(GridToolsTest, MarkingStartsInDayColumnsMarksFreeCellsAndEndsWithItsItem)
{
    // The grid is flipped first so that the test can see marking turn it back to day columns and
    // clear the flip's check mark.
    run(QStringLiteral("显示/表头换向"));
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    window.toolbarEntry(11)->trigger();
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(window.menuItem(QStringLiteral("显示/表头换向"))->isChecked());
    EXPECT_TRUE(markingShown());

    const auto [row, column] = firstCell(QString());
    // Without a free cell the clicks below would land on the heading cell {0, 0}.
    ASSERT_GT(row, 0);
    click(row, column);
    EXPECT_EQ(cells().text(row, column), NoLesson);
    EXPECT_EQ(cells().background(row, column), colours::NoLessonColour);
    EXPECT_TRUE(state.document.gDocumentModified);
    // A click on a cell with a lesson must leave the lesson alone; only free cells can be marked.
    const QString lesson = cells().text(2, 1);
    click(2, 1);
    EXPECT_EQ(cells().text(2, 1), lesson);

    // The right button pops up 填充; its items act on the cell clicked last.
    click(row, column, Qt::RightButton);
    EXPECT_TRUE(window.menu(QStringLiteral("填充"))->isVisible());
    // The popup is put away first so that the next click goes to the grid.
    window.menu(QStringLiteral("填充"))->hide();
    // A second click on a marked cell takes the mark off again, both the text and the colour.
    click(row, column);
    EXPECT_EQ(cells().text(row, column), QString());
    EXPECT_EQ(cells().background(row, column), colours::White);

    // The same item ends the mode, and no message is announced because only switching on shows the
    // hint.
    run(MarkingItem);
    EXPECT_TRUE(markingHidden());
    click(row, column);
    EXPECT_EQ(cells().text(row, column), QString()) << "no marking once the mode is off";

    // The menu 表头换向 ends the mode as button 23 does.
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    run(QStringLiteral("显示/表头换向"));
    EXPECT_TRUE(markingHidden());
    EXPECT_TRUE(state.grid.gHeaderFlipped);
}

// The lock is tested in both directions: set before the mode starts it refuses the command with a
// message, set while the mode is on it must not trap the user in it.
TEST_F(GridToolsTest, ALockRefusesSwitchingOnButNeverSwitchingOff)
{
    state.document.gTimetableLocked = true;
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    run(MarkingItem);
    // A refused command must also leave the menu item unchecked and toolbar entry 11 released,
    // which markingHidden covers.
    EXPECT_TRUE(markingHidden());

    state.document.gTimetableLocked = false;
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    window.toolbarEntry(11)->trigger();
    EXPECT_TRUE(markingShown());
    state.document.gTimetableLocked = true;
    // No message is announced here: leaving the mode under a lock is silent.
    window.toolbarEntry(11)->trigger();
    EXPECT_TRUE(markingHidden());
}

// Opens the document the fixture already uses, so nothing but the loading itself can end the mode;
// the state flag and the three visible signs must all go.
TEST_F(GridToolsTest, OpeningADocumentEndsMarkingInFull)
{
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    ASSERT_TRUE(markingShown());
    prompts.expectOpenFile(path);
    run(QStringLiteral("文件/打开"));
    EXPECT_TRUE(markingHidden());
}

// The marks live in two places, the section of the document and the cells of the grid. Deleting
// must clear both, since the next save would otherwise write the marks still in the grid back to
// the file.
TEST_F(GridToolsTest, DeletedSettingsOpenTheCellsSoThatASaveKeepsThemOpen)
{
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    const auto [row, column] = firstCell(QString());
    ASSERT_GT(row, 0);
    click(row, column);
    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    // The saved section names a cell as "row,column", so a mark in row 7 and column 3 is looked
    // for as "7,3".
    const QString slot = QString::number(row) + u',' + QString::number(column);
    ASSERT_TRUE(test::SectionTextOf(path, QStringLiteral("排除设置")).contains(slot));

    // A document that cannot be written keeps everything as it was.
    const QByteArray good = test::readBytes(path);
    test::writeBytes(path, "not a timetable");
    // The answer is yes, so the command goes on to the file and fails there, after the question
    // and before any cell is opened.
    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    prompts.expectMessage(QStringLiteral("不排设置未能删除,课表文件不能写入!"), MessageIcon::Warning);
    run(QStringLiteral("设置/删除/不排节次设置"));
    EXPECT_EQ(cells().text(row, column), NoLesson);
    // The save above cleared the flag, and a deletion that failed must not set it.
    EXPECT_FALSE(state.document.gDocumentModified);
    test::writeBytes(path, good);

    // This time the file is good but the answer is no, so the mark must stay.
    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), false, MessageIcon::Information);
    run(QStringLiteral("设置/删除/不排节次设置"));
    EXPECT_EQ(cells().text(row, column), NoLesson);

    prompts.expectQuestion(QStringLiteral("注意:删除不排设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    run(QStringLiteral("设置/删除/不排节次设置"));
    // The section is gone from the file at once, without a save.
    EXPECT_EQ(test::SectionTextOf(path, QStringLiteral("排除设置")), QString());
    EXPECT_EQ(cells().text(row, column), QString());
    EXPECT_EQ(cells().background(row, column), colours::White);
    // The grid changed as well, so the document still counts as modified until the save below.
    EXPECT_TRUE(state.document.gDocumentModified);

    ASSERT_TRUE(SaveTimetable(state, prompts, window));
    // Loading into a fresh state shows what the file says: a mark written back by the save would
    // return here as text and colour.
    AppState reopened;
    reopen(reopened);
    EXPECT_EQ(reopened.grid.gMasterGrid.text(row, column), QString());
    EXPECT_EQ(reopened.grid.gMasterGrid.background(row, column), colours::White);
}

// The window 过滤课程 on the placed week with one fixed lesson and a group of one teacher.
class LessonFilterWindowTest : public GridToolsTest {
protected:
    // The order matters: the base places the week, then the fixed lesson is coloured and the group
    // is written to the document, and the copy is taken last so that it holds the fixed lesson's
    // colour too.
    void SetUp() override
    {
        GridToolsTest::SetUp();
        // The first 数学 lesson becomes a fixed lesson.
        fixed = firstSubject(QStringLiteral("数学"));
        ASSERT_GT(fixed.first, 0);
        state.grid.gMasterGrid.setBackground(fixed.first, fixed.second, colours::FixedLessonColour);
        teacher = SplitLessonText(cells().text(2, 1)).teacher;
        DocumentBatch batch(path, ProgramDocumentPassword());
        // Lists in the document end each name with a comma, even a list of one. The group's name
        // is then the key under which its members are stored.
        batch.write(teachersections::GroupSection, teachersections::GroupNamesKey, QStringLiteral("组一,"));
        batch.write(teachersections::GroupMembersSection, QStringLiteral("组一"), teacher + u',');
        ASSERT_TRUE(batch.commit());
        original = state.grid.gMasterGrid;
    }
    // Compares the parsed subject because a cell's text names the teacher as well. Like firstCell
    // it gives {0, 0} when nothing matches.
    std::pair<int, int> firstSubject(const QString &subject) const
    {
        for (int r = 2; r < cells().rowCount(); ++r)
            for (int c = 1; c < cells().columnCount(); ++c)
                if (SplitLessonText(cells().text(r, c)).subject == subject)
                    return {r, c};
        return {0, 0};
    }
    // Looked up anew on each call, because many commands in these tests close the window; null
    // means that no filter is shown.
    LessonFilterWindow *filter() const { return test::ShownWindow<LessonFilterWindow>(); }
    // Finds a control of the filter window by its object name. A missing window or control is
    // recorded as a failure and gives null, which callers use without a check, so the filter must
    // be open.
    template <typename T>
    T *control(const char *name) const
    {
        T *found = filter() ? filter()->findChild<T *>(QString::fromUtf8(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Chooses an item as a user does. Setting the index from code does not make a combo box emit
    // activated, so the signal is emitted by hand; without it a slot on that signal would not run.
    void choose(const char *box, const QString &item)
    {
        QComboBox *combo = control<QComboBox>(box);
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList items(const char *box) const
    {
        QStringList all;
        for (int i = 0; i < control<QComboBox>(box)->count(); ++i)
            all << control<QComboBox>(box)->itemText(i);
        return all;
    }
    // The body texts that a filter should show: the lessons for which `shown` holds, the
    // other cells as in the original week.
    template <typename Shown>
    std::pair<QStringList, int> expectedBody(Shown shown) const
    {
        QStringList texts;
        int count = 0;
        for (int r = 2; r < original.rowCount(); ++r)
            for (int c = 1; c < original.columnCount(); ++c) {
                const QString text = original.text(r, c);
                // Free cells and cells marked 不排 are not lessons: they appear in the expected
                // texts unchanged but never enter the count.
                const bool lesson = !text.isEmpty() && text != NoLesson;
                const bool keep = !lesson || shown(r, c, text);
                texts << (keep ? text : QString());
                count += lesson && keep ? 1 : 0;
            }
        return {texts, count};
    }
    // Walks the body in the same order as expectedBody, so that the two lists can be compared
    // position by position.
    QStringList shownBody() const
    {
        QStringList texts;
        for (int r = 2; r < cells().rowCount(); ++r)
            for (int c = 1; c < cells().columnCount(); ++c)
                texts << cells().text(r, c);
        return texts;
    }
    // What must hold once a filter is gone: every text is back, the fixed lesson has its colour,
    // and the grid is in day columns with the menu item and toolbar entry 23 released.
    void expectWholeWeek() const
    {
        EXPECT_EQ(shownBody(), [this] {
            QStringList texts;
            for (int r = 2; r < original.rowCount(); ++r)
                for (int c = 1; c < original.columnCount(); ++c)
                    texts << original.text(r, c);
            return texts;
        }());
        EXPECT_EQ(cells().background(fixed.first, fixed.second), colours::FixedLessonColour);
        EXPECT_FALSE(state.grid.gHeaderFlipped);
        EXPECT_FALSE(window.menuItem(QStringLiteral("显示/表头换向"))->isChecked());
        EXPECT_FALSE(window.isToolbarPressed(23));
    }

    // The cell of the fixed 数学 lesson, which subject filters treat apart from other lessons.
    std::pair<int, int> fixed;
    // The teacher of the first body cell and the only member of 组一.
    QString teacher;
    // A copy by value, untouched by the filter, and the yardstick for everything shown or reloaded
    // later.
    MasterGrid original;
};

TEST_F(LessonFilterWindowTest, OpensInSubjectModeAndFiltersFromTheSnapshot)
{
    prompts.expectMessage(MarkingHint, MessageIcon::Information);
    run(MarkingItem);
    run(QStringLiteral("显示/表头换向"));
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    run(QStringLiteral("查看/指定科目课程"));
    ASSERT_NE(filter(), nullptr);
    EXPECT_TRUE(markingHidden());
    // The filter works in day columns, the layout of the copied week; otherwise the cell positions
    // compared below would not match.
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(filter()->windowTitle(), QStringLiteral("过滤课程"));
    EXPECT_EQ(control<QComboBox>("组合框3")->currentText(), QStringLiteral("分科目"));
    EXPECT_EQ(items("组合框1"), (QStringList{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")}));
    // Both boxes offer the same subjects: the first shows only the chosen one, the second
    // everything but it.
    EXPECT_EQ(items("组合框2"), items("组合框1"));
    // The export button belongs to the group mode and is off while filtering by subject.
    EXPECT_FALSE(control<QPushButton>("按钮1")->isEnabled());

    choose("组合框1", QStringLiteral("语文"));
    // The fixed lesson stays visible although it is 数学 and the filter asks for 语文.
    auto [texts, count] = expectedBody([this](int r, int c, const QString &text) {
        return SplitLessonText(text).subject == QStringLiteral("语文") || std::pair{r, c} == fixed;
    });
    EXPECT_EQ(shownBody(), texts);
    // The fixed lesson is shown but is not a 语文 lesson, so the label leaves it out: with 12 语文
    // lessons the grid shows 13 and the label says 12.
    EXPECT_EQ(control<QLabel>("标签4")->text(), QStringLiteral("语文课共有 %1 节").arg(count - 1));
    EXPECT_TRUE(control<QRadioButton>("单选框1")->isChecked());

    // A click counts the period's lessons and starts no swap.
    const auto [row, column] = firstSubject(QStringLiteral("语文"));
    click(row, column);
    EXPECT_TRUE(window.statusText(0).startsWith(QStringLiteral("本节课有 "))) << window.statusText(0).toStdString();
    // Outside the filter a click can begin a swap; here the row of a pending swap must stay empty.
    EXPECT_TRUE(state.grid.gPendingSwapRow.isEmpty());
    // Two clicks on the fixed lesson paint it green, then white: it stays a fixed lesson for
    // the next filter.
    click(fixed.first, fixed.second);
    click(fixed.first, fixed.second);
    // The cell has now lost the colour that marks a fixed lesson, so the next filter can recognise
    // it only from what it remembered when it opened.
    ASSERT_EQ(cells().background(fixed.first, fixed.second), colours::White);
    choose("组合框1", QStringLiteral("英语"));
    EXPECT_EQ(cells().text(fixed.first, fixed.second), original.text(fixed.first, fixed.second));

    // The group mode, then a subject: no blank of the group filter survives.
    emit control<QComboBox>("组合框3")->activated(1);
    EXPECT_EQ(items("组合框1"), QStringList{QStringLiteral("组一")});
    EXPECT_TRUE(control<QPushButton>("按钮1")->isEnabled());
    choose("组合框1", QStringLiteral("组一"));
    // The fixed lesson gets no exception in group mode: it shows only if its teacher belongs to
    // the group, and the count needs no correction.
    std::tie(texts, count) = expectedBody(
        [this](int, int, const QString &text) { return NamesTeacher(SplitLessonText(text).teacher, teacher); });
    EXPECT_EQ(shownBody(), texts);
    EXPECT_EQ(control<QLabel>("标签4")->text(), QStringLiteral("组一课共有 %1 节").arg(count));

    emit control<QComboBox>("组合框3")->activated(0);
    choose("组合框2", QStringLiteral("数学"));
    // The fixed lesson is 数学 itself, so the filter that leaves 数学 out hides it as well and the
    // count is used as it is.
    std::tie(texts, count) = expectedBody(
        [](int, int, const QString &text) { return SplitLessonText(text).subject != QStringLiteral("数学"); });
    EXPECT_EQ(shownBody(), texts);
    EXPECT_EQ(control<QLabel>("标签4")->text(), QStringLiteral("除开数学课共有 %1 节").arg(count));
    EXPECT_TRUE(control<QRadioButton>("单选框2")->isChecked());

    // The display commands leave the filter open.
    run(QStringLiteral("显示/总课表"));
    EXPECT_NE(filter(), nullptr);
    filter()->close();
    EXPECT_EQ(filter(), nullptr);
    // Also shows that the fixed colour, painted white by the two clicks, returns when the filter
    // closes.
    expectWholeWeek();
}

// Commands that need the complete grid must close the filter and restore the week before they do
// their own work. Each block opens the filter again and ends it through a different command.
TEST_F(LessonFilterWindowTest, ASaveOrAFlipWhileFilteredFirstGivesTheWeekBack)
{
    run(QStringLiteral("查看/指定科目课程"));
    choose("组合框1", QStringLiteral("英语"));
    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    run(QStringLiteral("文件/保存"));
    EXPECT_EQ(filter(), nullptr);
    expectWholeWeek();
    AppState reopened;
    reopen(reopened);
    // Had the save run on the filtered grid, every lesson hidden by the filter would be missing
    // from the file.
    for (int r = 2; r < original.rowCount(); ++r)
        for (int c = 1; c < original.columnCount(); ++c)
            EXPECT_EQ(reopened.grid.gMasterGrid.text(r, c), original.text(r, c)) << r << "," << c;
    EXPECT_EQ(reopened.grid.gMasterGrid.background(fixed.first, fixed.second), colours::FixedLessonColour);

    run(QStringLiteral("查看/指定科目课程"));
    choose("组合框2", QStringLiteral("语文"));
    run(QStringLiteral("显示/表头换向"));
    EXPECT_EQ(filter(), nullptr);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    // Flipping back makes the layout comparable with the copied week again; a flip of the filtered
    // grid would show up as lost lessons.
    run(QStringLiteral("显示/表头换向"));
    expectWholeWeek();

    // A right click opens the class timetable only after the filter gave the week back: the
    // class's week it shows holds the other subjects' lessons too.
    run(QStringLiteral("查看/指定科目课程"));
    choose("组合框1", QStringLiteral("语文"));
    click(2, 1, Qt::RightButton);
    ASSERT_TRUE(wiring.timetableViewOpen());
    EXPECT_EQ(filter(), nullptr);
    expectWholeWeek();
    QString viewCells;
    // If the window is missing the text stays empty and both checks below fail, so the case cannot
    // pass unnoticed.
    if (auto *view = test::ShownWindow<TimetableViewWindow>()) {
        const QAbstractItemModel *shown = view->findChild<MasterGridView *>(QStringLiteral("班级个人表格"))->model();
        for (int r = 1; r < shown->rowCount(); ++r)
            for (int c = 1; c < shown->columnCount(); ++c)
                viewCells += shown->index(r, c).data().toString() + u'|';
    }
    EXPECT_TRUE(viewCells.contains(QStringLiteral("语文"))) << viewCells.toStdString();
    // The filter showed 语文 only, so a 数学 lesson in this view proves that it was built from the
    // restored week.
    EXPECT_TRUE(viewCells.contains(QStringLiteral("数学"))) << viewCells.toStdString();

    // The class timetable window and the filter take turns.
    run(QStringLiteral("课表/打开班级课表"));
    ASSERT_TRUE(wiring.timetableViewOpen());
    run(QStringLiteral("查看/指定科目课程"));
    EXPECT_FALSE(wiring.timetableViewOpen());
    ASSERT_NE(filter(), nullptr);
    choose("组合框1", QStringLiteral("语文"));
    run(QStringLiteral("课表/打开班级课表"));
    EXPECT_EQ(filter(), nullptr);
    EXPECT_TRUE(wiring.timetableViewOpen());
    expectWholeWeek();

    // So do the fixed-lesson window and the filter.
    run(QStringLiteral("课表/人工排固定课"));
    ASSERT_TRUE(wiring.fixedLessonWindowOpen());
    run(QStringLiteral("查看/指定科目课程"));
    // Deferred deletions wait for an event loop, which the test does not run, so they are carried
    // out by hand before the window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(wiring.fixedLessonWindowOpen());
    EXPECT_NE(filter(), nullptr);
    run(QStringLiteral("课表/人工排固定课"));
    EXPECT_EQ(filter(), nullptr);
    EXPECT_TRUE(wiring.fixedLessonWindowOpen());
}

// The export is the one command here that works on the filtered grid on purpose: it must neither
// close the filter nor disturb what is shown.
TEST_F(LessonFilterWindowTest, AnExportInGroupModeWritesTheFilteredWeekAndLaterFiltersStartAfresh)
{
    run(QStringLiteral("查看/指定科目课程"));
    emit control<QComboBox>("组合框3")->activated(1);
    choose("组合框1", QStringLiteral("组一"));
    const QStringList filtered = shownBody();
    const QString workbook = home.file(QStringLiteral("组一.xlsx"));
    prompts.expectSaveFile(workbook);
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    QTest::mouseClick(control<QPushButton>("按钮1"), Qt::LeftButton);
    const SheetNamesResult sheets = readSheetNames(workbook);
    ASSERT_TRUE(sheets.error.isEmpty()) << sheets.error.toStdString();
    // Only the last two sheets are checked: of five names, mid(3) gives the fourth and fifth. The
    // group's single teacher gets a sheet, followed by the week as a whole.
    EXPECT_EQ(sheets.names.mid(sheets.names.size() - 2), (QStringList{teacher, QStringLiteral("总课表")}));
    EXPECT_EQ(shownBody(), filtered);
    EXPECT_FALSE(state.grid.gHeaderFlipped);

    emit control<QComboBox>("组合框3")->activated(0);
    EXPECT_FALSE(control<QPushButton>("按钮1")->isEnabled());
    choose("组合框1", QStringLiteral("数学"));
    // The fixed lesson is 数学 here, so it belongs to the chosen subject and the label counts it,
    // unlike with 语文 above.
    const auto [texts, count] = expectedBody([this](int r, int c, const QString &text) {
        return SplitLessonText(text).subject == QStringLiteral("数学") || std::pair{r, c} == fixed;
    });
    EXPECT_EQ(shownBody(), texts);
    EXPECT_EQ(control<QLabel>("标签4")->text(), QStringLiteral("数学课共有 %1 节").arg(count));
    filter()->close();
    expectWholeWeek();
}

// The windows that rewrite or save the grid never work beside the filter, and a save from
// anywhere writes the whole week: an assignment deleted and saved loses no other lesson.
TEST_F(LessonFilterWindowTest, AnAssignmentDeletedAndSavedAroundTheFilterLosesNoOtherLesson)
{
    run(QStringLiteral("设置/分配课程"));
    ASSERT_TRUE(wiring.courseAllocationOpen());
    // The menu opens a second subject window beside the first: neither stays.
    run(QStringLiteral("设置/科目信息"));
    run(QStringLiteral("设置/科目信息"));
    // Counts the visible windows of the type to make sure that two are really open; otherwise the
    // check that none stays would say nothing about the second.
    int subjectWindows = 0;
    for (QWidget *shown : QApplication::topLevelWidgets())
        subjectWindows += qobject_cast<SubjectSettingsWindow *>(shown) && shown->isVisible();
    ASSERT_EQ(subjectWindows, 2);
    run(QStringLiteral("查看/指定科目课程"));
    ASSERT_NE(filter(), nullptr);
    EXPECT_FALSE(wiring.courseAllocationOpen());
    EXPECT_EQ(test::ShownWindow<SubjectSettingsWindow>(), nullptr);
    choose("组合框1", QStringLiteral("语文"));
    // Calls the save directly rather than through the menu, so the filter must give the week back
    // inside the save itself.
    ASSERT_TRUE(SaveTimetable(state, prompts, window)); // as the allocation window saves
    EXPECT_EQ(filter(), nullptr);
    expectWholeWeek();

    // The allocation window opened from the filtered grid: the first 数学 assignment goes.
    run(QStringLiteral("查看/指定科目课程"));
    choose("组合框1", QStringLiteral("语文"));
    run(QStringLiteral("设置/分配课程"));
    EXPECT_EQ(filter(), nullptr);
    CourseAllocationWindow *allocation = FindAllocationWindow(wiring.allocationWindow());
    ASSERT_NE(allocation, nullptr);
    // Row 0 doubles as "not found yet" and ends both loops at the first match. In an allocation
    // cell the parts are separated by spaces, the class first and the subject second, so "A 数学"
    // belongs to class A; column 0 names the teacher.
    int row = 0, column = 0;
    for (int r = 1; r < allocation->grid()->rowCount() && row == 0; ++r)
        for (int c = 2; c < allocation->grid()->columnCount() && row == 0; ++c)
            if (allocation->grid()->text(r, c).section(u' ', 1, 1) == QStringLiteral("数学"))
                std::tie(row, column) = std::pair{r, c};
    ASSERT_GT(row, 0);
    const QString deletedTeacher = allocation->grid()->text(row, 0);
    const QString deletedClass = allocation->grid()->text(row, column).section(u' ', 0, 0);
    // The deletion acts on the current cell, so it has to be set before the item is triggered.
    allocation->grid()->setCurrentCell(row, column);
    allocation->menuItem(CourseAllocationWindow::MenuItem::DeleteSelected)->trigger();
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    QTest::mouseClick(allocation->findChild<QPushButton *>(QStringLiteral("任课_保存")), Qt::LeftButton);

    AppState reopened;
    reopen(reopened);
    const MasterGrid &week = reopened.grid.gMasterGrid;
    int gone = 0;
    for (int r = 2; r < original.rowCount(); ++r)
        for (int c = 1; c < original.columnCount(); ++c) {
            const QString text = original.text(r, c);
            // A lesson belongs to the deleted assignment only if class, subject and teacher all
            // match; the class is read from heading row 1 of its column. Other 数学 lessons must
            // survive.
            const bool deleted = original.text(1, c) == deletedClass
                                 && text == LessonCellText(QStringLiteral("数学"), deletedTeacher);
            gone += deleted ? 1 : 0;
            EXPECT_EQ(week.text(r, c), deleted ? QString() : text) << r << "," << c;
        }
    // Guards against an empty proof: if no lesson matched, the comparison above would only show
    // that nothing changed.
    EXPECT_GT(gone, 0);
    EXPECT_EQ(reopened.scheduler.gPlacedLessonCount, PlacedLessonCount(week));
    // The counts must follow the deletion: with 60 lessons before and 5 of them deleted, 55 remain
    // placed.
    EXPECT_EQ(reopened.scheduler.gPlacedLessonCount, PlacedLessonCount(original) - gone);
    EXPECT_EQ(reopened.scheduler.gUnplacedLessonCount,
              UnplacedLessonCount(reopened.scheduler.gUnplacedLessonBuffer, reopened.assignments.gDeletedLessons));
}

// 课表/粘贴总表 on the placed week: the clipboard holds the subjects of a week, two lines per
// body row of the layout that 总表导出格式 names; the second line of a pair is never read.
class PasteTest : public GridToolsTest {
protected:
    const QString Done = QStringLiteral("粘贴完毕！");

    // The paste reads its layout from the settings, so this must run before the command. True
    // means one line per class with the periods across, false one line per period with the classes
    // across.
    void setExportLayout(bool classRows)
    {
        ASSERT_TRUE(WriteSetting(settings::ExportOptionsSection, settings::MasterExportLayoutKey,
                                 classRows ? settings::PeriodsAcrossClassesDown : settings::ClassesAcrossPeriodsDown));
    }
    // Column 0 is a heading and the others repeat the classes for each day: 16 columns and 5 days
    // give (16 - 1) / 5 = 3 classes. This holds only in day columns, not in a flipped grid.
    int classes() const { return (cells().columnCount() - 1) / EffectiveDaysPerWeek(state.structure); }
    // The week with each class's lessons moved one lesson on along its week (day by day,
    // period by period); free cells stay free.
    MasterGrid rotatedWeek() const
    {
        MasterGrid week = cells();
        const int days = EffectiveDaysPerWeek(state.structure);
        for (int c = 1; c <= classes(); ++c) {
            QList<std::pair<int, int>> places;
            // Collects the class's lessons in the order of its week. With 3 classes, class 2 on
            // the second day (d = 1) is in column 1 * 3 + 2 = 5.
            for (int d = 0; d < days; ++d)
                for (int r = 2; r < week.rowCount(); ++r)
                    if (!week.text(r, d * classes() + c).isEmpty())
                        places.append({r, d * classes() + c});
            for (int i = 0; i < places.size(); ++i) {
                // The remainder wraps the last place round to the first. The text is taken from
                // the grid and not from the copy, whose first place has already been overwritten
                // by then. Each class keeps the same lessons in another order, so a paste can
                // place them all with nothing left over.
                const auto [r, col] = places[(i + 1) % places.size()];
                week.setText(places[i].first, places[i].second, cells().text(r, col));
            }
        }
        return week;
    }
    // The clipboard text of a DayColumnsLayout week in either layout.
    QString clipboardOf(const MasterGrid &week, bool classRows, const QString &lineEnd) const
    {
        const int days = EffectiveDaysPerWeek(state.structure);
        // The two heading rows are not periods.
        const int periods = week.rowCount() - 2;
        QStringList lines;
        auto subjectAt = [&week](int r, int c) { return SplitLessonText(week.text(r, c)).subject; };
        if (classRows) {
            // One line per class, with the fields running day by day and period by period; period
            // p is in grid row p + 1.
            for (int c = 1; c <= classes(); ++c) {
                QStringList fields;
                for (int d = 0; d < days; ++d)
                    for (int p = 1; p <= periods; ++p)
                        fields << subjectAt(p + 1, d * classes() + c);
                // The second line of the pair holds other subjects on purpose: if the paste read
                // it, the grid would come out wrong.
                lines << fields.join(u'\t') << QStringLiteral("英语\t英语");
            }
        } else {
            for (int r = 2; r < week.rowCount(); ++r) {
                QStringList fields;
                // The blanks around each subject check that the paste trims its fields.
                for (int c = 1; c < week.columnCount(); ++c)
                    fields << u' ' + subjectAt(r, c) + u' ';
                lines << fields.join(u'\t') << QStringLiteral("英语\t英语");
            }
        }
        return lines.join(lineEnd) + lineEnd;
    }
    // Compares texts only; colours are checked separately where they matter.
    void expectWeek(const MasterGrid &shown, const MasterGrid &week) const
    {
        for (int r = 2; r < week.rowCount(); ++r)
            for (int c = 1; c < week.columnCount(); ++c)
                EXPECT_EQ(shown.text(r, c), week.text(r, c)) << r << "," << c;
    }
};

// Each round starts from the week the last one left and moves the lessons one place further, so
// every paste really changes the grid.
TEST_F(PasteTest, APastedPermutationKeepsBufferAndCountsAndSurvivesSaveAndReload)
{
    const struct {
        const char *name;
        bool classRows;
        bool flippedBefore;
        bool marking = false;
    } layouts[] = {{"DayColumnsLayout", false, false},
                   {"ClassRowsLayout after a flip", true, false},
                   {"ClassRowsLayout shown already", true, true},
                   {"ClassRowsLayout after a flip ends marking", true, false, true}};
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.name);
        const bool classRows = layout.classRows;
        setExportLayout(classRows);
        // Built before any flip below, because the column arithmetic needs day columns.
        const MasterGrid week = rotatedWeek();
        const int placed = state.scheduler.gPlacedLessonCount;
        // The two layouts also use different line ends, so both kinds are covered.
        clipboard.setText(clipboardOf(week, classRows, classRows ? QStringLiteral("\n") : QStringLiteral("\r\n")));
        if (layout.flippedBefore)
            run(QStringLiteral("显示/表头换向"));
        if (layout.marking) {
            prompts.expectMessage(MarkingHint, MessageIcon::Information);
            run(MarkingItem);
            ASSERT_TRUE(markingShown());
        }
        const bool zoomed = IsMasterGridZoomed(state.grid);
        prompts.expectMessage(Done);
        run(QStringLiteral("课表/粘贴总表"));
        EXPECT_TRUE(markingHidden());
        EXPECT_EQ(state.grid.gHeaderFlipped, classRows);
        // The paste switches the zoom of the grid whichever way it stood before.
        EXPECT_NE(IsMasterGridZoomed(state.grid), zoomed);
        EXPECT_TRUE(state.document.gDocumentModified);
        EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed);
        EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
        EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
        EXPECT_EQ(window.statusText(2), LessonCountsText(state.scheduler));
        // The paste leaves the grid in the layout it read, so class rows are flipped back before
        // they are compared with the week.
        if (classRows)
            run(QStringLiteral("显示/表头换向"));
        ASSERT_FALSE(state.grid.gHeaderFlipped);
        expectWeek(cells(), week);
        // Saving also clears the modified flag, so that the check in the next round speaks for its
        // own paste.
        ASSERT_TRUE(SaveTimetable(state, prompts, window));
        AppState reopened;
        reopen(reopened);
        expectWeek(reopened.grid.gMasterGrid, week);
        EXPECT_EQ(reopened.scheduler.gPlacedLessonCount, placed);
        EXPECT_EQ(reopened.scheduler.gUnplacedLessonCount, 0);
    }
}

TEST_F(PasteTest, PastingOverALessonBuffersItAndALessonThatStandsThereIsLeftAlone)
{
    setExportLayout(false);
    MasterGrid week = cells();
    const LessonParts old = SplitLessonText(week.text(2, 1));
    // Any subject but the one standing there, or the paste would find the lesson already in place.
    const QString other = old.subject == QStringLiteral("数学") ? QStringLiteral("语文") : QStringLiteral("数学");
    // The teacher does not matter: the clipboard carries subjects only, and the paste finds the
    // teacher itself.
    week.setText(2, 1, LessonCellText(other, QStringLiteral("?")));
    clipboard.setText(clipboardOf(week, false, QStringLiteral("\r\n")));
    const int placed = state.scheduler.gPlacedLessonCount;
    prompts.expectMessage(Done);
    run(QStringLiteral("课表/粘贴总表"));
    EXPECT_EQ(SplitLessonText(cells().text(2, 1)).subject, other);
    // One lesson came in and one went out, so the placed count is unchanged while the lesson
    // pushed out becomes the single unplaced one.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 1);
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer[0].Teacher, old.teacher);
    // A buffer entry reads as class, subject and number of lessons; the class comes from heading
    // row 1.
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer[0].Subject, cells().text(1, 1) + u' ' + old.subject + QStringLiteral(" 1 节"));
    EXPECT_EQ(window.statusText(2), LessonCountsText(state.scheduler));

    // The same paste again changes nothing more.
    prompts.expectMessage(Done);
    run(QStringLiteral("课表/粘贴总表"));
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 1);
}

TEST_F(PasteTest, TheReportNamesEveryFieldThatWasNotPasted)
{
    setExportLayout(false);
    MasterGrid &grid = state.grid.gMasterGrid;
    // Set directly in the grid, which does not mark the document as modified; the last check of
    // the test relies on that.
    grid.setBackground(2, 3, colours::FixedLessonColour);
    const QString fixedLesson = grid.text(2, 3);
    ASSERT_TRUE(ReadLessonCell(fixedLesson));
    // The week shown pasted back: the fixed lesson is the field's own and stands in its cell.
    clipboard.setText(clipboardOf(grid, false, QStringLiteral("\r\n")));
    prompts.expectMessage(Done);
    run(QStringLiteral("课表/粘贴总表"));
    EXPECT_EQ(cells().text(2, 3), fixedLesson);
    EXPECT_EQ(cells().background(2, 3), colours::FixedLessonColour);

    grid.setTextAndBackground(2, 2, NoLesson, colours::NoLessonColour);
    const MasterGrid before = grid;
    const int columns = grid.columnCount();
    // The columns include the heading, so a list of that length has one field too many: with 16
    // columns the body takes 15 and fields[15] lies beyond it. Fields left empty are neither
    // pasted nor reported, and their cells keep what they hold.
    QStringList fields(columns); // one field beyond the body
    // A subject that no teacher gives to this class, which is the first of the four reasons a
    // field can be refused.
    fields[0] = QStringLiteral("体育");
    fields[1] = QStringLiteral("语文");
    // Another subject than the fixed lesson's: that one would stand.
    const QString notFixed = SplitLessonText(fixedLesson).subject == QStringLiteral("语文") ? QStringLiteral("数学")
                                                                                          : QStringLiteral("语文");
    fields[2] = notFixed;
    fields[columns - 1] = QStringLiteral("语文");
    // One filled line and its empty partner are fewer lines than the body needs, and the extra
    // field makes the line too long, so both size questions are raised.
    clipboard.setText(fields.join(u'\t') + QStringLiteral("\r\n\r\n"));
    // The question asks whether to cancel, so the answer no lets the paste go on.
    prompts.expectQuestion(QStringLiteral("行数与当前总课表不符，粘贴后可能会错误，要取消吗？"), false, MessageIcon::Information);
    prompts.expectQuestion(QStringLiteral("列数与当前总课表不符，粘贴后可能会错误，要取消吗？"), false, MessageIcon::Information);
    const QString class1 = grid.text(1, 1), class2 = grid.text(1, 2), class3 = grid.text(1, 3);
    // A field over a body cell is reported by class, day and period, one beyond the body only by
    // its line and column in the clipboard, counted from 1.
    prompts.expectMessage(QStringLiteral("粘贴完毕！\r\n已粘贴 0 节,以下 4 处没有粘贴:\r\n")
                          + class1 + QStringLiteral(" 星期一 第1节 体育:没有任课老师\r\n") + class2
                          + QStringLiteral(" 星期一 第1节 语文:不排的节次\r\n") + class3
                          + QStringLiteral(" 星期一 第1节 %1:固定课\r\n第1行第%2列 语文:超出总课表").arg(notFixed).arg(columns));
    run(QStringLiteral("课表/粘贴总表"));
    expectWeek(cells(), before);
    EXPECT_EQ(cells().text(2, 3), fixedLesson);
    EXPECT_EQ(cells().background(2, 2), colours::NoLessonColour);

    // A long list of misses is cut short, but the counts cover every field: the lessons of
    // period 2 come after twenty-five fields beyond the body of period 1.
    QStringList beyond(columns - 1);
    for (int i = 0; i < pastetext::ListedMisses + 5; ++i)
        beyond << QStringLiteral("语文");
    QStringList period2;
    for (int c = 1; c < columns; ++c)
        period2 << SplitLessonText(grid.text(3, c)).subject;
    // The free periods of the row are taken off: 15 body columns with 2 of them free leave 13.
    // These lessons already stand in their cells and still count as pasted.
    const qsizetype lessons = columns - 1 - period2.count(QString());
    ASSERT_GT(lessons, 0);
    clipboard.setText(beyond.join(u'\t') + QStringLiteral("\r\n\r\n") + period2.join(u'\t') + QStringLiteral("\r\n"));
    prompts.expectQuestion(QStringLiteral("行数与当前总课表不符，粘贴后可能会错误，要取消吗？"), false, MessageIcon::Information);
    prompts.expectQuestion(QStringLiteral("列数与当前总课表不符，粘贴后可能会错误，要取消吗？"), false, MessageIcon::Information);
    QStringList listed;
    // With 16 columns the body uses fields 1 to 15, so the first one beyond it is column 16, which
    // is the value of columns itself.
    for (int i = 0; i < pastetext::ListedMisses; ++i)
        listed << QStringLiteral("第1行第%1列 语文:超出总课表").arg(columns + i);
    // The dots stand for the misses that are not listed; the number in the heading still includes
    // them.
    listed << QStringLiteral("……");
    prompts.expectMessage(QStringLiteral("粘贴完毕！\r\n已粘贴 %1 节,以下 %2 处没有粘贴:\r\n")
                              .arg(lessons)
                              .arg(pastetext::ListedMisses + 5)
                          + listed.join(QStringLiteral("\r\n")));
    run(QStringLiteral("课表/粘贴总表"));

    // Yes to a size question stops the paste; a locked timetable refuses it.
    prompts.expectQuestion(QStringLiteral("行数与当前总课表不符，粘贴后可能会错误，要取消吗？"), true, MessageIcon::Information);
    run(QStringLiteral("课表/粘贴总表"));
    state.document.gTimetableLocked = true;
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    run(QStringLiteral("课表/粘贴总表"));
    // No paste in this test changed a cell, so none of them may have marked the document as
    // modified.
    EXPECT_FALSE(state.document.gDocumentModified);
}

} // namespace
