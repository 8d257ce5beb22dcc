/*
 * Drives the window for printing teaching notices with simulated keys and mouse clicks and checks
 * what it hands on. open() builds it over a plain widget from a request with the school name, the
 * date and the selected row, and the callback stores each NoticeRun. The position boxes correct
 * themselves while they are edited, whereas missing positions and a wrong order are judged when
 * the print button is clicked. That click either passes on one run and closes the window, or shows
 * a message and leaves it open.
 */
#include "output/TeachingNoticeWindow.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The window over a stand-in allocation window; the run only records what it was handed.
class TeachingNoticeWindowTest : public testing::Test {
protected:
    void open(int currentRow = 2)
    {
        // Set before the window is built, which receives the request in its constructor.
        request.currentRow = currentRow;
        window = std::make_unique<TeachingNoticeWindow>(
            request, prompts, [this](const NoticeRun &run) { runs << run; }, &allocation);
        window->show();
    }

    template <class T>
    T *find(const char *name)
    {
        return FindControl<T>(*window, name);
    }

    void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    void type(const char *box, const QString &text)
    {
        // Sends the keys one by one, so the box applies its rules after each character and not to
        // the finished text.
        QTest::keyClicks(find<QLineEdit>(box), text);
    }

    // Declared before window, so that the window is destroyed first. As its Qt parent, this widget
    // would otherwise delete the window itself, and the unique_ptr would then delete it again.
    QWidget allocation;
    TeachingNoticeRequest request{0, s("城关中学"), QDate(2024, 1, 5)};
    ScriptedPrompts prompts;
    std::unique_ptr<TeachingNoticeWindow> window;
    QList<NoticeRun> runs;
};

TEST_F(TeachingNoticeWindowTest, OpensWithEveryTeacherTheSchoolTodayAndA4)
{
    open();
    EXPECT_EQ(window->windowTitle(), s("打印任课通知"));
    EXPECT_EQ(window->size(), QSize(341, 217));
    EXPECT_TRUE(find<QRadioButton>("单选框1")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("单选框2")->isChecked());
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), QString());
    EXPECT_EQ(find<QLineEdit>("编辑框2")->text(), QString());
    EXPECT_EQ(find<QLineEdit>("校名编辑框")->text(), s("城关中学"));
    EXPECT_EQ(find<QLineEdit>("日期编辑框")->text(), s("2024年1月5日"));
    // This box is the paper choice that a run carries as a4.
    EXPECT_TRUE(find<QCheckBox>("选择框1")->isChecked());
    EXPECT_EQ(NoticeDateText(QDate(2025, 12, 31)), s("2025年12月31日"));
}

// The steps run in the order radio, lastFirst, first, last, and a null pointer skips one. Each
// case sets either choice or message, and choice decides which outcome is checked.
struct ActionCase {
    const char *name;
    const char *radio;    // clicked first, or nullptr
    const char *lastFirst; // typed into 编辑框2 before 编辑框1, or nullptr
    const char *first;    // typed into 编辑框1, or nullptr
    const char *last;     // typed into 编辑框2, or nullptr
    int currentRow;
    const char *firstShown;
    const char *lastShown;
    std::optional<NoticeChoice> choice; // handed on, or
    const char *message;                // shown, the dialog staying open
};

void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

class NoticeActionTest : public TeachingNoticeWindowTest,
                         public testing::WithParamInterface<ActionCase> {};

TEST_P(NoticeActionTest, PrintHandsOnTheChoiceOrRefuses)
{
    const ActionCase &c = GetParam();
    open(c.currentRow);
    if (c.radio)
        click(find<QRadioButton>(c.radio));
    if (c.lastFirst)
        type("编辑框2", s(c.lastFirst));
    if (c.first)
        type("编辑框1", s(c.first));
    if (c.last)
        type("编辑框2", s(c.last));
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), s(c.firstShown));
    EXPECT_EQ(find<QLineEdit>("编辑框2")->text(), s(c.lastShown));
    // Editing either position selects the range option without a click on it.
    if (c.first || c.last || c.lastFirst) {
        EXPECT_TRUE(find<QRadioButton>("单选框2")->isChecked());
    }

    // Registered before the click, because the message is shown while the click is being handled.
    if (c.message)
        prompts.expectMessage(s(c.message), MessageIcon::Information);
    click(find<QPushButton>("打印通知"));
    if (c.choice) {
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].choice, *c.choice);
        EXPECT_EQ(runs[0].unit, s("城关中学"));
        EXPECT_EQ(runs[0].date, s("2024年1月5日"));
        EXPECT_TRUE(runs[0].a4);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
    } else {
        EXPECT_TRUE(runs.isEmpty());
        EXPECT_TRUE(window->isVisible());
    }
}

// A last position is corrected only when its own box is edited: 3 typed after a first of 4 becomes
// 4, but a last of 2 entered beforehand stays when the first becomes 3, and printing refuses the
// pair. A first of 0 becomes 1. Row 0 is the table's header and names no teacher.
INSTANTIATE_TEST_SUITE_P(
    Actions, NoticeActionTest,
    testing::Values(
        ActionCase{"every_teacher", nullptr, nullptr, nullptr, nullptr, 2, "", "",
                   NoticeChoice::everyTeacher(), nullptr},
        ActionCase{"range_without_positions", "单选框2", nullptr, nullptr, nullptr, 2, "", "",
                   std::nullopt, "请设置打印的起始老师!"},
        ActionCase{"range_of_one", nullptr, nullptr, "2", "2", 2, "2", "2",
                   NoticeChoice::range(2, 2), nullptr},
        ActionCase{"first_only", nullptr, nullptr, "2", nullptr, 2, "2", "", std::nullopt,
                   "请设置打印的起始老师!"},
        ActionCase{"first_above_last", nullptr, "2", "3", nullptr, 2, "3", "2", std::nullopt,
                   "结束位置不能小于起始位置!"},
        ActionCase{"last_below_first_is_raised", nullptr, nullptr, "4", "3", 2, "4", "4",
                   NoticeChoice::range(4, 4), nullptr},
        ActionCase{"zero_becomes_one", nullptr, nullptr, "0", "0", 2, "1", "1",
                   NoticeChoice::range(1, 1), nullptr},
        ActionCase{"negative_last_becomes_first", nullptr, nullptr, "3", "-", 2, "3", "3",
                   NoticeChoice::range(3, 3), nullptr},
        ActionCase{"selected_row", "单选框3", nullptr, nullptr, nullptr, 3, "", "",
                   NoticeChoice::range(3, 3), nullptr},
        ActionCase{"selected_header_row", "单选框3", nullptr, nullptr, nullptr, 0, "", "",
                   std::nullopt, "请先在表格中选定一位老师!"}),
    [](const testing::TestParamInfo<ActionCase> &info) { return std::string(info.param.name); });

TEST_F(TeachingNoticeWindowTest, DeletingThePositionPutsOneBack)
{
    open();
    type("编辑框1", s("5"));
    // Backspace empties the box, which is refilled with 1 at once; a box is empty only until it is
    // first edited.
    QTest::keyClick(find<QLineEdit>("编辑框1"), Qt::Key_Backspace);
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), s("1"));
    EXPECT_TRUE(find<QRadioButton>("单选框2")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("单选框1")->isChecked());
}

TEST_F(TeachingNoticeWindowTest, TheArrowsStepThroughTheSameRules)
{
    open();
    auto *firstArrows = find<StepArrows>("调节器1");
    auto *lastArrows = find<StepArrows>("调节器2");
    firstArrows->stepBy(1); // empty counts as 0
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), s("1"));
    firstArrows->stepBy(1);
    firstArrows->stepBy(1);
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), s("3"));
    lastArrows->stepBy(1); // 1 is below 3: raised
    EXPECT_EQ(find<QLineEdit>("编辑框2")->text(), s("3"));
    lastArrows->stepBy(1);
    EXPECT_EQ(find<QLineEdit>("编辑框2")->text(), s("4"));
    // From 3 the steps lead to 2, to 1 and then to 0, which is put back to 1.
    firstArrows->stepBy(-1);
    firstArrows->stepBy(-1);
    firstArrows->stepBy(-1);
    EXPECT_EQ(find<QLineEdit>("编辑框1")->text(), s("1"));
    EXPECT_TRUE(find<QRadioButton>("单选框2")->isChecked());
}

TEST_F(TeachingNoticeWindowTest, CancelClosesWithoutARun)
{
    open();
    // 按钮2 is the cancel button.
    click(find<QPushButton>("按钮2"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(TeachingNoticeWindowTest, TheRadioButtonsAreOneGroup)
{
    open();
    // The window opens with 单选框1 checked, so this click must also clear that one.
    click(find<QRadioButton>("单选框3"));
    EXPECT_TRUE(find<QRadioButton>("单选框3")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("单选框1")->isChecked());
    click(find<QRadioButton>("单选框1"));
    EXPECT_FALSE(find<QRadioButton>("单选框3")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("单选框1")->isChecked());
}

} // namespace
