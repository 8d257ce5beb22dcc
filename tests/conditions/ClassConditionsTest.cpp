/*
 * Drives the class page of the conditions window through its real controls: ticked classes and
 * editor boxes become grid rows, the rows load back into the editors, and saving writes them to
 * the document. Expected prompts are queued before the click that raises them, and
 * gConditionsModified is watched throughout to separate edits from refusals and mere selection.
 * The fixtures build on each other: one opens the window, the next fills the grid with four rows,
 * while the layout test at the end needs only the master grid. Grid row 0 is the header, so
 * rows()[0] is grid row 1.
 */
#include "ClassConditionFixture.h"

#include "conditions/ClassConditionHelp.h"
#include "conditions/ClassConditionRules.h"
#include "conditions/SummaryBalloon.h"
#include "conditions/WeekdayConditionWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Chinese = QStringLiteral("语文");
const QString Maths = QStringLiteral("数学");

// ---- The add operation ----

class ClassConditionsPageTest : public ClassPageTest {
protected:
    void SetUp() override
    {
        // The school and its master grid must exist before the window is opened over them.
        ClassPageTest::SetUp();
        openWindow();
    }
};

TEST_F(ClassConditionsPageTest, ValidationStopsAtTheFirstMissingEditor)
{
    using namespace classconditiontext;
    struct Step {
        std::function<void()> fill; // completes the editors the step before was missing
        QString message;
        const char *focus;
    };
    // The steps are cumulative: each fill leaves the earlier editors complete, so the next missing
    // one is what stops the add. Reordering them would change which message comes first.
    const Step steps[] = {
        {[] {}, NoClassMessage, "选择列表框1"},
        {[this] { tick({A}); }, NoSubjectMessage, "组合框13"},
        {[this] { box("组合框13")->setCurrentIndex(1); }, NoKindMessage, "组合框10"},
        {[this] { box("组合框10")->setCurrentIndex(1); }, NoWeekdayMessage, "组合框12"},
        {[this] {
             // The weekday is supplied and the flag cleared in one step, leaving the flag as the
             // only gap.
             box("组合框12")->setCurrentIndex(0);
             box("组合框9")->setCurrentIndex(-1);
         },
         NoAdoptMessage, "组合框9"},
    };
    for (const Step &step : steps) {
        step.fill();
        prompts.expectMessage(step.message, MessageIcon::Information);
        click("按钮15");
        EXPECT_TRUE(prompts.allShown()) << step.message.toStdString();
        // Focus has to land on the control that the message asks for.
        EXPECT_EQ(window->focusWidget(), find<QWidget>(step.focus)) << step.focus;
        EXPECT_EQ(grid()->conditionRowCount(), 0);
        EXPECT_FALSE(state.constraints.gConditionsModified);
    }
}

TEST_F(ClassConditionsPageTest, AClosedSlotStopsTheAddAtItsClass)
{
    // With four classes to a day, this closes grid row 4, column (3 - 1) * 4 + 2 = 10.
    closeSlot(2, 3, 3); // 一年级(2)班, Wednesday, period 3
    tick({A, B, C});
    setEditors(Chinese, NotAt, QStringLiteral("星期三"), QStringLiteral("3"));
    // The refusal for the second class comes first; the success message still follows because the
    // first class was already added.
    prompts
        .expectMessage(QStringLiteral("一年级(2)班星期三第3节已经设置为不排课,所以一年级(2)班不能添加此条件!"),
                       MessageIcon::Information)
        .expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    click("按钮15");
    // The add works through the classes in list order and stops at the refused one, so 一年级(3)班
    // gets no row although its own slot is open.
    EXPECT_EQ(rows(), (QList<QStringList>{{A + QStringLiteral(" 语文"), NotAt, QStringLiteral("星期三第3节"), Yes}}));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    EXPECT_EQ(grid()->selectedItems().size(), 4); // the row added
    // Column 3 holds the flag, drawn red for 是; the modify test below shows blue for 否.
    EXPECT_EQ(grid()->cellTextColour(1, 3), colours::Red);

    // Parts of the day are never refused, even when every period of the day is closed.
    for (int period = 1; period <= 3; ++period)
        closeSlot(2, 1, period);
    // Ticking B alone also unticks A and C, which were left over from the first add.
    tick({B});
    setEditors(Chinese, Designated, QStringLiteral("星期一"), QStringLiteral("整天"));
    prompts.expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    click("按钮15");
    EXPECT_EQ(rows().last(), (QStringList{B + QStringLiteral(" 语文"), Designated, QStringLiteral("星期一整天"), Yes}));
}

TEST_F(ClassConditionsPageTest, DuplicatesAreReportedAndOnlyNewRowsCountAsSuccess)
{
    tick({A});
    setEditors(Maths, Designated, QStringLiteral("星期一"), QStringLiteral("上午"));
    prompts.expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    click("按钮15");
    // Cleared so that the check after the repeated add shows whether that add alone set it.
    state.constraints.gConditionsModified = false;

    prompts.expectMessage(QStringLiteral("以下1条条件已经存在,没有重复添加:\n一年级(1)班 数学 指定排在 星期一上午"),
                          MessageIcon::Information);
    click("按钮15");
    EXPECT_EQ(grid()->conditionRowCount(), 1);
    EXPECT_FALSE(state.constraints.gConditionsModified);

    // A repeats an existing condition and D is new, so one click raises both messages but adds a
    // single row.
    tick({A, D});
    prompts.expectMessage(QStringLiteral("以下1条条件已经存在,没有重复添加:\n一年级(1)班 数学 指定排在 星期一上午"),
                          MessageIcon::Information)
        .expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    click("按钮15");
    EXPECT_EQ(rows().last().first(), D + QStringLiteral(" 数学"));
    EXPECT_EQ(grid()->conditionRowCount(), 2);
    EXPECT_TRUE(state.constraints.gConditionsModified);
}

TEST_F(ClassConditionsPageTest, PeriodOrderKindsTakeABarePeriodNumber)
{
    tick({D});
    box("组合框13")->setCurrentIndex(2);
    // A weekday is chosen first so that its clearing by the order kind below can be seen.
    box("组合框12")->setCurrentIndex(1);
    // Going through choose matters: it emits activated, and the page reacts to that by disabling
    // the weekday box and refilling the periods.
    choose(box("组合框10"), Before);
    EXPECT_FALSE(box("组合框12")->isEnabled());
    EXPECT_EQ(box("组合框12")->currentText(), QString());
    ASSERT_EQ(box("组合框11")->count(), 20);
    EXPECT_EQ(box("组合框11")->itemText(19), QStringLiteral("20"));

    choose(box("组合框11"), QStringLiteral("3"));
    prompts.expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    click("按钮15");
    EXPECT_EQ(rows(), (QList<QStringList>{{D + QStringLiteral(" 数学"), Before, QStringLiteral("3"), Yes}}));

    // A period that is not a number is turned back, when chosen and when added.
    prompts.expectMessage(QStringLiteral("请选择数字项"), MessageIcon::Information);
    // 上午 is not among the 20 numbers, so choose types it in and emits activated with index -1; the
    // page then falls back to 1.
    choose(box("组合框11"), QStringLiteral("上午"));
    EXPECT_EQ(box("组合框11")->currentText(), QStringLiteral("1"));
    // The text is emptied without a chosen-event, so this time the check made by the add itself
    // has to catch it.
    box("组合框11")->setCurrentText(QString());
    prompts.expectMessage(QStringLiteral("请选择数字项"), MessageIcon::Information);
    click("按钮15");
    EXPECT_EQ(grid()->conditionRowCount(), 1);

}

TEST_F(ClassConditionsPageTest, ChoosingASlotKindOpensTheWeekdayWindow)
{
    QStringList shown;
    // The weekday window is modal and blocks inside choose, so the code that inspects and closes
    // it must be queued beforehand; the timer fires in the window's own event loop.
    QTimer::singleShot(0, [&] {
        // If another window or none is active, shown stays empty and the comparison below fails
        // instead of a null pointer being used.
        auto *weekday = qobject_cast<WeekdayConditionWindow *>(QApplication::activeModalWidget());
        if (!weekday)
            return;
        shown << weekday->windowTitle() << FindControl<QLabel>(*weekday, "标签2")->text();
        // This click ends the modal window; without it choose would not return.
        FindControl<QAbstractButton>(*weekday, "按钮1")->click();
    });
    // An order kind comes first so that the weekday box is disabled and the period list holds bare
    // numbers, which the slot kind must then undo.
    choose(box("组合框10"), Before);
    choose(box("组合框10"), NotAt);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("按星期设置条件"), QStringLiteral("不排在:")}));
    // The weekday box is enabled again and the period box offers the parts of the day.
    EXPECT_TRUE(box("组合框12")->isEnabled());
    // The order kinds offer 20 entries; the slot kinds offer 24, with the parts of the day in
    // front.
    ASSERT_EQ(box("组合框11")->count(), 24);
    EXPECT_EQ(box("组合框11")->itemText(0), QStringLiteral("整天"));
    EXPECT_EQ(box("组合框11")->currentText(), QString());
}

// ---- Selecting, modifying and deleting rows ----

class ClassRowsTest : public ClassConditionsPageTest {
protected:
    void SetUp() override
    {
        ClassConditionsPageTest::SetUp();
        // Rows 2 and 4 of the grid share subject, kind and reference but not the flag, which gives
        // the summary a condition with two classes. Filling the grid this way leaves
        // gConditionsModified false, as later checks rely on.
        grid()->setConditionRows({
            {A + QStringLiteral(" 语文"), NotAt, QStringLiteral("星期一第3节"), No},
            {B + QStringLiteral(" 数学"), After, QStringLiteral("5"), Yes},
            {C + QStringLiteral(" 英语"), Designated, QStringLiteral("星期日整天"), Yes},
            {D + QStringLiteral(" 数学"), After, QStringLiteral("5"), No},
        });
    }
    // A snapshot of all editors, so that one comparison covers a whole selection and a failure
    // shows no half-checked state.
    struct Editors {
        QString subject, kind, weekday, period;
        bool weekdayEnabled;
        bool operator==(const Editors &) const = default;
    };
    Editors editors() const
    {
        return {box("组合框13")->currentText(), box("组合框10")->currentText(), box("组合框12")->currentText(),
                box("组合框11")->currentText(), box("组合框12")->isEnabled()};
    }
};

TEST_F(ClassRowsTest, SelectingARowLoadsItsKindAndReference)
{
    choose(box("组合框10"), Before); // the weekday box is disabled now
    grid()->setCurrentCell(1, 0);
    // Loading a slot kind must enable the weekday box again and restore the period list before the
    // reference is split into 星期一 and 3.
    EXPECT_EQ(editors(), (Editors{Chinese, NotAt, QStringLiteral("星期一"), QStringLiteral("3"), true}));
    EXPECT_EQ(box("组合框11")->itemText(0), QStringLiteral("整天"));
    grid()->setCurrentCell(3, 2);
    EXPECT_EQ(editors(), (Editors{QStringLiteral("英语"), Designated, QStringLiteral("星期日"), QStringLiteral("整天"), true}));
    grid()->setCurrentCell(2, 1);
    // An order kind has no weekday, so the box is both emptied and disabled.
    EXPECT_EQ(editors(), (Editors{Maths, After, QString(), QStringLiteral("5"), false}));
    // Only the selected condition lists its classes. It names 二年级(1)班 as well, although that row
    // lies two below the selected one.
    EXPECT_EQ(page->summaryText(), QStringLiteral("班级条件1: 语文不排在星期一第3节\r\n"
                                                  "班级条件2: 数学排在后5节的班级有:\r\n  一年级(2)班 二年级(1)班 \r\n\r\n"
                                                  "班级条件3: 英语指定排在星期日整天节\r\n"));
    // The summary shows in the conditions window's own balloon tip box.
    auto *balloon = find<SummaryBalloon>("气球提示框1");
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->text(), page->summaryText());
    // Loading the editors from a row is not an edit.
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(ClassRowsTest, ModifyRewritesKindReferenceAndFlagOfTheCurrentRow)
{
    // No cell is current yet, so there is nothing to modify; the header row selected next is
    // refused in the same way.
    prompts.expectMessage(QStringLiteral("请选择要修改的条件！"), MessageIcon::Information);
    click("按钮13");
    grid()->setCurrentCell(0, 0);
    prompts.expectMessage(QStringLiteral("请选择要修改的条件！"), MessageIcon::Information);
    click("按钮13");
    // The header text must survive the refused modification.
    EXPECT_EQ(grid()->cellText(0, 1), QStringLiteral("条件"));

    // A row selected after a period-order kind keeps its weekday: never 第3节 alone.
    choose(box("组合框10"), Before);
    grid()->setCurrentCell(1, 0);
    // Only the flag box is changed, so kind and reference are written back from what the selection
    // loaded.
    box("组合框9")->setCurrentText(Yes);
    click("按钮13");
    EXPECT_EQ(rows()[0], (QStringList{A + QStringLiteral(" 语文"), NotAt, QStringLiteral("星期一第3节"), Yes}));
    EXPECT_EQ(grid()->cellTextColour(1, 3), colours::Red);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // 指定排在 with 下午: the weekday and the part of the day, no 第…节; the class stays.
    box("组合框10")->setCurrentIndex(0);
    box("组合框11")->setCurrentText(QStringLiteral("下午"));
    // The subject box is moved to 数学 on purpose: modifying leaves the first cell alone, so the row
    // keeps 语文 as well as its class.
    box("组合框13")->setCurrentIndex(2);
    box("组合框9")->setCurrentText(No);
    click("按钮13");
    EXPECT_EQ(rows()[0], (QStringList{A + QStringLiteral(" 语文"), Designated, QStringLiteral("星期一下午"), No}));
    EXPECT_EQ(grid()->cellTextColour(1, 3), colours::Blue);

    // An enabled weekday box left empty is asked for.
    box("组合框12")->setCurrentIndex(-1);
    prompts.expectMessage(QStringLiteral("请设置星期!"), MessageIcon::Information);
    click("按钮13");
    // The refused modification leaves the reference of the previous one in place.
    EXPECT_EQ(grid()->cellText(1, 2), QStringLiteral("星期一下午"));
}

TEST_F(ClassRowsTest, DeleteRemovesTheCurrentRowAndDeleteAllEveryRow)
{
    // With the header current, deleting does nothing and does not count as an edit.
    grid()->setCurrentCell(0, 0);
    click("按钮14");
    EXPECT_EQ(grid()->conditionRowCount(), 4);
    EXPECT_FALSE(state.constraints.gConditionsModified);

    grid()->setCurrentCell(2, 3);
    click("按钮14");
    EXPECT_EQ(grid()->conditionRowCount(), 3);
    // Removing grid row 2 moves the row of 一年级(3)班 up from 3 to 2.
    EXPECT_EQ(grid()->cellText(2, 0), C + QStringLiteral(" 英语"));
    // The current row stays at 2, so another click would delete the row that moved up. The column
    // goes to 1 although column 3 was current before.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 1);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // Reset so that the next check sees the effect of deleting all rows, not of the single delete.
    state.constraints.gConditionsModified = false;
    click("按钮12");
    // rowCount includes the header, so 1 means that no condition is left.
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->cellText(0, 0), QStringLiteral("班级科目"));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    state.constraints.gConditionsModified = false;
    click("按钮12");
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_TRUE(state.constraints.gConditionsModified) << "an empty grid emptied still counts as an edit";
}

TEST_F(ClassRowsTest, AddedRowsAreStoredByKind)
{
    tick({D});
    setEditors(Chinese, NotAt, QStringLiteral("星期二"), QStringLiteral("2"));
    // Adding and saving each raise a message, expected in the order of the two clicks.
    prompts.expectMessage(QStringLiteral("添加成功"), MessageIcon::Information)
        .expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    click("按钮15");
    click("按钮2");
    // Cells are joined by commas and rows by bars, in grid order, so the row just added comes
    // last. The 指定排在 row is left out here and stored under the fixed-list key instead.
    EXPECT_EQ(readCondition(conditions::ClassListKey),
              QStringLiteral("一年级(1)班 语文,不排在,星期一第3节,否|一年级(2)班 数学,排在后,5,是|"
                             "二年级(1)班 数学,排在后,5,否|二年级(1)班 语文,不排在,星期二第2节,是"));
    EXPECT_EQ(readCondition(conditions::ClassFixedListKey), QStringLiteral("一年级(3)班 英语,指定排在,星期日整天,是"));
}

// ---- The class list ----

TEST_F(ClassConditionsPageTest, MenuTicksClassesTaughtTheSubject)
{
    // Zero weekly periods of 英语 in 一年级 mean that its three classes are not taught the subject.
    write(QStringLiteral("各科周课时设置"), QStringLiteral("一年级英语节数"), QStringLiteral("0"));
    QMenu *menu = page->classListMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("表格"));
    QStringList items;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            items << action->text();
    ASSERT_EQ(items, (QStringList{QStringLiteral("全部勾上"), QStringLiteral("全部取消"), QStringLiteral("反选")}));
    auto item = [menu](const QString &caption) {
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
        // A missing caption fails the test by name instead of handing a null action to trigger.
        throw std::runtime_error("no menu item " + caption.toStdString());
    };
    QAction *tickAll = item(QStringLiteral("全部勾上"));

    // 所有科目 is no single subject with weekly periods, so nothing gets ticked.
    box("组合框13")->setCurrentText(QStringLiteral("所有科目"));
    tickAll->trigger();
    EXPECT_EQ(ticked(classList()), QStringList());

    // B is ticked by hand although its grade has no 英语. It stays ticked afterwards, which shows
    // that this item adds ticks and does not clear others.
    tick({B});
    box("组合框13")->setCurrentText(QStringLiteral("英语")); // taught in 二年级 only
    tickAll->trigger();
    EXPECT_EQ(ticked(classList()), (QStringList{B, D}));
    box("组合框13")->setCurrentText(Chinese); // key 一年级语文节数: 年级 not doubled
    tickAll->trigger();
    EXPECT_EQ(ticked(classList()), (QStringList{A, B, C, D}));

    // Inverting A and C must leave exactly B and D.
    tick({A, C});
    item(QStringLiteral("反选"))->trigger();
    EXPECT_EQ(ticked(classList()), (QStringList{B, D}));
    item(QStringLiteral("全部取消"))->trigger();
    EXPECT_EQ(ticked(classList()), QStringList());
}

TEST_F(ClassConditionsPageTest, ClassListDropsDownAndFoldsUp)
{
    QListWidget *list = classList();
    auto *button = find<QToolButton>("按钮16");
    // Folded up, the list shows exactly its first class, whole, and none of the second.
    const int oneRow = list->sizeHintForRow(0) + 2 * list->frameWidth();
    // The viewport excludes the frame, so it must match one item exactly; the frame is added on
    // both sides for the full height.
    EXPECT_EQ(list->viewport()->height(), list->visualItemRect(list->item(0)).height());
    EXPECT_EQ(list->height(), oneRow);
    button->click();
    EXPECT_EQ(list->height(), 150);
    button->click();
    EXPECT_EQ(list->height(), oneRow);
    // The signal is emitted directly, so no mouse position is needed to drop the list down.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(list->height(), 150);

    // The focus events are sent by hand and handled at once, so the test does not depend on the
    // desktop giving the window focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(button, &out);
    EXPECT_EQ(list->height(), oneRow);
    // Focus on the list itself must keep it dropped down, or it would fold as soon as the button
    // lost focus to it.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(list, &in);
    EXPECT_EQ(list->height(), 150);
    QApplication::sendEvent(list, &out);
    EXPECT_EQ(list->height(), oneRow);
    // The list lies over the grid below it, at the place it keeps in the editor row.
    EXPECT_EQ(list->parentWidget(), page);
    // The list belongs to the page, not to the editor row, so its position has to match that of
    // the control in the row.
    EXPECT_EQ(list->pos(), page->classCheckList()->pos());
}

// ---- The master grid in either layout ----

TEST_F(ClassPageTest, ClosedSlotsAreFoundInEitherLayout)
{
    // This is grid row 4, column (2 - 1) * 4 + 4 = 8, where an error of one column would land in
    // the next day.
    closeSlot(4, 2, 3); // 二年级(1)班, Tuesday, period 3: the last column of its block
    // The cells are read afresh on each call because the grid is rebuilt in the other layout
    // between calls. Days 6 and 7 and periods 0 and 4 lie outside the school's 5 by 3 slots and
    // must come back as not closed.
    const auto closedFor = [this](const QString &label) {
        const DayColumnsCells cells(state.structure, state.grid);
        QStringList found;
        for (int day = 1; day <= 7; ++day)
            for (int period = 0; period <= 4; ++period)
                if (IsClosedForClass(cells, label, DayName(day), QString::number(period)))
                    found << DayName(day) + QString::number(period);
        return found;
    };
    EXPECT_EQ(closedFor(D), QStringList{QStringLiteral("星期二3")});
    // 一年级(3)班 sits in the column just before, so a shifted lookup would show up here.
    EXPECT_EQ(closedFor(C), QStringList());
    EXPECT_FALSE(IsClosedForClass(DayColumnsCells(state.structure, state.grid), D, QStringLiteral("星期二"), QStringLiteral("下午")));

    state.grid.gFlipMenuChecked = true;
    RebuildMasterGrid(state.document, state.structure, state.grid, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    // The closed slot must survive the rebuild and be found under the same weekday and period.
    EXPECT_EQ(closedFor(D), QStringList{QStringLiteral("星期二3")});
    const QList<QList<ColorRef>> shading = WeekdayShading(DayColumnsCells(state.structure, state.grid), {D}, 3, 5);
    // Shading is indexed by period and then day from zero, so period 3 on Tuesday is [2][1].
    EXPECT_EQ(shading[2][1], colours::NoLessonColour);
}

} // namespace
