/*
 * Drives the weekday condition window together with the condition page it is built from, and
 * checks what the two pass to each other: kind, subject, ticked classes, added rows and status
 * flags. A test first prepares the page, its ticks and the closed slots, then opens the window,
 * clicks in its table, and reads the result back as lists of strings. Table positions are 1-based
 * as period and day, because row 0 and column 0 hold the headings. The last test calls the shading
 * function directly, without a window.
 */
#include "ClassConditionFixture.h"

#include "conditions/ClassConditionRules.h"
#include "conditions/WeekdayConditionWindow.h"

#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Grey = QStringLiteral("grey");
const QString Yellow = QStringLiteral("yellow");

// Opening the window is left to the test body, since the ticks, the subject and the closed slots
// set beforehand are part of what the window must show when it opens.
class WeekdayWindowTest : public ClassPageTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so the base preparation runs only through this
        // explicit call.
        ClassPageTest::SetUp();
        openWindow();
    }
    // The weekday window as the kind box opens it, shown without waiting.
    void openWeekday(const QString &kind)
    {
        // The kind is set before the window is built because the window takes its caption and
        // marks from this box. A text that findText does not know gives -1, which leaves the box
        // with no selection.
        box("组合框10")->setCurrentIndex(box("组合框10")->findText(kind));
        weekday = std::make_unique<WeekdayConditionWindow>(*page);
        weekday->show();
    }
    QTableWidget *table() const { return weekday->table(); }
    QListWidget *weekdayList() const { return FindControl<QListWidget>(*weekday, "选择列表框1"); }
    void clickSlot(int row, int column) const
    {
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the table itself. The slot needs an existing item, as its pointer is used to
        // find the rectangle.
        const QRect cell = table()->visualItemRect(table()->item(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Ticks classes in the window's list and selects the last of them.
    void tickInWindow(const QStringList &labels) const
    {
        // Classes missing from labels are unticked, so a call replaces the earlier choice. The
        // current item ends up as the last match in list order, whatever the order of labels.
        for (int i = 0; i < weekdayList()->count(); ++i) {
            QListWidgetItem *item = weekdayList()->item(i);
            item->setCheckState(labels.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            if (labels.contains(item->text()))
                weekdayList()->setCurrentItem(item);
        }
    }
    // "grey" or "yellow" for each shaded slot, as "period,day=colour".
    QStringList shaded() const
    {
        // Slots are listed period by period, then by day, so expected lists must follow that
        // order: "1,5=yellow" comes before "3,2=grey". A colour other than the two known ones
        // appears as its number, which makes a mismatch readable.
        QStringList found;
        for (int p = 1; p < table()->rowCount(); ++p)
            for (int d = 1; d < table()->columnCount(); ++d) {
                const ColorRef colour = weekday->background(p, d);
                if (colour != colours::White)
                    found << QStringLiteral("%1,%2=%3")
                                 .arg(p)
                                 .arg(d)
                                 .arg(colour == colours::NoLessonColour ? Grey
                                      : colour == colours::Yellow       ? Yellow
                                                                        : QString::number(colour));
            }
        return found;
    }
    QStringList marks() const
    {
        QStringList found;
        for (int p = 1; p < table()->rowCount(); ++p)
            for (int d = 1; d < table()->columnCount(); ++d)
                if (!weekday->mark(p, d).isEmpty())
                    found << QStringLiteral("%1,%2=").arg(p).arg(d) + weekday->mark(p, d);
        return found;
    }

    // Null until openWeekday runs, and the helpers above dereference it without a check. As a
    // derived member it is destroyed before the members of ClassPageTest.
    std::unique_ptr<WeekdayConditionWindow> weekday;
};

TEST_F(WeekdayWindowTest, OpensOnTheKindWithTheTableAndThePageLists)
{
    tick({B});
    box("组合框13")->setCurrentIndex(1);
    openWeekday(Designated);
    EXPECT_EQ(weekday->windowTitle(), QStringLiteral("按星期设置条件"));
    EXPECT_EQ(FindControl<QLabel>(*weekday, "标签2")->text(), QStringLiteral("指定排在:"));
    EXPECT_EQ(FindControl<QLabel>(*weekday, "标签1")->text(), QStringLiteral("操作说明:请在表格内点击"));
    // Four rows are the heading plus 3 periods, six columns the period column plus 5 days. These
    // are ASSERTs because the lines below dereference items by position, and item() gives null
    // outside the table.
    ASSERT_EQ(table()->rowCount(), 4);
    ASSERT_EQ(table()->columnCount(), 6);
    QStringList header;
    for (int c = 0; c < 6; ++c)
        header << table()->item(0, c)->text();
    EXPECT_EQ(header, (QStringList{QStringLiteral("节次"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                                   QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五")}));
    EXPECT_EQ(table()->item(3, 0)->text(), QStringLiteral("第3节"));
    EXPECT_EQ(table()->item(2, 4)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(ticked(weekdayList()), QStringList{B});
    EXPECT_EQ(weekdayList()->count(), 4);
    EXPECT_EQ(weekday->subjectBox()->currentText(), QStringLiteral("语文"));
    EXPECT_EQ(weekday->subjectBox()->count(), 4);
    EXPECT_EQ(shaded(), QStringList());

    // Assigning a new window would build it before destroying the old one; the reset makes sure
    // only one is attached to the page at a time.
    weekday.reset();
    state.structure.gDaysPerWeek = 7;
    openWeekday(NotAt);
    ASSERT_EQ(table()->columnCount(), 8);
    EXPECT_EQ(table()->item(0, 7)->text(), QStringLiteral("星期日"));
}

TEST_F(WeekdayWindowTest, ClicksMarkAndClearWhiteBodyCells)
{
    openWeekday(Designated);
    clickSlot(2, 3);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("2,3=指定")});
    // A second click on a marked slot clears it. The next two clicks hit the heading row and the
    // period column, which take no mark; marks() does not scan those, so the heading text is
    // checked separately.
    clickSlot(2, 3);
    clickSlot(0, 2);
    clickSlot(1, 0);
    EXPECT_EQ(marks(), QStringList());
    EXPECT_EQ(table()->item(0, 2)->text(), QStringLiteral("星期二"));

    box("组合框10")->setCurrentIndex(1); // the kind box decides the mark
    clickSlot(1, 1);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("1,1=不排")});
    FindControl<QAbstractButton>(*weekday, "按钮3")->click();
    EXPECT_EQ(marks(), QStringList());
}

TEST_F(WeekdayWindowTest, AddWalksTheMarksRowByRow)
{
    tick({A, D});
    box("组合框13")->setCurrentIndex(1);
    openWeekday(NotAt);
    // The clicks go Monday 1, Monday 2, Wednesday 1, but the rows come out by period first: Monday
    // 1, Wednesday 1, Monday 2. Within one mark the ticked classes follow in list order, giving 3
    // x 2 = 6 rows.
    clickSlot(1, 1);
    clickSlot(2, 1);
    clickSlot(1, 3);
    // The expected message is registered before the click, because click() runs the button's
    // directly connected handler before it returns.
    prompts.expectMessage(QStringLiteral("添加成功"), MessageIcon::Information);
    FindControl<QAbstractButton>(*weekday, "按钮2")->click();

    QStringList added;
    for (const QStringList &row : rows())
        added << row.join(QLatin1Char(','));
    EXPECT_EQ(added, (QStringList{
                         QStringLiteral("一年级(1)班 语文,不排在,星期一第1节,是"),
                         QStringLiteral("二年级(1)班 语文,不排在,星期一第1节,是"),
                         QStringLiteral("一年级(1)班 语文,不排在,星期三第1节,是"),
                         QStringLiteral("二年级(1)班 语文,不排在,星期三第1节,是"),
                         QStringLiteral("一年级(1)班 语文,不排在,星期一第2节,是"),
                         QStringLiteral("二年级(1)班 语文,不排在,星期一第2节,是"),
                     }));
    EXPECT_EQ(marks(), QStringList());
    EXPECT_TRUE(state.constraints.gConditionsModified);
    // The page's day and period boxes are left on the last mark added, Monday period 2.
    EXPECT_EQ(box("组合框12")->currentText(), QStringLiteral("星期一"));
    EXPECT_EQ(box("组合框11")->currentText(), QStringLiteral("2"));

    // The same marks again add nothing: the duplicates are named, no success.
    state.constraints.gConditionsModified = false;
    // One mark for the two classes still ticked gives the 2 duplicates named in the message; the
    // count stays at 6 and the modified flag stays down.
    clickSlot(1, 3);
    prompts.expectMessage(QStringLiteral("以下2条条件已经存在,没有重复添加:\n"
                                         "一年级(1)班 语文 不排在 星期三第1节\n二年级(1)班 语文 不排在 星期三第1节"),
                          MessageIcon::Information);
    FindControl<QAbstractButton>(*weekday, "按钮2")->click();
    EXPECT_EQ(grid()->conditionRowCount(), 6);
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(WeekdayWindowTest, AddWithoutClassesOrMarksSaysWhatIsMissing)
{
    box("组合框13")->setCurrentIndex(1);
    openWeekday(Designated);
    clickSlot(1, 1);
    clickSlot(2, 2);
    prompts.expectMessage(QStringLiteral("请选择设置条件的班级!"), MessageIcon::Information);
    FindControl<QAbstractButton>(*weekday, "按钮2")->click();
    // The marks are cleared even though nothing was added. The second click therefore has neither
    // marks nor classes, and its message shows that missing marks are reported first.
    EXPECT_EQ(marks(), QStringList());
    EXPECT_EQ(grid()->conditionRowCount(), 0);

    prompts.expectMessage(QStringLiteral("请先在表格内点击要设置条件的节次!"), MessageIcon::Information);
    FindControl<QAbstractButton>(*weekday, "按钮2")->click();
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(WeekdayWindowTest, ShadingFollowsTheTickedClassesOnTheirDays)
{
    // The arguments are class number, day and period, while shaded() prints period before day, so
    // this slot is read back as "3,2".
    closeSlot(4, 2, 3); // 二年级(1)班, the last class of Tuesday's block
    closeSlot(1, 5, 1); // 一年级(1)班, the first class of Friday's block
    openWeekday(NotAt);
    tickInWindow({D});
    EXPECT_EQ(shaded(), QStringList{QStringLiteral("3,2=grey")});
    EXPECT_EQ(ticked(classList()), QStringList{D}); // the page's list follows
    clickSlot(3, 2);
    EXPECT_EQ(marks(), QStringList()) << "a shaded slot takes no mark";

    tickInWindow({A, D}); // on Friday the free 二年级(1)班 follows the closed 一年级(1)班
    EXPECT_EQ(shaded(), (QStringList{QStringLiteral("1,5=yellow"), QStringLiteral("3,2=grey")}));

    // The slot of a closed class followed by a free one is yellow; the other way round grey.
    closeSlot(2, 4, 2);
    tickInWindow({B, C});
    EXPECT_EQ(shaded(), QStringList{QStringLiteral("2,4=yellow")});
    closeSlot(3, 4, 1);
    // B is no longer ticked, so its closed slot 2,4 loses its shading. C closes 1,4 after a free
    // A, hence grey; on Friday the closed A comes before a free C, hence yellow.
    tickInWindow({A, C});
    EXPECT_EQ(shaded(), (QStringList{QStringLiteral("1,4=grey"), QStringLiteral("1,5=yellow")}));
}

TEST_F(WeekdayWindowTest, OpensShadedForClassesAlreadyTicked)
{
    closeSlot(3, 1, 2);
    // Ticked before the window exists, so the shading must come from opening it and not from a
    // change in its list.
    tick({C});
    openWeekday(Designated);
    EXPECT_EQ(shaded(), QStringList{QStringLiteral("2,1=grey")});
}

TEST_F(WeekdayWindowTest, MenuCommandsTickBothListsAndReshade)
{
    write(QStringLiteral("各科周课时设置"), QStringLiteral("一年级数学节数"), QStringLiteral("0"));
    closeSlot(4, 1, 1);
    closeSlot(2, 2, 2);
    box("组合框13")->setCurrentIndex(1);
    openWeekday(NotAt);
    QMenu *menu = weekday->classListMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("表格"));
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text();
    // The commands are triggered by index below, so a different order has to stop the test here.
    ASSERT_EQ(items, (QStringList{QStringLiteral("全选"), QStringLiteral("全部取消"), QStringLiteral("反选")}));

    // A subject chosen here is the page's subject too; 全选 ticks the classes taught it.
    ClassPageTest::choose(weekday->subjectBox(), QStringLiteral("数学"));
    EXPECT_EQ(box("组合框13")->currentText(), QStringLiteral("数学"));
    // With 0 weekly lessons of 数学 set for 一年级, only D gets a tick, and D's closed slot is the one
    // shaded.
    menu->actions()[0]->trigger();
    EXPECT_EQ(ticked(weekdayList()), QStringList{D});
    EXPECT_EQ(ticked(classList()), QStringList{D});
    EXPECT_EQ(shaded(), QStringList{QStringLiteral("1,1=grey")});

    // 反选 flips the ticks without asking whether the subject is taught, so the classes 全选 passed
    // over are ticked now. B is closed at 2,2 and C after it is free, which gives yellow.
    menu->actions()[2]->trigger();
    EXPECT_EQ(ticked(classList()), (QStringList{A, B, C}));
    EXPECT_EQ(shaded(), QStringList{QStringLiteral("2,2=yellow")});

    menu->actions()[1]->trigger();
    EXPECT_EQ(ticked(weekdayList()), QStringList());
    EXPECT_EQ(ticked(classList()), QStringList());
    EXPECT_EQ(shaded(), QStringList());
}

TEST(WeekdayShading, StaysInsideTheTable)
{
    AppState state;
    state.structure.gGradeTable = {GradeInfo{2}};
    state.structure.gMaxDailyPeriods.PeriodsPerDay = 4;
    // Period p lies in row p + 1 and class c of day d in column 2 * (d - 1) + c, so cell (5, 6) is
    // period 4 of day 3 for 乙.
    state.grid.gMasterGrid.setSize(6, 2 * 3 + 1); // 4 periods, 3 days of 2 classes
    for (int c = 1; c <= 6; ++c)
        state.grid.gMasterGrid.setText(1, c, c % 2 ? QStringLiteral("甲") : QStringLiteral("乙"));
    state.grid.gMasterGrid.setText(5, 6, lessoncell::NoLesson); // 乙, day 3, period 4
    state.grid.gMasterGrid.setText(2, 4, lessoncell::NoLesson); // 乙, day 2, period 1
    // Asks for 3 periods and 2 days, fewer than the grid holds, so the closed slot at period 4,
    // day 3 must be dropped and not written past the result. The result is 0-based: [0][1] is
    // period 1, day 2.
    const QList<QList<ColorRef>> shading = WeekdayShading(DayColumnsCells(state.structure, state.grid), {QStringLiteral("乙")}, 3, 2);
    ASSERT_EQ(shading.size(), 3);
    for (const QList<ColorRef> &row : shading)
        ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(shading[0][1], colours::NoLessonColour);
    EXPECT_EQ(shading[0][0], colours::White);
}

} // namespace
