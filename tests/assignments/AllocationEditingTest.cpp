/*
 * Edits the teacher assignment grid as a user would, by typing names, pressing keys and using
 * buttons and the context menu, and follows each edit into the rest of the program. A change in
 * the grid can reach the placed lessons of the master grid, the buffer of unplaced ones, the list
 * of assigned class and subject pairs, the totals label and, after a save, the document file. Two
 * flags are watched throughout: gAllocationModified for unsaved assignments and
 * gAllocationChangedGrid for lessons that left the timetable with them. The tests open a document
 * first, then place lessons, and move the cursor before a command, since most commands act on the
 * current row or cell. The later tests cover the frozen columns, the assignment editor and saves
 * that are refused or fail.
 */
#include "EditingFixture.h"

#include "assignments/AssignmentEditorWindow.h"
#include "document/DocumentCommands.h"
#include "setup/TeacherList.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Asked by 删除所有教师任课 in the teacher view and in the class view alike.
const QString DeleteEveryQuestion = QStringLiteral("确认要删除所有教师的任课吗?已经排入课表的课将移入未排课程。");

class AllocationEditingTest : public EditingTest {
protected:
    // Takes the colour from the grid item on screen and turns it into the program's colour type,
    // so it compares directly with the named colours.
    ColorRef background(int r, int c) const { return fromQColor(grid()->item(r, c)->background().color()); }
    void key(int qtKey) { QTest::keyClick(grid(), Qt::Key(qtKey)); }
    // Types a name into cell (r, 0) in place and confirms it with Enter, or by moving the
    // cursor to another row.
    void typeName(int r, const QString &name, bool leaveByMoving = false)
    {
        // An editor closed earlier may still be a child of the grid until its deferred deletion
        // runs, and findChild below could return that one instead of the new editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // earlier editors
        at(r, 0);
        grid()->edit(grid()->model()->index(r, 0));
        auto *editor = grid()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        // Leaving needs a row other than r: from row 1 the cursor goes to row 2, from any other
        // row to row 1.
        if (leaveByMoving)
            at(r == 1 ? 2 : 1, 1);
        else
            QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits after the key, and the grid handles the edit after that.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(AllocationEditingTest, TheCursorColoursItsRowAndNamesItsPlace)
{
    open(SchoolSections + TeacherSectionText);
    // With the cursor off the names the whole row turns green up to its last column, 14, and the
    // current cell yellow, while the heading keeps its own colour.
    at(1, 3);
    EXPECT_EQ(background(1, 1), colours::Green);
    EXPECT_EQ(background(1, 3), colours::Yellow);
    EXPECT_EQ(background(1, 14), colours::Green);
    EXPECT_EQ(background(2, 3), colours::White);
    EXPECT_EQ(background(0, 3), AllocationGrid::HeaderBackground);
    EXPECT_EQ(label("标签3"), u8("当前为第 1 位老师"));
    EXPECT_EQ(label("标签4"), u8("共有 3 位老师"));
    // Names and counts are frozen, and typing into cells is off, as long as the cursor is outside
    // the name column.
    EXPECT_EQ(grid()->frozenColumnCount(), 2);
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(state.assignments.gNextFreeColumn, 5);
    EXPECT_EQ(state.assignments.gNextFreeRow, 1);

    // In the name column everything turns round: nothing is frozen and editing is allowed. The
    // name is remembered on arrival, so that a later edit can be told from it and undone.
    at(2, 0);
    EXPECT_EQ(background(1, 3), colours::White);
    EXPECT_EQ(background(2, 3), colours::Green);
    EXPECT_EQ(grid()->frozenColumnCount(), 0);
    EXPECT_NE(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(state.assignments.gOldTeacherName, u8("李四"));
    EXPECT_EQ(label("标签3"), u8("当前为第 2 位老师"));

    // The class view freezes just its first column.
    click("按钮5");
    at(1, 2);
    EXPECT_EQ(grid()->frozenColumnCount(), 1);
}

TEST_F(AllocationEditingTest, RenamingATeacherInPlaceRenamesHisLessonsAndQueuesTheRename)
{
    open(SchoolSections + FewAssignments);
    // The placed lessons cover the cases a rename must tell apart: a lesson of his own, one shared
    // with another teacher, one of a teacher whose longer name begins with the same characters,
    // and one in a subject missing from his row.
    place(1, 1, 1, "语文", "张三");
    place(2, 1, 1, "语文", "王五、张三");
    place(3, 1, 1, "语文", "张三丰");
    place(4, 1, 2, "数学", "张三"); // not a subject of his row
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(u8("张三"), u8("一年级(1)班 语文 1 节,"))};

    // The blank typed inside the name is dropped, and the count beside it stays at 9.
    typeName(1, u8("赵 六"));
    EXPECT_EQ(cell(1, 0), u8("赵六"));
    EXPECT_EQ(cell(1, 1), u8("9"));
    EXPECT_EQ(lesson(1, 1, 1), LessonCellText(u8("语文"), u8("赵六")));
    EXPECT_EQ(lesson(2, 1, 1), LessonCellText(u8("语文"), u8("王五、赵六")));
    EXPECT_EQ(lesson(3, 1, 1), LessonCellText(u8("语文"), u8("张三丰")));
    EXPECT_EQ(lesson(4, 1, 2), LessonCellText(u8("数学"), u8("张三")));
    EXPECT_EQ(unplaced("赵六"), u8("一年级(1)班 语文 1 节,"));
    // An entry is the old name, @ and the new name. The file keeps the old name until a save works
    // through the queue, which is why the document counts as modified while the assignments do
    // not.
    EXPECT_EQ(state.document.gTeacherRenameQueue, QStringList{u8("张三@赵六")});
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_FALSE(state.assignments.gAllocationModified);

    // Names already in use, or holding list marks, are refused and the old name comes back.
    prompts.expectMessage(QStringLiteral("姓名有重复,不能改名!"));
    typeName(2, u8("王五"));
    EXPECT_EQ(cell(2, 0), u8("李四"));
    prompts.expectMessage(TeacherNameMarksMessage());
    // A comma separates the names in the stored teacher list, so a name containing one would be
    // read back as two.
    typeName(2, u8("李,四"));
    EXPECT_EQ(cell(2, 0), u8("李四"));
    EXPECT_EQ(state.document.gTeacherRenameQueue.size(), 1);
    // Moving to another row confirms the name just as Enter does, and the second rename joins the
    // queue behind the first.
    typeName(2, u8("钱七"), true);
    EXPECT_EQ(state.document.gTeacherRenameQueue, (QStringList{u8("张三@赵六"), u8("李四@钱七")}));

    // The save applies the queue to the whole document.
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click("任课_保存");
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("教师名单")), u8("赵六,钱七,王五,"));
    // The assignments now stand under the new name's key. The 9 before the bar is the sum of the
    // items, 6 and 3.
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("赵六")), u8("9|一年级(1)班 语文 6 节,兼职 书法 3 节,"));
}

TEST_F(AllocationEditingTest, EnterAppendsARowWhoseNameIsNoRename)
{
    open(SchoolSections + FewAssignments);
    // Row 3 is the last of four rows, heading included, so Enter in its name cell adds row 4.
    at(3, 0);
    key(Qt::Key_Return);
    ASSERT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(grid()->currentRow(), 4);
    // The new row had no name before, so there is nothing to rename in the timetable: the queue
    // stays empty and the document unmodified, and the count starts at 0.
    typeName(4, u8("赵六"));
    EXPECT_EQ(cell(4, 1), u8("0"));
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    EXPECT_FALSE(state.document.gDocumentModified);

    click("按钮5"); // the class view only moves down
    at(2, 1);
    key(Qt::Key_Enter);
    EXPECT_EQ(grid()->currentRow(), 3);
    key(Qt::Key_Enter);
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->rowCount(), 4);
}

TEST_F(AllocationEditingTest, DeletingAPlacedAssignmentMovesItsLessonsIntoTheBuffer)
{
    QString teachers = FewAssignments;
    // The 21 is 6 + 5 + 7 + 1 + 2. 二年级(1)班 数学 is assigned for one period while four such lessons
    // are placed below, which shows whether the deletion goes by the assignment or by the grid.
    teachers.replace(u8("王五=0|"), u8("王五=21|一年级(2)班 语文 6 节,一年级(2)班 数学 5 节,二年级(1)班 语文 7 节,"
                                      "二年级(1)班 数学 1 节,一年级(2)班 书法 2 节,"));
    open(SchoolSections + teachers);
    // The arguments are period, day and class, so the four lessons lie on a diagonal, one on each
    // of four days.
    for (int d = 1; d <= 4; ++d)
        place(d, d, 3, "数学", "王五");
    place(5, 1, 3, "语文", "王五");
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(u8("李四"), u8("一年级(1)班 数学 1 节,"))};
    state.scheduler.gUnplacedLessonCount = 1;
    ASSERT_TRUE(state.assignments.gAssignedPairs.contains(u8(",二年级(1)班数学,")));

    // Assignments start in column 2, so column 5 is the fourth one, 二年级(1)班 数学.
    at(3, 5);
    menu("删除所选任课");
    // Columns right of the longest row went.
    EXPECT_EQ(row(3), (QStringList{u8("王五"), u8("20"), u8("一年级(2)班 语文 6 节"), u8("一年级(2)班 数学 5 节"),
                                   u8("二年级(1)班 语文 7 节"), u8("一年级(2)班 书法(兼) 2 节")}));
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(lesson(d, d, 3), QString());
    EXPECT_EQ(lesson(5, 1, 3), LessonCellText(u8("语文"), u8("王五")));
    // All four placed lessons go to the buffer, though the assignment named only one period.
    // Lessons are matched by class, subject and teacher, so his 语文 lesson in the same class stays.
    EXPECT_EQ(unplaced("王五"), u8("二年级(1)班 数学 4 节"));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 1);
    // One lesson was waiting before and four joined it, which makes 5; of five placed lessons one
    // is left.
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 5);
    EXPECT_EQ(host.status.value(2), u8("已排:1节 未排:5节"));
    // Pairs are joined by commas. The comma in front keeps the search from matching the end of a
    // longer entry, and the same subject in another class must remain.
    EXPECT_FALSE(state.assignments.gAssignedPairs.contains(u8(",二年级(1)班数学,")));
    EXPECT_TRUE(state.assignments.gAssignedPairs.contains(u8("一年级(2)班数学,")));
    EXPECT_TRUE(state.assignments.gAllocationChangedGrid);
    EXPECT_TRUE(state.assignments.gAllocationModified);
    // Four assignments are left in columns 2 to 5, so 6 is the next free column.
    EXPECT_EQ(state.assignments.gNextFreeColumn, 6);
    // The totals cover all teachers: 9 + 5 + 20 = 34. Part-time work is 3 + 2 = 5 of these, which
    // leaves 29 for teaching.
    EXPECT_EQ(label("标签2"), u8("总节数:34\r\n兼职:5\r\n上课:29"));

    // The save also saves the timetable with its buffer.
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click("任课_保存");
    EXPECT_EQ(DocumentValue(path, u8("未排课程"), u8("王五")), u8("二年级(1)班 数学 4 节"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("王五")).section(QLatin1Char('|'), 0, 0), u8("20"));
}

TEST_F(AllocationEditingTest, ColumnsAreTrimmedButNeverBelowThree)
{
    open(SchoolSections + u8("[教师任课设置]\r\n张三=6|一年级(1)班 语文 6 节,\r\n教师数=1\r\n教师名单=张三,\r\n"));
    ASSERT_EQ(grid()->columnCount(), 15);
    // Column 1 holds the total and not an assignment, so the command must leave the row and the
    // columns as they are.
    at(1, 1);
    menu("删除所选任课"); // the total is no assignment
    EXPECT_EQ(grid()->columnCount(), 15);
    at(1, 2);
    menu("删除所选任课");
    // Nothing is left in any row, yet the name, the total and one empty assignment column remain,
    // so there is still a cell to fill.
    EXPECT_EQ(grid()->columnCount(), 3);
    EXPECT_EQ(row(1), (QStringList{u8("张三"), u8("0"), QString()}));
    EXPECT_EQ(state.assignments.gAssignedPairs, QString());
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid); // no lesson was placed
}

TEST_F(AllocationEditingTest, DeletingATeachersAssignmentsKeepsHisRow)
{
    open(SchoolSections + FewAssignments);
    at(2, 1);
    menu("删除此教师任课"); // 李四 has no placed lessons
    EXPECT_EQ(row(2).mid(0, 3), (QStringList{u8("李四"), u8("0"), QString()}));
    // Only his own pair is taken out; the pairs of the other teachers keep their order.
    EXPECT_EQ(state.assignments.gAssignedPairs, u8("一年级(1)班语文,兼职书法,"));
    // No lesson left the timetable, so the status bar is not written at all; only the assignments
    // count as modified.
    EXPECT_FALSE(host.status.contains(2));
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
    EXPECT_TRUE(state.assignments.gAllocationModified);

    place(1, 2, 1, "语文", "张三");
    // A lesson given by two teachers goes when either loses the assignment. It is buffered under
    // the joint name, so the second teacher is not lost from it.
    place(2, 2, 1, "语文", "王五、张三");
    at(1, 3);
    menu("删除此教师任课");
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));
    EXPECT_EQ(unplaced("王五、张三"), u8("一年级(1)班 语文 1 节")); // the shared lesson stays whole
    EXPECT_EQ(host.status.value(2), u8("已排:0节 未排:2节"));
    EXPECT_EQ(label("标签2"), u8("总节数:0\r\n兼职:0\r\n上课:0"));
}

TEST_F(AllocationEditingTest, AFlippedMasterGridIsBroughtBackBeforeLessonsLeave)
{
    open(SchoolSections + FewAssignments);
    place(2, 3, 1, "语文", "张三");
    // The lesson is placed first and the grid turned afterwards. The deletion has to turn the grid
    // back before it searches, because class, day and period are found by position.
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    at(1, 2);
    menu("删除此教师任课");
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_EQ(lesson(2, 3, 1), QString());
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));
}

TEST_F(AllocationEditingTest, DeletingEveryAssignmentAsksAndKeepsTheLessonsCounted)
{
    open(SchoolSections + FewAssignments);
    place(1, 1, 1, "语文", "张三");
    place(1, 1, 2, "数学", "李四");
    // Row 2, column 2 is the cell of 李四's lesson: first period, second class. When the lesson
    // goes, its fixed colour must go too, or an empty cell would still look fixed.
    state.grid.gMasterGrid.setBackground(2, 2, colours::FixedLessonColour);
    // The mark for a period without lessons is cell text as well, but not a lesson, so the
    // deletion must leave it in place.
    state.grid.gMasterGrid.setTextAndBackground(3, 1, lessoncell::NoLesson, colours::NoLessonColour);

    // The answer No is tried first: assignments, lessons and the modified flag must all be
    // untouched.
    prompts.expectQuestion(DeleteEveryQuestion, false, MessageIcon::Information);
    menu("删除所有教师任课");
    EXPECT_EQ(cell(1, 2), u8("一年级(1)班 语文 6 节"));
    EXPECT_EQ(lesson(1, 1, 1), LessonCellText(u8("语文"), u8("张三")));
    EXPECT_FALSE(state.assignments.gAllocationModified);

    prompts.expectQuestion(DeleteEveryQuestion, true, MessageIcon::Information);
    menu("删除所有教师任课");
    EXPECT_EQ(row(1).mid(0, 4), (QStringList{u8("张三"), u8("0"), QString(), QString()}));
    EXPECT_EQ(state.assignments.gAssignedPairs, QString());
    EXPECT_EQ(lesson(1, 1, 2), QString());
    EXPECT_EQ(state.grid.gMasterGrid.background(2, 2), colours::White);
    EXPECT_EQ(state.grid.gMasterGrid.text(3, 1), lessoncell::NoLesson);
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));
    EXPECT_EQ(unplaced("李四"), u8("一年级(2)班 数学 1 节"));
    EXPECT_EQ(host.status.value(2), u8("已排:0节 未排:2节"));
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(label("标签2"), u8("总节数:0\r\n兼职:0\r\n上课:0"));

    // In the class view it empties the teacher cells. The deletions above are dropped on the
    // way there.
    prompts.expectQuestion(u8("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false);
    click("按钮5");
    ASSERT_EQ(cell(1, 1), u8("张三"));
    prompts.expectQuestion(DeleteEveryQuestion, true, MessageIcon::Information);
    menu("删除所有教师任课");
    // The subject in column 0 stays and the four class cells beside it are emptied.
    EXPECT_EQ(row(1), (QStringList{u8("语文"), QString(), QString(), QString(), QString()}));
}

TEST_F(AllocationEditingTest, ClearingEverythingLeavesTheMasterGridAlone)
{
    open(SchoolSections + FewAssignments);
    place(1, 1, 1, "语文", "张三");
    // Unlike the menu command this button asks nothing and touches only the assignment grid. The
    // placed lesson stays, so the flag for a changed timetable stays false while the assignments
    // count as modified.
    click("按钮6");
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{u8("张三"), u8("0"), QString()}));
    EXPECT_EQ(state.assignments.gAssignedPairs, QString());
    EXPECT_EQ(lesson(1, 1, 1), LessonCellText(u8("语文"), u8("张三")));
    EXPECT_EQ(label("标签2"), u8("总节数:0\r\n兼职:0\r\n上课:0"));
    EXPECT_TRUE(state.assignments.gAllocationModified);
    EXPECT_FALSE(state.assignments.gAllocationChangedGrid);
}

TEST_F(AllocationEditingTest, DeleteAsksThenTakesTheWholeRow)
{
    open(SchoolSections + FewAssignments);
    place(1, 1, 1, "语文", "张三");
    at(1, 2);
    // The question names the teacher of the cursor row, whichever column the cursor is in.
    prompts.expectQuestion(QStringLiteral("确认要删除“%1”这一行吗?").arg(u8("张三")), false, MessageIcon::Information);
    key(Qt::Key_Delete);
    EXPECT_EQ(grid()->rowCount(), 4);

    prompts.expectQuestion(QStringLiteral("确认要删除“%1”这一行吗?").arg(u8("张三")), true, MessageIcon::Information);
    key(Qt::Key_Delete);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(cell(1, 0), u8("李四"));
    EXPECT_EQ(grid()->currentRow(), 1); // the row that moved up
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_EQ(unplaced("张三"), u8("一年级(1)班 语文 1 节"));
    EXPECT_EQ(state.assignments.gAssignedPairs, u8("一年级(1)班数学,")); // his subjects are open again
    // Only 李四's 5 periods are left, since 王五 has none.
    EXPECT_EQ(label("标签2"), u8("总节数:5\r\n兼职:0\r\n上课:5"));

    at(2, 1);
    prompts.expectQuestion(QStringLiteral("确认要删除“%1”这一行吗?").arg(u8("王五")), true, MessageIcon::Information);
    key(Qt::Key_Delete);
    EXPECT_EQ(grid()->rowCount(), 2);
    // Row 2 was the last one, so no row moves up into its place and the cursor steps back to row
    // 1.
    EXPECT_EQ(grid()->currentRow(), 1); // the new last row

    // The teacher keeps his place in the teacher list, without assignments.
    prompts.expectMessage(QStringLiteral("保存完毕!"), MessageIcon::Information);
    click("任课_保存");
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("教师名单")), u8("张三,李四,王五,"));
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("张三")), QString());
}

TEST_F(AllocationEditingTest, RowMovesCarryWholeRowsGapsIncluded)
{
    open(SchoolSections + FewAssignments);
    // With column 2 empty and the next assignment still in column 3, a move that closed up the row
    // would show in the comparison.
    grid()->setText(1, 2, QString()); // a gap before 兼职 书法
    const QStringList first = row(1);
    const QStringList second = row(2);
    at(1, 4);
    click("按钮8");
    EXPECT_EQ(row(1), second);
    EXPECT_EQ(row(2), first);
    // The cursor goes along with the moved row but returns to its name cell, so a second click
    // would move the same teacher on.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 0);
    // Changing the order of the rows does not count as an unsaved change of the assignments.
    EXPECT_FALSE(state.assignments.gAllocationModified);

    click("按钮2");
    EXPECT_EQ(row(1), first);
    EXPECT_EQ(grid()->currentRow(), 1);
    click("按钮2"); // the first row stays
    EXPECT_EQ(row(1), first);
    at(3, 0);
    click("按钮8"); // so does the last
    EXPECT_EQ(cell(3, 0), u8("王五"));
}

TEST_F(AllocationEditingTest, TheMenuOffersTeacherCommandsOnlyInTheTeacherView)
{
    open(SchoolSections + FewAssignments);
    QMenu *menu = window->allocationMenu();
    // Menu entries are looked up by object name, and visibility is read while the menu is open.
    const auto visible = [&](const char *item) { return control<QAction>(*menu, u8(item))->isVisible(); };
    // Opening the menu at a point first moves the cursor to the cell there, so the command chosen
    // works on the cell that was clicked.
    editing->showAllocationMenu(grid()->visualRect(grid()->model()->index(2, 3)).center());
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 3);
    EXPECT_TRUE(visible("删除所选任课"));
    menu->hide();
    click("按钮5");
    editing->showAllocationMenu(QPoint(5, 5));
    EXPECT_FALSE(visible("添加任课"));
    EXPECT_FALSE(visible("删除此教师任课"));
    EXPECT_TRUE(visible("删除所有教师任课"));
    EXPECT_TRUE(visible("导入任课设置"));
    menu->hide();
}

// Scrolled sideways, the teacher view keeps its names and counts in view: a click on them is a
// click on the cell shown there (the right button's menu too), a double click on a count edits
// nothing, a name clicked stays under the pointer when the cursor on it frees the columns, and
// the cursor moving left stops beside the frozen columns, never under them.
TEST_F(AllocationEditingTest, TheFrozenNamesAndCountsAnswerClicksWhereTheyAreShown)
{
    open(SchoolSections + TeacherSectionText);
    window->show();
    // The window is made narrow so that the columns do not fit and there is something to scroll;
    // scrollAway checks this through the scroll bar's maximum.
    window->resize(420, 360);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    QScrollBar *across = grid()->horizontalScrollBar();
    const auto shown = [&](int r, int c) { return grid()->visualRect(grid()->model()->index(r, c)); };
    const auto scrollAway = [&] {
        at(1, 3); // the cursor off the names freezes them and the counts
        ASSERT_EQ(grid()->frozenColumnCount(), 2);
        // Lets pending layout work run, so that the scroll bar's range is up to date when its
        // maximum is read.
        QCoreApplication::processEvents();
        ASSERT_GT(across->maximum(), 0);
        across->setValue(across->maximum());
    };
    const auto rightClick = [&](QPoint point) {
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, point);
        // The context menu event is sent by hand after the press and release. It carries the point
        // twice, in viewport and in screen coordinates.
        QContextMenuEvent menuAt(QContextMenuEvent::Mouse, point, grid()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(grid()->viewport(), &menuAt);
        EXPECT_TRUE(window->allocationMenu()->isVisible());
        window->allocationMenu()->hide();
    };

    scrollAway();
    // Although the grid is scrolled fully to the right, the counts still begin where the names
    // end.
    EXPECT_EQ(shown(2, 1).left(), grid()->columnWidth(0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, shown(2, 1).center());
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 1);
    EXPECT_EQ(label("标签3"), u8("当前为第 2 位老师"));
    EXPECT_EQ(background(2, 1), colours::Yellow);

    scrollAway();
    rightClick(shown(3, 1).center());
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), 1);

    scrollAway();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, shown(1, 1).center());
    QCoreApplication::processEvents();
    // A line edit below the grid would mean that the double click had opened an editor on the
    // count.
    EXPECT_EQ(grid()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(cell(1, 1), u8("14"));
    EXPECT_EQ(grid()->currentRow(), 1);

    // A name: the columns are freed and the name is still where it was clicked.
    scrollAway();
    // The point is fixed before the click. The click frees the columns, so asking for the cell's
    // place afterwards would not show whether the name had moved from under the pointer.
    const QPoint name = shown(2, 0).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_EQ(grid()->frozenColumnCount(), 0);
    EXPECT_EQ(grid()->indexAt(name), grid()->model()->index(2, 0));
    scrollAway();
    rightClick(shown(3, 0).center());
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), 0);

    scrollAway();
    at(1, 4);
    key(Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), 3);
    const int strip = grid()->columnWidth(0) + grid()->columnWidth(1);
    // Frozen columns cover whatever is scrolled beneath them, so a cell reached from the right
    // must start at the strip's right edge: the widths of columns 0 and 1 together.
    EXPECT_EQ(shown(1, 3).left(), strip);
    key(Qt::Key_Left);
    EXPECT_EQ(shown(1, 2).left(), strip);
}

TEST_F(AllocationEditingTest, TheEditorOpensInThreeWays)
{
    open(SchoolSections + FewAssignments);
    // 编辑任课 from the class view: back to the teacher view, modeless.
    click("按钮5");
    click("按钮1");
    ASSERT_NE(editing->editorWindow(), nullptr);
    EXPECT_TRUE(editing->teacherViewShown());
    EXPECT_FALSE(editing->editorWindow()->isModal());
    EXPECT_EQ(editing->editorWindow()->windowTitle(), u8("编辑任课"));
    // Switching to the class view closes it.
    QPointer<AssignmentEditorWindow> editor = editing->editorWindow();
    // The QPointer turns null once the editor is destroyed, so it shows deletion and not merely a
    // hidden window.
    click("按钮5");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    click("按钮4");

    // A double click on an item cell.
    emit grid()->cellDoubleClicked(1, 1);
    // Column 1 is the total, so a double click there opens nothing; column 2 is the first
    // assignment cell.
    EXPECT_EQ(editing->editorWindow(), nullptr);
    emit grid()->cellDoubleClicked(1, 2);
    ASSERT_NE(editing->editorWindow(), nullptr);
    editing->editorWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // 添加任课: modal, on the cursor row.
    bool modal = false;
    // The editor is modal this time, so menu() does not return until it closes. The timer fires
    // inside its event loop, notes which window is open and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget *shown = QApplication::activeModalWidget()) {
            modal = shown->objectName() == u8("AssignmentEditorWindow");
            shown->close();
        }
    });
    at(3, 1);
    menu("添加任课");
    EXPECT_TRUE(modal);
    // 王五 has no assignments, so the next one would go into column 2 of his row 3.
    EXPECT_EQ(state.assignments.gNextFreeRow, 3);
    EXPECT_EQ(state.assignments.gNextFreeColumn, 2);

    // It closes with the allocation window.
    click("按钮1");
    editor = editing->editorWindow();
    ASSERT_FALSE(editor.isNull());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(AllocationEditingTest, EditAssignmentsNamesMissingSetupAndClosesTheWindow)
{
    open(SchoolSections + FewAssignments);
    // The subject is blanked in the file after the window has opened, so the button must look at
    // the document again and not rely on what was loaded.
    ASSERT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), u8("科目设置"), u8("科目1"), u8("")));
    prompts.expectMessage(u8("请先设置好科目信息"));
    click("按钮1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(openers.subjectSettings, 1);
}

// The same with changes the locked timetable cannot take: the window stays with them, and
// the subject settings do not open beside it.
TEST_F(AllocationEditingTest, EditAssignmentsOpensNothingWhileTheWindowKeepsItsChanges)
{
    open(SchoolSections + FewAssignments);
    ASSERT_TRUE(WriteDocumentValue(path, ProgramDocumentPassword(), u8("科目设置"), u8("科目1"), u8("")));
    at(2, 2);
    menu("删除所选任课"); // 李四's 一年级(1)班 数学
    ASSERT_TRUE(state.assignments.gAllocationModified);
    const QStringList edited = row(2);
    // His only assignment had 5 periods, so the total falls to 0.
    ASSERT_EQ(edited.value(1), u8("0"));
    // Locked only after the deletion, so the edit itself succeeds and just the save is refused.
    state.document.gTimetableLocked = true;
    // The prompts come in this order: the missing subjects, the offer to save, answered Yes, and
    // then the refusal because of the lock. As the changes could not be stored, the close is given
    // up.
    prompts.expectMessage(u8("请先设置好科目信息"))
        .expectQuestion(u8("老师的课程分配情况已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), true)
        .expectMessage(u8("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click("按钮1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(openers.subjectSettings, 0);
    EXPECT_EQ(row(2), edited);
    EXPECT_TRUE(state.assignments.gAllocationModified);
    // The file still holds the assignment, so the edited row exists only in the window.
    EXPECT_EQ(DocumentValue(path, u8("教师任课设置"), u8("李四")), u8("5|一年级(1)班 数学 5 节,"));
}

TEST_F(AllocationEditingTest, TheTutorialButtonOpensTheVideoOnce)
{
    open(SchoolSections + FewAssignments);
    click("图形按钮1");
    EXPECT_EQ(openers.tutorial, 1);
    // The button is disabled after its first use, so a second click cannot open the video again.
    EXPECT_FALSE(control<QAbstractButton>(*window, u8("图形按钮1"))->isEnabled());
}

} // namespace

TEST_F(AllocationEditingTest, ASaveWhoseTimetableCannotBeWrittenSaysSoAndNeverThatItIsDone)
{
    open(SchoolSections + FewAssignments);
    // Five days of six periods give the thirty lessons that make the timetable too large for the
    // limit below.
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 6; ++p)
            place(p, d, 1, "语文", "张三");
    // place() puts lessons straight into the grid, so the flags are set by hand to make the save
    // write both the assignments and the timetable.
    state.assignments.gAllocationChangedGrid = true;
    state.assignments.gAllocationModified = true;
    const QByteArray before = readBytes(path);
    // The disk would take the saved assignments (some 370 bytes more) but not the timetable
    // with its thirty lessons (some 500 more again): neither is written.
    prompts.expectMessage(u8("任课设置和课表都没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nFile too large"),
                          MessageIcon::Warning);
    {
        // The 600 spare bytes lie between the two needs: 370 for the assignments would fit, 370 +
        // 500 = 870 with the timetable would not. The inner block ends the limit object before the
        // file is read back.
        FileSizeLimit full(rlim_t(before.size() + 600));
        click("任课_保存");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Compared byte for byte: the assignments would have fitted on their own, but must not be
    // stored without the timetable that belongs to them.
    EXPECT_EQ(readBytes(path), before);
    ASSERT_FALSE(window.isNull()) << "the window stays open with its changes";
    EXPECT_TRUE(window->isVisible());
    // Both flags stay set, so the changes still count as unsaved.
    EXPECT_TRUE(state.assignments.gAllocationModified);
    EXPECT_TRUE(state.assignments.gAllocationChangedGrid);
}
