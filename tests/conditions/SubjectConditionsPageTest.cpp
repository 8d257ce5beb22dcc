/*
 * Plays the user on the subject page: picks in the boxes, button clicks, row selections and menu
 * commands, each followed by a look at the grid, the explanation, the balloon and the modified
 * flag. Picks pass through the same signal a real choice sends, so the boxes react to one another
 * as they do in use. The usual path is subject, kind, reference, then add or modify, and the order
 * matters because a new kind can replace the reference list. Tests store their conditions before
 * open(), since the window reads them then. The last two tests turn to the teacher grid, which
 * shares the context menu.
 */
#include "ConditionWindowFixture.h"

#include "conditions/ConditionGrid.h"
#include "conditions/ConditionGridMenu.h"
#include "conditions/ConditionsWindow.h"
#include "conditions/SubjectConditionsPage.h"
#include "conditions/SummaryBalloon.h"
#include "document/TimetableSections.h"
#include "support/Controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>

using namespace kelvor;
using namespace kelvor::test;
using namespace kelvor::conditions;

namespace {

// The subject page driven through its controls; the school has 语文, 数学 and 英语.
class SubjectPageTest : public ConditionWindowTest {
protected:
    // The teacher names matter to the tests on recommended values: conditions of unlisted teachers
    // would get no row in the teacher grid.
    void SetUp() override
    {
        ConditionWindowTest::SetUp();
        write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,张三丰,李四,"));
    }

    void open()
    {
        window = std::make_unique<ConditionsWindow>(context());
        window->show();
        // hasFocus is true only in the active window, so the focus checks need the window
        // activated as well as shown.
        QApplication::setActiveWindow(window.get());
    }
    QComboBox *box(const char *name) const { return FindControl<QComboBox>(*window, name); }
    ConditionGrid *grid(const char *name = "高级表格1") const { return FindControl<ConditionGrid>(*window, name); }
    QString explanation() const { return FindControl<QLabel>(*window, "标签11")->text(); }
    SummaryBalloon *balloon() const { return FindControl<SummaryBalloon>(*window, "气球提示框1"); }
    // A button of the subject page (the teacher page has buttons of the same names).
    void click(const char *name) const { FindControl<QPushButton>(*window->subjectPage(), name)->click(); }
    // Hands out the action itself, so a test can trigger a command without opening the menu at a
    // cell.
    QAction *menuItem(const QString &caption) const
    {
        return FindControl<ConditionGridMenu>(*window, "表格")->item(caption);
    }

    // A pick of the user in a list.
    void pick(const char *name, const QString &text) const
    {
        QComboBox *list = box(name);
        const int index = list->findText(text);
        // A failed assertion leaves this helper but not the test that called it; the test runs on
        // with the box unchanged.
        ASSERT_GE(index, 0) << name << " offers no " << text.toStdString();
        // Setting the index from code does not send activated, which Qt reserves for the user's
        // choice. The signal is therefore sent by hand in the next statement, and a test can leave
        // it out to set a box without a pick.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Subject, kind and reference picked in turn.
    void pickCondition(const QString &subject, const QString &kind, const QString &reference) const
    {
        // The reference has to come last, because picking the kind may swap the list of references
        // and clear the chosen one.
        pick("组合框1", subject);
        pick("组合框2", kind);
        pick("组合框3", reference);
    }
    static QStringList items(const QComboBox *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // The header is left out, so element 0 is grid row 1 and rows()[1] is grid row 2.
    QList<QStringList> rows(const char *name = "高级表格1") const { return grid(name)->conditionRows(); }

    // Empty until open() is called. The helpers above dereference it, so open() must come first in
    // a test.
    std::unique_ptr<ConditionsWindow> window;
};

// One expected condition in grid order. The defaults, adopt 是 and priority 0, match a stored
// condition without a priority of its own.
QStringList row(const QString &subject, const QString &kind, const QString &reference,
                const QString &adopt = QStringLiteral("是"), const QString &priority = QStringLiteral("0"))
{
    return {subject, kind, reference, adopt, priority};
}

TEST_F(SubjectPageTest, AddTakesTheEditorsAndSelectsTheNewRow)
{
    open();
    // The counts are those of a fresh page: the fifteen numbers are offered as references before a
    // kind is picked.
    EXPECT_EQ(items(box("组合框2")).size(), 9);
    EXPECT_EQ(items(box("组合框3")).size(), 15);
    EXPECT_EQ(items(box("组合框4")), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    EXPECT_EQ(items(box("组合框14")).size(), 6);

    pick("组合框1", QStringLiteral("语文"));
    // This kind takes days instead of numbers, so the list is replaced, the choice emptied and the
    // unit label hidden. The explanation stays general until a reference is there.
    pick("组合框2", QStringLiteral("不排在"));
    EXPECT_EQ(box("组合框3")->currentText(), QString());
    EXPECT_TRUE(FindControl<QLabel>(*window, "标签4")->isHidden());
    EXPECT_EQ(explanation(), QStringLiteral("说明:语文课不能排在后面参照值设置的时间"));
    EXPECT_EQ(box("组合框4")->currentText(), QString());
    // Picking a reference fills the empty adopt box with 是 and makes the explanation concrete.
    pick("组合框3", QStringLiteral("星期一上午"));
    EXPECT_EQ(box("组合框4")->currentText(), QStringLiteral("是"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示语文课不排在星期一上午"));
    pick("组合框14", QStringLiteral("2"));

    click("添加条件");
    EXPECT_EQ(rows(), QList<QStringList>{row(QStringLiteral("语文"), QStringLiteral("不排在"),
                                             QStringLiteral("星期一上午"), QStringLiteral("是"), QStringLiteral("2"))});
    EXPECT_EQ(grid()->cellTextColour(1, 3), colours::Red);
    // The added row becomes the current one; it is row 1 because the header takes row 0.
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_TRUE(state.constraints.gConditionsModified);
    EXPECT_TRUE(balloon()->isVisible());
    // The balloon shows the group of the current row, here one subject under 不排在星期一上午.
    EXPECT_EQ(balloon()->text(), QStringLiteral("科目条件1:不排在星期一上午 的科目:\r\n  语文 \r\n\r\n"));
    // The balloon belongs to its page: a click on another page's tab takes it away.
    auto *tabs = FindControl<QTabWidget>(*window, "高级选择夹1");
    // A real mouse click on the tab bar, so the test covers what a user does and not a change of
    // index from code.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(balloon()->isVisible());
    // Returns to the subject page for the adds that follow.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The same again is skipped without a word; 星期一 alone is another condition.
    click("添加条件");
    EXPECT_EQ(grid()->conditionRowCount(), 1);
    pick("组合框3", QStringLiteral("星期一"));
    // Picked after the reference, since picking a reference filled this box with 是 earlier in the
    // test.
    pick("组合框4", QStringLiteral("否"));
    click("添加条件");
    ASSERT_EQ(grid()->conditionRowCount(), 2);
    EXPECT_EQ(grid()->cellText(2, 2), QStringLiteral("星期一"));
    EXPECT_EQ(grid()->cellTextColour(2, 3), colours::Blue);

    // Saved, the rows reach the document as entered.
    prompts.expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    FindControl<QPushButton>(*window, "按钮2")->click();
    // The entries follow the order of the rows. The priority of 2 on the first row is not part of
    // its entry.
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,不排在,星期一上午,是|语文,不排在,星期一,否"));
}

TEST_F(SubjectPageTest, AllSubjectsSkipsSilentlyAndEndsOnTheLastSubject)
{
    // 英语 already has a number for 一天不超过, so the add for all subjects must pass it over. The 排在前 of
    // 数学 is another kind and does not stand in the way.
    writeCondition(SubjectListKey, QStringLiteral("英语,一天不超过,3,是|数学,排在前,2,否"));
    open();
    pickCondition(QStringLiteral("所有科目"), QStringLiteral("一天不超过"), QStringLiteral("2"));
    click("添加条件");
    // The stored rows stay in front, and the new ones follow in the order of the subject list, 语文
    // before 数学.
    EXPECT_EQ(rows(), (QList<QStringList>{
                          row(QStringLiteral("英语"), QStringLiteral("一天不超过"), QStringLiteral("3")),
                          row(QStringLiteral("数学"), QStringLiteral("排在前"), QStringLiteral("2"), QStringLiteral("否")),
                          row(QStringLiteral("语文"), QStringLiteral("一天不超过"), QStringLiteral("2")),
                          row(QStringLiteral("数学"), QStringLiteral("一天不超过"), QStringLiteral("2")),
                      }));
    // The subject box ends on the last listed subject even though 英语 itself was skipped.
    EXPECT_EQ(box("组合框1")->currentText(), QStringLiteral("英语"));
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // 排在后 against 排在前, and a second 排在前, add nothing and say nothing.
    state.constraints.gConditionsModified = false;
    // 数学 holds 排在前 with 2, which rules out 排在后 as a contradiction and a second 排在前 as a repeated
    // numeric kind.
    pickCondition(QStringLiteral("数学"), QStringLiteral("排在后"), QStringLiteral("5"));
    click("添加条件");
    pick("组合框2", QStringLiteral("排在前"));
    pick("组合框3", QStringLiteral("4"));
    click("添加条件");
    EXPECT_EQ(grid()->conditionRowCount(), 4);
    EXPECT_TRUE(state.constraints.gConditionsModified) << "a skipped add still counts as an edit";

    // Every subject staggered against 数学: 数学 itself is left out.
    pickCondition(QStringLiteral("所有科目"), QStringLiteral("同节课内错开"), QStringLiteral("数学"));
    click("添加条件");
    // Four rows plus 语文 and 英语 make six.
    ASSERT_EQ(grid()->conditionRowCount(), 6);
    EXPECT_EQ(grid()->cellText(5, 0), QStringLiteral("语文"));
    EXPECT_EQ(grid()->cellText(6, 0), QStringLiteral("英语"));
}

TEST_F(SubjectPageTest, RefusedAddsSayWhyAndFocusTheEditor)
{
    open();
    prompts.expectMessage(QStringLiteral("请选择设置条件的科目!"), MessageIcon::Information);
    click("添加条件");
    // Besides the message, the focus moves to the editor that is still empty. The boxes are filled
    // one at a time here, so the checks are met in their order.
    EXPECT_TRUE(box("组合框1")->hasFocus());

    pick("组合框1", QStringLiteral("语文"));
    prompts.expectMessage(QStringLiteral("请选择设置的条件!"), MessageIcon::Information);
    click("添加条件");
    EXPECT_TRUE(box("组合框2")->hasFocus());

    pick("组合框2", QStringLiteral("不排在"));
    prompts.expectMessage(QStringLiteral("请选择节数!"), MessageIcon::Information);
    // The new kind left the reference box without a choice, so the add stops there before it looks
    // at the adopt flag.
    click("添加条件");
    EXPECT_TRUE(box("组合框3")->hasFocus());

    // A reference set without a pick leaves the adopt flag empty.
    box("组合框3")->setCurrentIndex(0);
    prompts.expectMessage(QStringLiteral("请选择调整时是否按此条件!"), MessageIcon::Information);
    click("添加条件");
    EXPECT_TRUE(box("组合框4")->hasFocus());

    // The subject itself as partner: refused when picked and again when added.
    pick("组合框2", QStringLiteral("同节课内错开"));
    // A staggering kind offers the subjects themselves as references.
    EXPECT_EQ(items(box("组合框3")), (QStringList{QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")}));
    // The warning at the pick does not undo the choice, so the box still holds 语文. That is why the
    // add has to test for the same subject again.
    prompts.expectMessage(QStringLiteral("错开的课程不能是同一科目!"), MessageIcon::Information);
    pick("组合框3", QStringLiteral("语文"));
    EXPECT_EQ(box("组合框3")->currentText(), QStringLiteral("语文"));
    prompts.expectMessage(QStringLiteral("错开的课程不能是同一科目!"), MessageIcon::Information);
    click("添加条件");

    EXPECT_EQ(grid()->conditionRowCount(), 0);
    // A refused add is no edit, unlike an add that is skipped because of an existing row.
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(SubjectPageTest, ChoosingAKindRebuildsTheReferencesAndExplains)
{
    open();
    // No subject is picked yet, so the explanation speaks of the subjects that have this condition
    // instead of naming one.
    pick("组合框2", QStringLiteral("一天不超过"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:设置此条件的科目在同一个班每天的节数不超过设置的参照值"));
    pick("组合框1", QStringLiteral("语文"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:设置此条件的科目在同一个班每天的节数不超过设置的参照值"))
        << "no reference yet: the subject alone explains nothing new";
    pick("组合框3", QStringLiteral("3"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示各班语文每天的节数不超过3节"));
    // Once kind and reference are there, changing the subject alone rewrites the explanation.
    pick("组合框1", QStringLiteral("数学"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示各班数学每天的节数不超过3节"));

    // Another numeric kind keeps the list and the number.
    pick("组合框2", QStringLiteral("排在前"));
    // Both kinds use the numbers 1 to 15, so the 3 remains a valid choice.
    EXPECT_EQ(box("组合框3")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示数学排在第3节之前（包括第3节）"));
    pick("组合框2", QStringLiteral("排在后"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示数学排在每天最后的3节之内（包括倒数第3节）"));

    pick("组合框2", QStringLiteral("不排在"));
    EXPECT_EQ(items(box("组合框3")).size(), 28);
    // The number 3 does not exist among the 28 day entries, and the box ends up without a choice.
    EXPECT_EQ(box("组合框3")->currentText(), QString());
    EXPECT_TRUE(FindControl<QLabel>(*window, "标签4")->isHidden());
    EXPECT_EQ(explanation(), QStringLiteral("说明:数学课不能排在后面参照值设置的时间"));

    // 不连排 shows 无 and leaves the unit label as it is.
    pick("组合框2", QStringLiteral("不连排"));
    EXPECT_EQ(items(box("组合框3")), QStringList{QStringLiteral("无")});
    EXPECT_EQ(box("组合框3")->currentText(), QStringLiteral("无"));
    // The label was hidden by 不排在 before and stays hidden, since 不连排 does not touch it.
    EXPECT_TRUE(FindControl<QLabel>(*window, "标签4")->isHidden());
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示数学在同一个班同一天内不连续排课"));

    pick("组合框2", QStringLiteral("一天不超过"));
    EXPECT_EQ(items(box("组合框3")).size(), 15);
    // Coming from 无, the numbers return without a selection, and the unit label is shown again
    // with them.
    EXPECT_EQ(box("组合框3")->currentText(), QString());
    EXPECT_FALSE(FindControl<QLabel>(*window, "标签4")->isHidden());
    // With a subject but no reference, the general text names the subject.
    EXPECT_EQ(explanation(), QStringLiteral("说明:数学在同一个班每天的节数不超过设置的参照值"));

    // 尽量连排 has only its general text.
    pick("组合框2", QStringLiteral("尽量连排"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:数学课在一天内同一班尽量连续排课,如果有2节及以上不能中间夹空"));
    pick("组合框3", QStringLiteral("2"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:数学课在一天内同一班尽量连续排课,如果有2节及以上不能中间夹空"));
    // Picks in the editors change no row, so closing the window now would have nothing to save.
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(SubjectPageTest, SelectingARowFillsTheEditorsExplainsAndSummarises)
{
    writeCondition(SubjectListKey, QStringLiteral("语文,排在前,4,是|数学,不排在,星期三,否|英语,排在前,4,否|数学,一天不超过,2,是"));
    // The key joins subject, kind and reference; the second row shows this priority in its box
    // when it is selected.
    write(PrioritySection, QStringLiteral("数学不排在星期三"), QStringLiteral("3"));
    open();
    grid()->setCurrentCell(1, 2);
    EXPECT_EQ(box("组合框1")->currentText(), QStringLiteral("语文"));
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示语文排在第4节之前（包括第4节）"));
    // Rows with the same kind and reference form one condition, so four rows give three. The group
    // of the current row lists its subjects, here 语文 and 英语, and the others show their title
    // alone.
    EXPECT_EQ(balloon()->text(), QStringLiteral("科目条件1:排在前4节 的科目:\r\n  语文 英语 \r\n\r\n"
                                                "科目条件2:不排在星期三\r\n"
                                                "科目条件3:一天不超过2节\r\n"));

    grid()->setCurrentCell(2, 0);
    EXPECT_EQ(box("组合框1")->currentText(), QStringLiteral("数学"));
    EXPECT_EQ(box("组合框2")->currentText(), QStringLiteral("不排在"));
    EXPECT_EQ(box("组合框3")->currentText(), QStringLiteral("星期三"));
    // Loading a row also rebuilds the reference list for its kind; 星期三 could not be shown among
    // the numbers of the row before.
    EXPECT_EQ(items(box("组合框3")).size(), 28);
    EXPECT_EQ(box("组合框4")->currentText(), QStringLiteral("否"));
    EXPECT_EQ(box("组合框14")->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(FindControl<QLabel>(*window, "标签4")->isHidden());
    EXPECT_EQ(explanation(), QStringLiteral("说明:此条件表示数学课不排在星期三"));
    // The numbering stays the same when another row is selected; what moves is the list of
    // subjects, now under the second condition.
    EXPECT_EQ(balloon()->text(), QStringLiteral("科目条件1:排在前4节\r\n"
                                                "科目条件2:不排在星期三 的科目:\r\n  数学 \r\n\r\n"
                                                "科目条件3:一天不超过2节\r\n"));

    // The header row is no condition.
    grid()->setCurrentCell(0, 1);
    // The editors keep the row selected before, 数学, and are not filled with header texts.
    EXPECT_EQ(box("组合框1")->currentText(), QStringLiteral("数学"));
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(SubjectPageTest, ModifyRewritesTheCurrentRowAfterTheAddTests)
{
    writeCondition(SubjectListKey, QStringLiteral("语文,排在前,4,是|数学,一天不超过,2,是"));
    open();
    // No row is current in a freshly opened grid, so there is nothing to rewrite.
    prompts.expectMessage(QStringLiteral("请选择要修改的条件！"), MessageIcon::Information);
    click("修改条件");

    // The row has to be selected before the boxes are changed, because selecting it loads its own
    // values into them.
    grid()->setCurrentCell(2, 0);
    pick("组合框3", QStringLiteral("3"));
    pick("组合框4", QStringLiteral("否"));
    pick("组合框14", QStringLiteral("5"));
    click("修改条件");
    EXPECT_EQ(rows()[1], row(QStringLiteral("数学"), QStringLiteral("一天不超过"), QStringLiteral("3"),
                             QStringLiteral("否"), QStringLiteral("5")));
    EXPECT_EQ(grid()->cellTextColour(2, 3), colours::Blue);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // "所有科目", an empty reference and a contradiction are refused; the row stays.
    pick("组合框1", QStringLiteral("所有科目"));
    prompts.expectMessage(QStringLiteral("修改条件时只能选择一个科目,不能选择“所有科目”!"), MessageIcon::Information);
    click("修改条件");
    EXPECT_TRUE(box("组合框1")->hasFocus());
    pick("组合框1", QStringLiteral("语文"));
    pick("组合框2", QStringLiteral("不排在"));
    // The change to 不排在 emptied the reference, so the modify fails the same test as an add would.
    prompts.expectMessage(QStringLiteral("请选择节数!"), MessageIcon::Information);
    click("修改条件");
    pick("组合框2", QStringLiteral("排在后"));
    pick("组合框3", QStringLiteral("2"));
    // The current row belongs to 数学, but the draft says 语文, whose first row holds 排在前. 排在后 for 语文
    // would contradict it.
    prompts.expectMessage(QStringLiteral("这个科目已经有相同的条件或相矛盾的条件,不能这样修改!"),
                          MessageIcon::Information);
    click("修改条件");
    // After three refusals the row still has the values of the one successful change.
    EXPECT_EQ(rows()[1], row(QStringLiteral("数学"), QStringLiteral("一天不超过"), QStringLiteral("3"),
                             QStringLiteral("否"), QStringLiteral("5")));
}

TEST_F(SubjectPageTest, DeleteTakesTheCurrentRowDeleteAllEveryRow)
{
    writeCondition(SubjectListKey, QStringLiteral("语文,排在前,4,是|数学,一天不超过,2,是|英语,不连排,无,否"));
    open();
    // Two deletes without effect: first no row is current, then the header is. Neither removes a
    // row or counts as an edit.
    click("删除条件");
    grid()->setCurrentCell(0, 0);
    click("删除条件");
    EXPECT_EQ(grid()->conditionRowCount(), 3);
    EXPECT_FALSE(state.constraints.gConditionsModified);

    grid()->setCurrentCell(2, 1);
    click("删除条件");
    ASSERT_EQ(grid()->conditionRowCount(), 2);
    // 数学 was row 2; the row below it moved up into its place.
    EXPECT_EQ(grid()->cellText(2, 0), QStringLiteral("英语"));
    EXPECT_TRUE(state.constraints.gConditionsModified);

    click("删除所有");
    // The header survives, so an emptied grid has one row and no conditions.
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->cellText(0, 0), QStringLiteral("科目"));
    state.constraints.gConditionsModified = false;
    click("删除所有");
    EXPECT_TRUE(state.constraints.gConditionsModified) << "an empty grid emptied still counts as an edit";
}

TEST_F(SubjectPageTest, TheMenuShowsTheSubjectItemsAndFillsAColumn)
{
    writeCondition(SubjectListKey,
                   QStringLiteral("语文,排在前,4,是|数学,一天不超过,2,否|英语,不连排,无,否|语文,不排在,星期一,否"));
    open();
    grid()->setCurrentCell(1, 3);
    // The event is sent to the viewport in the middle of the cell, because a right click reaches
    // the scrolled area and not the grid's frame.
    const QRect cell = grid()->visualRect(grid()->model()->index(1, 3));
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), grid()->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid()->viewport(), &event);
    auto *menu = FindControl<ConditionGridMenu>(*window, "表格");
    EXPECT_TRUE(menu->isVisible());
    QStringList shown;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            shown << action->text();
    // Hidden actions are left out of the comparison, so this is what the user sees on the subject
    // page.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("向下填充"), QStringLiteral("向上填充"), QStringLiteral("设为推荐值"),
                                  QStringLiteral("全部设为推荐值")}));
    menu->hide();

    // Copies the 是 of row 1 into rows 2 to 4 of the same column and recolours them, as the two
    // blue 否 cells and one more turn red.
    menuItem(QStringLiteral("向下填充"))->trigger();
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(grid()->cellText(r, 3), QStringLiteral("是")) << r;
        EXPECT_EQ(grid()->cellTextColour(r, 3), colours::Red) << r;
    }
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // Any column gets the adopt colours; 向上填充 writes rows 1 to r − 1 only.
    grid()->setCurrentCell(3, 1);
    menuItem(QStringLiteral("向上填充"))->trigger();
    // Row 3 holds 不连排, which goes into rows 1 and 2. Row 4 lies below and keeps its own kind.
    EXPECT_EQ(grid()->cellText(1, 1), QStringLiteral("不连排"));
    EXPECT_EQ(grid()->cellText(2, 1), QStringLiteral("不连排"));
    EXPECT_EQ(grid()->cellText(4, 1), QStringLiteral("不排在"));
    // The colour rule asks whether the text is 是, so a kind written by a fill comes out blue.
    EXPECT_EQ(grid()->cellTextColour(1, 1), colours::Blue);
    // Filling upwards stops short of the header.
    EXPECT_EQ(grid()->cellText(0, 1), QStringLiteral("条件"));

    // The last row has nothing below it; the flag is still set.
    state.constraints.gConditionsModified = false;
    grid()->setCurrentCell(4, 2);
    menuItem(QStringLiteral("向下填充"))->trigger();
    EXPECT_EQ(grid()->cellText(4, 2), QStringLiteral("星期一"));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    // The header row is no condition: nothing happens.
    state.constraints.gConditionsModified = false;
    grid()->setCurrentCell(0, 2);
    menuItem(QStringLiteral("向下填充"))->trigger();
    EXPECT_EQ(grid()->cellText(1, 2), QStringLiteral("4"));
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

// Adds teachers with lessons and conditions, so that the recommended daily limit can be worked out
// and compared.
class RecommendedMenuTest : public SubjectPageTest {
protected:
    void SetUp() override
    {
        SubjectPageTest::SetUp();
        write(QStringLiteral("兼职科目"), QStringLiteral("兼职"), QStringLiteral("音乐,"));
        // The number before the bar equals the sum of the lessons behind it, here 4 + 5 + 2 = 11.
        // The 2 lessons of 音乐 are part-time, which leaves 9. 李四 has 11 without such lessons, and
        // the tests expect 2 for 王伟 and 3 for 李四.
        write(sections::Teachers, QStringLiteral("王伟"),
              QStringLiteral("11|一年级(1)班 语文 4 节,一年级(2)班 数学 5 节,兼职 音乐 2 节,"));
        write(sections::Teachers, QStringLiteral("李四"), QStringLiteral("11|一年级(1)班 英语 11 节,"));
        write(sections::Teachers, QStringLiteral("张三丰"), QStringLiteral("12|一年级(3)班 语文 12 节,"));
        // The references 5 and 9 differ from the recommended values, so a change shows. 张三丰 has
        // another kind and must keep his 3.
        writeCondition(TeacherListKey, QStringLiteral("王伟,一天不超过,5,是|张三丰,排在前,3,否|李四,一天不超过,9,是"));
    }
    // The reference column of the teacher grid in row order: 王伟, 张三丰, 李四.
    QStringList teacherReferences() const
    {
        QStringList references;
        for (const QStringList &r : rows("高级表格2"))
            references << r.value(2);
        return references;
    }
};

TEST_F(RecommendedMenuTest, SetAllActsOnTheTeacherGridFromTheSubjectPage)
{
    open();
    EXPECT_EQ(FindControl<QTabWidget>(*window, "高级选择夹1")->currentIndex(), 0);
    // Gives the teacher grid a current row although the subject page is in front. If the single
    // command then does nothing, the reason is the page and not a missing row.
    grid("高级表格2")->setCurrentCell(1, 0);

    menuItem(QStringLiteral("设为推荐值"))->trigger();
    EXPECT_EQ(teacherReferences(), (QStringList{QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("9")}));
    EXPECT_FALSE(state.constraints.gConditionsModified) << "设为推荐值 does nothing on the subject page";

    // Unlike the single command, this one reaches the teacher grid from the subject page and needs
    // no selection. It rewrites the two 一天不超过 rows and passes over 排在前.
    menuItem(QStringLiteral("全部设为推荐值"))->trigger();
    EXPECT_EQ(teacherReferences(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_TRUE(state.constraints.gConditionsModified);
}

TEST_F(RecommendedMenuTest, SetOneOnTheTeacherPage)
{
    // Stores a work day count of 0. The value expected for 王伟 is still 2, the same as in the test
    // before, so a zero count must not break the calculation.
    write(school::WorkDaysSection, school::CountKey, QStringLiteral("0"));
    open();
    FindControl<QTabWidget>(*window, "高级选择夹1")->setCurrentIndex(1);
    menuItem(QStringLiteral("设为推荐值"))->trigger();
    // The teacher page is in front now, but without a current row the command neither changes a
    // reference nor marks an edit.
    EXPECT_FALSE(state.constraints.gConditionsModified) << "no teacher row is current";

    grid("高级表格2")->setCurrentCell(1, 2);
    menuItem(QStringLiteral("设为推荐值"))->trigger();
    // Only the selected row is rewritten; 李四 keeps his 9, which the command for all rows would
    // have turned into 3.
    EXPECT_EQ(teacherReferences(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}));
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // Another kind keeps its reference; the command still counts as an edit.
    state.constraints.gConditionsModified = false;
    grid("高级表格2")->setCurrentCell(2, 2);
    menuItem(QStringLiteral("设为推荐值"))->trigger();
    EXPECT_EQ(teacherReferences(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}));
    EXPECT_TRUE(state.constraints.gConditionsModified);
}

} // namespace
