/*
 * Drives the teacher page of the conditions window the way a user does: items are picked in its
 * lists, buttons and menu items are triggered, and the grid, texts, prompts and stored document
 * are compared afterwards. The fixture writes the school's teachers first, and open() then builds
 * the window, looks up its controls and fills the grid. Choosing a kind rebuilds the reference
 * list and choosing a reference sets the adopt box, so the helpers choose teacher, kind and
 * reference in that order. Prompts have to be expected before the action that raises them. Nearly
 * every test also looks at gConditionsModified, which tells whether an action changed the
 * conditions.
 */
#include "ConditionWindowFixture.h"

#include "conditions/ConditionGrid.h"
#include "conditions/ConditionGridMenu.h"
#include "conditions/ConditionsWindow.h"
#include "conditions/DesignateNoLessonWindow.h"
#include "conditions/SubjectConditionRules.h"
#include "conditions/SummaryBalloon.h"
#include "conditions/TeacherConditionHelp.h"
#include "conditions/TeacherConditionsPage.h"
#include "document/TimetableSections.h"
#include "support/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace kelvor;
using namespace kelvor::test;
using namespace kelvor::conditions;

namespace {

const QString Wang = QStringLiteral("王伟");
const QString Zhang = QStringLiteral("张三丰");
const QString Li = QStringLiteral("李四");

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList numbers(int last)
{
    QStringList texts;
    for (int n = 1; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// The texts stand in the order of the grid's columns. Most expected rows are adopted, hence the
// default 是.
QStringList conditionRow(const QString &teacher, const char *kind, const QString &reference,
                         const QString &adopt = QStringLiteral("是"))
{
    return {teacher, QString::fromUtf8(kind), reference, adopt};
}

// The conditions window of a school whose teachers are 王伟, 张三丰 and 李四, on its teacher
// page. 王伟 teaches 11 lessons a week, 2 of them part-time; 李四 10; 张三丰 none.
class TeacherPageTest : public ConditionWindowTest {
protected:
    void SetUp() override
    {
        ConditionWindowTest::SetUp();
        // This order is also the order in which 所有教师 adds its rows. 张三丰 is listed but gets no
        // record of his own below, which makes him the teacher without a preset.
        write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,张三丰,李四,"));
        write(sections::PartTimeSubjects, sections::PartTimeListKey, QStringLiteral("书法,"));
        write(sections::Teachers, Wang,
              QStringLiteral("11|一年级(1)班 语文 4 节,一年级(2)班 数学 5 节,兼职 书法 2 节,"));
        write(sections::Teachers, Li, QStringLiteral("10|一年级(1)班 英语 10 节,"));
    }

    void open(const QList<QStringList> &rows = {})
    {
        // A second call replaces the window and destroys the previous one with its controls, so
        // every pointer below is looked up again.
        window = std::make_unique<ConditionsWindow>(context());
        window->show();
        // The teacher page is the second tab.
        FindControl<QTabWidget>(*window, "高级选择夹1")->setCurrentIndex(1);
        page = window->teacherPage();
        // Grid row 0 is the header, so grid row n shows entry n - 1 of conditionRows().
        grid = FindControl<ConditionGrid>(*page, "高级表格2");
        teacherBox = FindControl<QComboBox>(*page, "组合框5");
        kindBox = FindControl<QComboBox>(*page, "组合框6");
        referenceBox = FindControl<QComboBox>(*page, "组合框7");
        adoptBox = FindControl<QComboBox>(*page, "组合框8");
        unit = FindControl<QLabel>(*page, "标签3");
        explanation = FindControl<QLabel>(*page, "标签12");
        // Filling the grid directly counts as no change by the user: gConditionsModified stays
        // false until a test acts.
        grid->setConditionRows(rows);
    }

    // The user picks an item of a list.
    static void choose(QComboBox *box, const QString &text)
    {
        // The text has to be in the list. A failed assertion here leaves only this helper, and the
        // calling test goes on.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated only for a choice by the user, not for setCurrentIndex, so it is sent
        // by hand. Without it the page would not react as it does to a real choice.
        emit box->activated(index);
    }
    static void choose(QComboBox *box, const char *text) { choose(box, QString::fromUtf8(text)); }

    // The button's handlers run before click() returns.
    void click(const char *name) const { FindControl<QPushButton>(*page, name)->click(); }
    // The window's menu 表格 and one of its items chosen.
    ConditionGridMenu *gridMenu() const { return FindControl<ConditionGridMenu>(*window, "表格"); }
    // Triggers the action without opening the menu, so it works whether or not the menu offers the
    // item for the current row.
    void runMenuItem(const QString &caption) const { gridMenu()->item(caption)->trigger(); }
    // The user moves the grid's cursor.
    void select(int row, int column = 0) const { grid->setCurrentCell(row, column); }

    // The teacher comes first because the daily limit preset depends on him. The reference comes
    // last because choosing a kind fills the list anew and would replace it.
    void chooseCondition(const QString &teacher, const char *kind, const char *reference)
    {
        choose(teacherBox, teacher);
        choose(kindBox, kind);
        choose(referenceBox, reference);
    }

    // Chooses "指定..." for the teacher and works the designation window when it shows.
    void designate(const QString &teacher, std::function<void(DesignateNoLessonWindow &)> work)
    {
        bool shown = false;
        // The designation window is modal, so the choice of 指定... below does not return until it
        // closes. The work is therefore queued beforehand and runs in the event loop of the open
        // window.
        QTimer::singleShot(0, [&] {
            // The cast gives null when no window or another kind of window is modal, and then the
            // work is not done.
            auto *designation = qobject_cast<DesignateNoLessonWindow *>(QApplication::activeModalWidget());
            if (!designation)
                return;
            shown = true;
            work(*designation);
            // Closes a window that the work left open, as otherwise the choice below would never
            // return. This also covers work that ended early at a failed assertion, and it serves
            // as the way to leave without confirming.
            if (designation->isVisible())
                designation->reject();
        });
        choose(teacherBox, teacher);
        choose(kindBox, "不排在");
        choose(referenceBox, "指定...");
        // Keeps a test from passing when the window did not appear and its checks never ran.
        EXPECT_TRUE(shown) << "the designation window did not open";
    }

    static void clickCell(QTableWidget *table, int row, int column)
    {
        // The rectangle of an item is measured in the viewport, so the click has to go there and
        // not to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, column)).center());
    }
    static void confirm(DesignateNoLessonWindow &designation)
    {
        FindControl<QPushButton>(designation, "按钮1")->click();
    }

    // Owns the page and all controls that the plain pointers below refer to. They are valid until
    // the next open().
    std::unique_ptr<ConditionsWindow> window;
    TeacherConditionsPage *page = nullptr;
    ConditionGrid *grid = nullptr;
    QComboBox *teacherBox = nullptr;
    QComboBox *kindBox = nullptr;
    QComboBox *referenceBox = nullptr;
    QComboBox *adoptBox = nullptr;
    QLabel *unit = nullptr;
    QLabel *explanation = nullptr;
};

TEST_F(TeacherPageTest, OpensWithItsEditorsEmpty)
{
    open();
    EXPECT_EQ(items(kindBox), TeacherConditionKinds());
    EXPECT_EQ(items(adoptBox), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    // The kind and adopt lists are already filled, but none of their items may be preselected.
    for (QComboBox *box : {teacherBox, kindBox, referenceBox, adoptBox})
        EXPECT_EQ(box->currentText(), QString()) << box->objectName().toStdString();
    // The reference list depends on the kind, so it has no items before one is chosen, while the
    // unit label already shows 节.
    EXPECT_EQ(referenceBox->count(), 0);
    EXPECT_EQ(unit->text(), QStringLiteral("节"));
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("教师"));
}

TEST_F(TeacherPageTest, KindChoiceFillsReferenceListUnitAndValue)
{
    open();
    choose(teacherBox, Li);
    // The reference list names the teachers only. 所有教师, which the teacher box also offers, is not
    // among them.
    const QStringList teachers = {Wang, Zhang, Li};
    struct Case {
        const char *kind;
        QStringList items;
        QString unit;
        QString shown;
    };
    const Case cases[] = {
        {"排在前", numbers(20), QStringLiteral("节"), QStringLiteral("1")},
        {"排在后", numbers(20), QStringLiteral("节"), QStringLiteral("1")},
        {"一天不超过", numbers(20), QStringLiteral("节"), QStringLiteral("2")}, // 李四's preset
        {"尽量错开", teachers, QStringLiteral("的课"), Wang},
        {"不排在", WeekdayReferenceItems() + QStringList{QStringLiteral("指定...")}, QString(), QStringLiteral("星期一")},
        {"不排每天第", numbers(20), QStringLiteral("节"), QStringLiteral("1")},
        {"尽量连排", {QStringLiteral("一天内"), QStringLiteral("半天内"), QStringLiteral("只排半天")}, QString(),
         QStringLiteral("一天内")},
    };
    for (const Case &c : cases) {
        // The teacher stays 李四 throughout. Only the daily limit depends on him: 10 lessons over 5
        // days give 2, where the other numbered kinds start at 1.
        choose(kindBox, c.kind);
        EXPECT_EQ(items(referenceBox), c.items) << c.kind;
        EXPECT_EQ(unit->text(), c.unit) << c.kind;
        EXPECT_EQ(referenceBox->currentText(), c.shown) << c.kind;
    }
    // The text belongs to the last case of the loop. It already contains the reference 一天内, so
    // choosing a kind is enough to get the full explanation.
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:此条件表示李四的课在一天内尽量连续排课,中间不夹空"));
    choose(kindBox, "排在后");
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:此条件表示李四的课每天都排在最后的1节之内（包括倒数第1节）"));
}

TEST_F(TeacherPageTest, DailyLimitPresetCountsEveryLessonAndRisesToTheFloor)
{
    open();
    choose(kindBox, "一天不超过");
    // Without a teacher the first item of the list stays, and the explanation keeps its general
    // form.
    EXPECT_EQ(referenceBox->currentText(), QStringLiteral("1")) << "no teacher chosen";
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:设置此条件的老师的课每天都不超过指定的节数(参照值)"));

    choose(teacherBox, Wang);
    // The kind is chosen again although it is already shown, because that choice computes the
    // preset for the new teacher.
    choose(kindBox, "一天不超过");
    EXPECT_EQ(referenceBox->currentText(), QStringLiteral("3")); // 11 lessons over 5 days
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:此条件表示王伟的课每天都不超过3节"));

    // The floor is changed with the window open and takes effect at the next choice of the kind.
    // It lies above 20, the last item of the list.
    state.constraints.gRecommendedLimitFloor = 24;
    choose(kindBox, "一天不超过");
    EXPECT_EQ(referenceBox->currentText(), QStringLiteral("24")) << "a preset above the list is shown too";

    choose(teacherBox, Zhang); // no assignments: no preset
    choose(kindBox, "一天不超过");
    // Empty, unlike the 1 shown without a teacher. With no reference to put in, the explanation
    // falls back to the general text but keeps the name.
    EXPECT_EQ(referenceBox->currentText(), QString());
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:张三丰的课每天都不超过指定的节数(参照值)"));

    // "所有教师" has no assignment record: no limit is preset for every teacher at once.
    choose(teacherBox, QStringLiteral("所有教师"));
    choose(kindBox, "一天不超过");
    EXPECT_EQ(referenceBox->currentText(), QString());
    // Set by hand, as no reference was chosen that would do it. The missing reference is then the
    // only thing left to refuse.
    choose(adoptBox, "是");
    prompts.expectMessage(QStringLiteral("请选择条件的参照值!"), MessageIcon::Information);
    click("添加条件");
    EXPECT_EQ(grid->conditionRowCount(), 0);
}

TEST_F(TeacherPageTest, AddTestsTheEditorsInOrder)
{
    struct Case {
        bool teacher, kind, reference, adopt;
        QString message;
        const char *focus;
    };
    // The second and third case lack several entries at once, and the message names only the first
    // of them in the order teacher, kind, reference, adopt.
    const Case cases[] = {
        {false, true, true, true, QStringLiteral("请选择设置条件的老师!"), "组合框5"},
        {true, false, false, false, QStringLiteral("请选择设置的条件!"), "组合框6"},
        {true, true, false, false, QStringLiteral("请选择条件的参照值!"), "组合框7"},
        {true, true, true, false, QStringLiteral("请选择条调整时是否采用!"), "组合框8"},
    };
    open();
    for (const Case &c : cases) {
        // setCurrentIndex alone does not count as a choice by the user, so the page fills in
        // nothing and each editor stays exactly as the case demands.
        teacherBox->setCurrentIndex(c.teacher ? 1 : -1);
        kindBox->setCurrentIndex(c.kind ? 0 : -1);
        referenceBox->clear();
        // The first item added to an empty box becomes its current one, so the box shows 3 without
        // a further step.
        if (c.reference)
            referenceBox->addItem(QStringLiteral("3"));
        adoptBox->setCurrentIndex(c.adopt ? 0 : -1);
        prompts.expectMessage(c.message, MessageIcon::Information);
        click("添加条件");
        // After the message the focus is on the editor that has to be filled in.
        EXPECT_EQ(window->focusWidget(), FindControl<QComboBox>(*page, c.focus)) << c.focus;
    }
    EXPECT_EQ(grid->conditionRowCount(), 0);
    // Four refusals in a row leave no trace in the grid or the flag.
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, AddAppendsTheRowAndAllowsSeveralValuesOfAKind)
{
    open();
    chooseCondition(Wang, "一天不超过", "3");
    EXPECT_EQ(adoptBox->currentText(), QStringLiteral("是")) << "choosing a reference adopts the condition";
    click("添加条件");
    // Teacher and kind stay in the editors after adding, so only the values that differ are
    // chosen. 否 comes after the reference because choosing a reference sets the adopt box.
    choose(referenceBox, "4");
    choose(adoptBox, "否");
    click("添加条件");
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "一天不超过", QStringLiteral("3")),
                                                         conditionRow(Wang, "一天不超过", QStringLiteral("4"),
                                                                      QStringLiteral("否"))}));
    // The adopt text sets the colour of its cell: red for 是, blue for 否.
    EXPECT_EQ(grid->cellTextColour(1, 3), colours::Red);
    EXPECT_EQ(grid->cellTextColour(2, 3), colours::Blue);
    EXPECT_EQ(grid->item(2, 2)->textAlignment(), int(Qt::AlignCenter));
    // The row just added becomes the current one.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // The same condition again: refused, and the existing row is selected.
    choose(referenceBox, "3");
    prompts.expectMessage(QStringLiteral("已经有此条件！"), MessageIcon::Information);
    click("添加条件");
    EXPECT_EQ(grid->conditionRowCount(), 2);
    // Grid row 1 holds the first condition, the one with the value 3. The cursor moves there from
    // row 2.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
}

TEST_F(TeacherPageTest, AllTeachersStopsAtTheFirstContradiction)
{
    // 李四 is last in the teacher list, so the two teachers before him are added before his row
    // contradicts.
    open({conditionRow(Li, "排在前", QStringLiteral("4"))});
    chooseCondition(QStringLiteral("所有教师"), "排在后", "6");
    prompts.expectMessage(QStringLiteral("条件矛盾,不能添加！"), MessageIcon::Information);
    click("添加条件");
    // The rows added before the refusal stay; nothing is taken back.
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Li, "排在前", QStringLiteral("4")),
                                                         conditionRow(Wang, "排在后", QStringLiteral("6")),
                                                         conditionRow(Zhang, "排在后", QStringLiteral("6"))}));
    // The cursor shows the row that contradicts and the teacher box the teacher who was refused,
    // so the user sees both sides.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(teacherBox->currentText(), Li);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // Every teacher at once, without a refusal; the editor ends on the last one.
    chooseCondition(QStringLiteral("所有教师"), "不排每天第", "2");
    click("添加条件");
    // The three rows present and one for each of the three teachers make six.
    EXPECT_EQ(grid->conditionRowCount(), 6);
    EXPECT_EQ(grid->conditionRows().last(), conditionRow(Li, "不排每天第", QStringLiteral("2")));
    EXPECT_EQ(teacherBox->currentText(), Li);
}

TEST_F(TeacherPageTest, NoTeacherIsStaggeredAgainstHimself)
{
    open();
    choose(teacherBox, Wang);
    choose(kindBox, "尽量错开");
    EXPECT_EQ(items(referenceBox), (QStringList{Wang, Zhang, Li})) << "the chosen teacher is listed too";
    // The same message comes twice, first when the reference is chosen and again when the
    // condition is added, because the first one leaves the choice in place. Each needs its own
    // expectation.
    prompts.expectMessage(QStringLiteral("错开的老师不能是同一个人!"), MessageIcon::Information);
    choose(referenceBox, Wang);
    prompts.expectMessage(QStringLiteral("错开的老师不能是同一个人!"), MessageIcon::Information);
    click("添加条件");
    EXPECT_EQ(grid->conditionRowCount(), 0);

    choose(referenceBox, Li);
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:此条件表示王伟与李四在同一节课不能同时有课"));
    // For every teacher, 李四 is not staggered against himself.
    choose(teacherBox, QStringLiteral("所有教师"));
    click("添加条件");
    // 李四 himself is passed over without a message, which leaves two rows for three teachers.
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "尽量错开", Li),
                                                         conditionRow(Zhang, "尽量错开", Li)}));
}

TEST_F(TeacherPageTest, SelectingARowShowsItInTheEditorsWithItsSummary)
{
    const QString designated = QStringLiteral("星期一第1节;星期三第1节;");
    open({conditionRow(Wang, "一天不超过", QStringLiteral("3")), conditionRow(Zhang, "一天不超过", QStringLiteral("3")),
          conditionRow(Li, "不排在", designated, QStringLiteral("否"))});
    // The row is selected through its reference column, and the editors still take over the whole
    // row.
    select(3, 2);
    EXPECT_EQ(teacherBox->currentText(), Li);
    EXPECT_EQ(kindBox->currentText(), QStringLiteral("不排在"));
    EXPECT_EQ(adoptBox->currentText(), QStringLiteral("否"));
    // The list of periods is no item of the reference list, yet the box shows it as it stands.
    EXPECT_EQ(referenceBox->currentText(), designated);
    // The 28 weekday entries and 指定... make 29, so the stored text was not added to the list.
    EXPECT_EQ(referenceBox->count(), 29) << "the 不排在 list was rebuilt";
    EXPECT_EQ(unit->text(), QString());
    EXPECT_EQ(explanation->text(), QStringLiteral("说明:此条件表示李四的课不排在") + designated);

    select(2);
    EXPECT_EQ(teacherBox->currentText(), Zhang);
    EXPECT_EQ(referenceBox->currentText(), QStringLiteral("3"));
    EXPECT_EQ(unit->text(), QStringLiteral("节"));
    auto *balloon = FindControl<SummaryBalloon>(*window, "气球提示框1");
    EXPECT_TRUE(balloon->isVisible());
    // Grid row 2 is 张三丰's. His condition is shared with 王伟, so both names follow number 1, and
    // 李四's condition gets number 2 without names.
    EXPECT_EQ(balloon->text(), QStringLiteral("老师条件1:一天不超过3节 的老师:\r\n  王  伟 张三丰 \r\n\r\n"
                                              "老师条件2:不排在") + designated + QStringLiteral("\r\n"));
    EXPECT_FALSE(state.constraints.gConditionsModified) << "selecting changes nothing";
}

TEST_F(TeacherPageTest, ModifyWritesTheEditorsAsTheyStand)
{
    open({conditionRow(Wang, "排在前", QStringLiteral("4")), conditionRow(Zhang, "排在后", QStringLiteral("2"))});
    // No row is current after opening, so there is nothing to modify.
    prompts.expectMessage(QStringLiteral("请选择要修改的条件！"), MessageIcon::Information);
    click("修改条件");
    EXPECT_FALSE(state.constraints.gConditionsModified);

    select(2);
    // Modifying writes one row. 所有教师 goes in as a plain text and is not spread over the teachers
    // as it is when adding.
    choose(teacherBox, QStringLiteral("所有教师"));
    choose(kindBox, "排在前"); // no test is made: the opposite of the row it replaces is fine
    choose(adoptBox, "否");
    click("修改条件");
    // Choosing the kind alone put 1 in the reference box, and this value is written. Entry 1 of
    // the rows is grid row 2.
    EXPECT_EQ(grid->conditionRows()[1], conditionRow(QStringLiteral("所有教师"), "排在前", QStringLiteral("1"),
                                                     QStringLiteral("否")));
    EXPECT_EQ(grid->cellTextColour(2, 3), colours::Blue);
    EXPECT_EQ(grid->conditionRowCount(), 2);
    EXPECT_TRUE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, DeleteRemovesTheCurrentRowDeleteAllEveryRow)
{
    open({conditionRow(Wang, "排在前", QStringLiteral("4")), conditionRow(Zhang, "排在后", QStringLiteral("2")),
          conditionRow(Li, "一天不超过", QStringLiteral("3"))});
    // Without a current condition the button does nothing and shows no message.
    click("删除条件"); // nothing current
    select(0);
    click("删除条件"); // the header row
    EXPECT_EQ(grid->conditionRowCount(), 3);
    EXPECT_FALSE(state.constraints.gConditionsModified);

    select(2);
    click("删除条件");
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "排在前", QStringLiteral("4")),
                                                         conditionRow(Li, "一天不超过", QStringLiteral("3"))}));
    EXPECT_TRUE(state.constraints.gConditionsModified);

    // No question is asked before all rows go.
    click("删除所有");
    // The header counts as a row and survives, as its text in the next line shows.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cellText(0, 3), QStringLiteral("调课时采用"));
}

TEST_F(TeacherPageTest, GridMenuOffersRecommendedValuesOnDailyLimitRowsOnly)
{
    open({conditionRow(Wang, "一天不超过", QStringLiteral("5")), conditionRow(Zhang, "一天不超过", QStringLiteral("4")),
          conditionRow(Li, "排在前", QStringLiteral("3")), conditionRow(Li, "一天不超过", QStringLiteral("6"))});
    ConditionGridMenu *menu = gridMenu();
    // Collects the captions in menu order and leaves out hidden actions, since the menu hides
    // items that do not suit the row.
    const auto shownItems = [menu] {
        QStringList shown;
        for (QAction *action : menu->actions())
            if (action->isVisible())
                shown << action->text();
        return shown;
    };
    const auto rightClick = [this](int row) {
        // Sends the table's signal directly with a point inside the row, in place of a real right
        // click.
        grid->customContextMenuRequested(grid->visualItemRect(grid->item(row, 1)).center());
    };
    // The menu's commands work on the current row, so the cursor is placed on the row before the
    // click.
    select(3);
    rightClick(3);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(shownItems(), (QStringList{QStringLiteral("向下填充"), QStringLiteral("向上填充")}));
    menu->hide();
    select(1);
    rightClick(1);
    EXPECT_EQ(shownItems(), (QStringList{QStringLiteral("向下填充"), QStringLiteral("向上填充"),
                                         QStringLiteral("设为推荐值"), QStringLiteral("全部设为推荐值")}));

    // 王伟: 9 ordinary lessons over 5 days, raised to the floor by 设为推荐值 only.
    state.constraints.gRecommendedLimitFloor = 3;
    // ceil(9 / 5) = 2 lies below the floor of 3, so 3 is written.
    runMenuItem(QStringLiteral("设为推荐值"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("3"));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    runMenuItem(QStringLiteral("全部设为推荐值"));
    // 王伟 goes from 3 back to 2, because this command leaves the floor out. 李四's limit of 6 becomes
    // 10 / 5 = 2.
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "一天不超过", QStringLiteral("2")),
                                                         conditionRow(Zhang, "一天不超过", QStringLiteral("4")),
                                                         conditionRow(Li, "排在前", QStringLiteral("3")),
                                                         conditionRow(Li, "一天不超过", QStringLiteral("2"))}))
        << "张三丰 has no assignments; 李四's 排在前 row is no daily limit";

    select(2);
    // The commands above set the flag, so it is cleared to show that the next call leaves it
    // alone.
    state.constraints.gConditionsModified = false;
    window->SetRecommendedDailyLimit(); // 张三丰: no recommendation
    EXPECT_EQ(grid->cellText(2, 2), QStringLiteral("4"));
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, FillCopiesTheCurrentCellWithTheAdoptColours)
{
    open({conditionRow(Wang, "排在前", QStringLiteral("4")),
          conditionRow(Zhang, "排在后", QStringLiteral("2"), QStringLiteral("否")),
          conditionRow(Li, "一天不超过", QStringLiteral("3"), QStringLiteral("否"))});
    select(3, 3);
    // The command finds no target row, so the cell keeps its text.
    runMenuItem(QStringLiteral("向下填充")); // the last row: nothing below
    EXPECT_EQ(grid->cellText(3, 3), QStringLiteral("否"));
    select(1, 3);
    runMenuItem(QStringLiteral("向下填充"));
    // 是 replaces 否 in both rows below, and the colour changes with it from blue to red.
    for (int row = 2; row <= 3; ++row) {
        EXPECT_EQ(grid->cellText(row, 3), QStringLiteral("是"));
        EXPECT_EQ(grid->cellTextColour(row, 3), colours::Red);
    }
    // Upward filling starts at the last row and has to stop at row 1, as the header check below
    // confirms.
    select(3, 2);
    state.constraints.gConditionsModified = false;
    runMenuItem(QStringLiteral("向上填充"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("3"));
    EXPECT_EQ(grid->cellText(2, 2), QStringLiteral("3"));
    EXPECT_EQ(grid->cellText(0, 2), QStringLiteral("参照值"));
    // The reference column gets a colour too: the filled 3 is blue although row 1 is adopted.
    EXPECT_EQ(grid->cellTextColour(1, 2), colours::Blue);
    EXPECT_TRUE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, DesignationWindowShowsTheWeekWithTheTeachersPeriods)
{
    open({conditionRow(Wang, "不排在", QStringLiteral("星期二第2节;星期五第3节;"))});
    designate(Wang, [](DesignateNoLessonWindow &designation) {
        EXPECT_EQ(designation.windowTitle(), QStringLiteral("指定不排"));
        EXPECT_EQ(FindControl<QLabel>(designation, "标签1")->text(), QStringLiteral("王伟的课不排位置:"));
        auto *table = FindControl<QTableWidget>(designation, "高级表格1");
        // The header row and three periods make 4 rows; the period column and five weekdays make 6
        // columns. The cell at row r and column c is thus period r of weekday c.
        ASSERT_EQ(table->rowCount(), 4); // three periods a day
        ASSERT_EQ(table->columnCount(), 6);
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("节次"));
        EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("星期五"));
        EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("第3节"));
        EXPECT_EQ(fromQColor(table->item(1, 0)->foreground().color()), colours::Red);  // morning
        EXPECT_EQ(fromQColor(table->item(2, 0)->foreground().color()), colours::Blue); // afternoon
        // An unset colour is checked through the raw data, as the evening period keeps the table's
        // default.
        EXPECT_FALSE(table->item(3, 0)->data(Qt::ForegroundRole).isValid());           // evening
        EXPECT_EQ(table->item(1, 1)->font().pointSize(), 18);
        EXPECT_EQ(table->item(1, 1)->textAlignment(), int(Qt::AlignCenter));
        // Each mark is noted with its row and column, so 不排22 is Tuesday's period 2 and 不排35
        // Friday's period 3, the two periods of the condition row.
        QStringList marked;
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 6; ++c)
                if (!table->item(r, c)->text().isEmpty())
                    marked << table->item(r, c)->text() + QString::number(r) + QString::number(c);
        EXPECT_EQ(marked, (QStringList{QStringLiteral("不排22"), QStringLiteral("不排35")}));

        // A click switches a cell: this one loses its mark, while the empty cell (1, 1) gets one
        // further down.
        clickCell(table, 2, 2); // unmarked
        clickCell(table, 0, 3); // headers do not react
        clickCell(table, 1, 0);
        clickCell(table, 1, 1);
        EXPECT_EQ(table->item(2, 2)->text(), QString());
        EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("星期三"));
        EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("不排"));
        // Slots come back as {weekday, period}, the reverse of the cell's row and column: the mark
        // in row 3, column 5 is {5, 3}.
        EXPECT_EQ(designation.markedSlots(), (QList<DesignatedSlot>{{1, 1}, {5, 3}}));
    });
    // Closed by its title bar: nothing changes.
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "不排在", QStringLiteral("星期二第2节;星期五第3节;"))}));
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, ConfirmReplacesTheDesignatedRowAndTheListIsStored)
{
    // Of 王伟's two 不排在 rows only the second names single periods, so only that one may be replaced.
    // 李四's row has the same form but belongs to another teacher.
    open({conditionRow(Wang, "不排在", QStringLiteral("星期一上午")),
          conditionRow(Wang, "不排在", QStringLiteral("星期四第3节;")),
          conditionRow(Li, "不排在", QStringLiteral("星期一第1节;")),
          conditionRow(Wang, "排在前", QStringLiteral("3"))});
    designate(Wang, [](DesignateNoLessonWindow &designation) {
        auto *table = designation.table();
        clickCell(table, 3, 4); // the earlier mark goes
        // The three cells are clicked in an order that differs from the stored one, which goes by
        // period and then weekday.
        clickCell(table, 2, 2);
        clickCell(table, 1, 3);
        clickCell(table, 1, 1);
        confirm(designation);
    });
    const QString list = QStringLiteral("星期一第1节;星期三第1节;星期二第2节;");
    // The new row is not put in the place of the old one: that row is removed and the new one is
    // appended, adopted with 是.
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "不排在", QStringLiteral("星期一上午")),
                                                         conditionRow(Li, "不排在", QStringLiteral("星期一第1节;")),
                                                         conditionRow(Wang, "排在前", QStringLiteral("3")),
                                                         conditionRow(Wang, "不排在", list)}));
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->cellTextColour(4, 3), colours::Red);
    EXPECT_TRUE(state.constraints.gConditionsModified);

    prompts.expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    FindControl<QPushButton>(*window, "按钮2")->click();
    // Conditions are joined by bars and their four texts by commas. A list of periods fits into
    // one text because it separates its entries with semicolons.
    EXPECT_EQ(readCondition(TeacherListKey),
              QStringLiteral("王伟,不排在,星期一上午,是|李四,不排在,星期一第1节;,是|王伟,排在前,3,是|"
                             "王伟,不排在,星期一第1节;星期三第1节;星期二第2节;,是"));
    // Three of the four stored conditions belong to 王伟.
    EXPECT_EQ(read(TeacherCountSection, Wang), QStringLiteral("3"));
}

TEST_F(TeacherPageTest, ConfirmWithNothingMarkedRemovesTheDesignation)
{
    // The second row names a whole day and is therefore no designation, so it has to survive.
    open({conditionRow(Wang, "不排在", QStringLiteral("星期二第2节;")), conditionRow(Wang, "不排在", QStringLiteral("星期三"))});
    designate(Wang, [](DesignateNoLessonWindow &designation) {
        // Takes away the only mark, so confirming leaves no period to write. The old row goes and
        // no new one is added.
        clickCell(designation.table(), 2, 2);
        confirm(designation);
    });
    EXPECT_EQ(grid->conditionRows(), (QList<QStringList>{conditionRow(Wang, "不排在", QStringLiteral("星期三"))}));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    // The removal counts as a change, so closing the window asks about saving first.
    prompts.expectQuestion(QStringLiteral("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false, MessageIcon::Information);
    FindControl<QPushButton>(*window, "按钮1")->click();
    EXPECT_FALSE(window->isVisible());

    // Nothing to remove and nothing marked: the conditions stay unchanged.
    open();
    // 张三丰 has no designated row and nothing is marked, so confirming has nothing to do and the
    // flag is false at the end.
    designate(Zhang, [](DesignateNoLessonWindow &designation) { confirm(designation); });
    EXPECT_EQ(grid->conditionRowCount(), 0);
    EXPECT_FALSE(state.constraints.gConditionsModified);
}

TEST_F(TeacherPageTest, SevenDayWeekEndsWithSunday)
{
    // Set before the window is opened, so the table is built for seven days.
    state.structure.gDaysPerWeek = 7;
    open();
    designate(Li, [](DesignateNoLessonWindow &designation) {
        auto *table = designation.table();
        // Seven weekdays and the period column make 8 columns, with Sunday as weekday 7 in the
        // last one.
        ASSERT_EQ(table->columnCount(), 8);
        EXPECT_EQ(table->item(0, 7)->text(), QStringLiteral("星期日"));
        // Sunday is clicked first, but its period 3 comes after Saturday's period 1 in the list.
        clickCell(table, 3, 7);
        clickCell(table, 1, 6);
        confirm(designation);
    });
    EXPECT_EQ(grid->conditionRows(),
              (QList<QStringList>{conditionRow(Li, "不排在", QStringLiteral("星期六第1节;星期日第3节;"))}));
}

} // namespace
