/*
 * Drives the window for placing fixed lessons by hand through the real program: the menu opens it,
 * its combo boxes choose a class and a subject, and mouse clicks on the main window's grid place
 * or toggle lessons. Results are read back from the grid's texts and colours, the window's labels
 * and the main window's status bar. The fixture loads a school, empties its week and opens the
 * window, so each test starts with nothing placed. Prompts are scripted before the action that
 * raises them, because the answer is needed while that action is still running.
 */
#include "ProgramFixture.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/LessonRules.h"
#include "platform/Colour.h"
#include "scheduler/ClearingCommands.h"
#include "scheduler/FixedLessonWindow.h"
#include "shell/MainWindow.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace kelvor;

namespace {

const QString Class1 = QStringLiteral("一年级(1)班");
const QString English = QStringLiteral("英语");

// The window 人工排固定的课 opened from the program's menu on a small school whose week was
// taken out into the buffer (four classes a day: columns 1 to 4 day 1, 5 to 8 day 2, ...).
class FixedLessonWindowTest : public test::ProgramFixture {
protected:
    // The order matters: the commands are bound before a menu item is triggered, and the week is
    // cleared before the window opens. If an assertion fails here, the test body is skipped, but
    // TearDown still runs.
    void SetUp() override
    {
        wiring.bindCommands();
        state.document.gDocumentPath = test::WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec()).path;
        LoadDocument(state, prompts, window);
        window.resize(1000, 700);
        window.show();
        ClearAllScheduledLessons(state.document, state.grid, state.scheduler, state.assignments, prompts, window, wiring);
        ASSERT_EQ(state.scheduler.gPlacedLessonCount, 0);
        window.menuItem(QStringLiteral("课表/人工排固定课"))->trigger();
        fixed = window.findChild<FixedLessonWindow *>(QStringLiteral("FixedLessonWindow"));
        ASSERT_NE(fixed, nullptr);
    }
    void TearDown() override
    {
        // Deleting directly sends no close event, so the closing question isn't asked. If a test
        // already closed the window, the QPointer is null and the delete does nothing.
        delete fixed;
    }

    // ASSERT macros can't be used in a function that returns a value, so a missing control is
    // reported by name and null is returned.
    template <typename T>
    T *control(const char *name) const
    {
        T *found = fixed->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    // Setting the index from code doesn't emit activated, which Qt keeps for the user's own
    // choice, so it is emitted by hand. That also makes choosing the same subject again count as a
    // new choice.
    void choose(const QString &className, const QString &subject)
    {
        control<QComboBox>("班级组合框")->setEditText(className);
        auto *subjects = control<QComboBox>("科目组合框");
        subjects->setCurrentIndex(subjects->findText(subject));
        emit subjects->activated(subjects->currentIndex());
    }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        MasterGridView *view = window.masterGridView();
        const QModelIndex index = view->model()->index(row, column);
        // visualRect gives viewport coordinates that depend on the scroll position, so the cell is
        // scrolled into sight before its centre is taken.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), button, {}, view->visualRect(index).center());
    }
    const MasterGrid &cells() const { return state.grid.gMasterGrid; }

    // Turns null by itself when the window is destroyed, which is how the closing tests see that
    // it is gone.
    QPointer<FixedLessonWindow> fixed;
};

TEST_F(FixedLessonWindowTest, OpensBesideTheMainWindowWithTheSchoolsLists)
{
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_TRUE(fixed->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(fixed->parentWidget(), &window);
    EXPECT_EQ(fixed->pos(), FixedLessonWindowPosition(window.frameGeometry(), fixed->frameGeometry().width()));
    // Worked example: the left edge 749 plus the width 347 is 1096, 4 short of the frame's right
    // edge at 1100; the top is 50 + 40 = 90.
    EXPECT_EQ(FixedLessonWindowPosition(QRect(100, 50, 1000, 700), 347), QPoint(749, 90));
    EXPECT_TRUE(window.isToolbarPressed(12));
    EXPECT_TRUE(state.scheduler.gFixedLessonWindowOpen);

    auto *classes = control<QComboBox>("班级组合框");
    QStringList classItems;
    for (int i = 0; i < classes->count(); ++i)
        classItems << classes->itemText(i);
    EXPECT_EQ(classItems, (QStringList{Class1, QStringLiteral("一年级(2)班"), QStringLiteral("一年级(3)班"),
                                      QStringLiteral("二年级(1)班")}));
    EXPECT_TRUE(classes->currentText().isEmpty());
    auto *subjects = control<QComboBox>("科目组合框");
    EXPECT_EQ(subjects->count(), 3);
    EXPECT_EQ(subjects->itemText(0), QStringLiteral("语文"));

    // A second open raises the same window and brings a flipped grid back to its days.
    window.menuItem(QStringLiteral("显示/表头换向"))->trigger();
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    window.menuItem(QStringLiteral("课表/人工排固定课"))->trigger();
    EXPECT_EQ(window.findChildren<FixedLessonWindow *>().size(), 1);
    EXPECT_FALSE(state.grid.gHeaderFlipped);

    // The conditions window puts it back in its place.
    fixed->move(10, 10);
    wiring.placeFixedLessonWindow();
    EXPECT_EQ(fixed->pos(), FixedLessonWindowPosition(window.frameGeometry(), fixed->frameGeometry().width()));
}

TEST_F(FixedLessonWindowTest, ChoosingHighlightsClicksPlaceAndAChoiceKeepsItsRemainder)
{
    choose(Class1, English);
    const QString teacher = label("任课老师框");
    ASSERT_FALSE(teacher.isEmpty());
    EXPECT_EQ(label("总节数框"), QStringLiteral("4"));
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("4"));

    // The teacher also teaches class 2: period 3 of day 2 of class 1 turns yellow.
    state.grid.gMasterGrid.setText(4, 6, LessonCellText(English, teacher));
    // Chosen again because the highlighting must be worked out anew after the grid changed. Column
    // 6 is class 2 on day 2, so the clash shows in column 5, class 1 on the same day; row 4 is
    // period 3, as periods start at row 2.
    choose(Class1, English);
    for (int c = 1; c < cells().columnCount(); c += 4)
        for (int r = 2; r <= 4; ++r)
            EXPECT_EQ(cells().background(r, c), r == 4 && c == 5 ? colours::BlockedColour : colours::SwapTargetColour)
                << r << "," << c;
    // Column 2 belongs to class 2, so the choice for class 1 leaves it uncoloured.
    EXPECT_EQ(cells().background(2, 2), colours::White);

    prompts.expectMessage(QStringLiteral("有冲突,本节不能排!"));
    click(4, 5);
    EXPECT_TRUE(cells().text(4, 5).isEmpty());

    click(2, 1);
    click(3, 1);
    EXPECT_EQ(cells().background(2, 1), colours::FixedLessonColour);
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("2"));
    EXPECT_EQ(window.statusText(2), QStringLiteral("已排节数:2"));
    // Going to another class and back must count the two placed lessons again: 4 - 2 = 2, not a
    // fresh 4.
    choose(QStringLiteral("一年级(2)班"), QStringLiteral("数学"));
    choose(Class1, English);
    EXPECT_EQ(label("总节数框"), QStringLiteral("4"));
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("2"));

    // The toggle mode makes an olive lesson ordinary again.
    QTest::mouseClick(control<QPushButton>("按钮5"), Qt::LeftButton);
    EXPECT_TRUE(state.scheduler.gFixedToggleMode);
    click(2, 1);
    EXPECT_EQ(cells().background(2, 1), colours::White);
    // The remainder counts lessons that aren't fixed, not those missing from the grid: only (3, 1)
    // is still olive, so 4 - 1 = 3.
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("3"));

    // 人工菜单 pops up once on a right click; 向下复制格式 from the olive (3, 1) changes
    // nothing below (no lessons there), 向上复制格式 fixes (2, 1) again.
    click(3, 1, Qt::RightButton);
    QMenu *menu = window.menu(QStringLiteral("人工菜单"));
    EXPECT_TRUE(menu->isVisible());
    // An open popup takes the mouse input, so it is hidden before the next button is clicked.
    menu->hide();
    window.menuItem(QStringLiteral("人工菜单/向上复制格式"))->trigger();
    EXPECT_EQ(cells().background(2, 1), colours::FixedLessonColour);
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("2"));

    // 删除所有固定课: both lessons back in the buffer, the general counts in part 2.
    QTest::mouseClick(control<QPushButton>("按钮2"), Qt::LeftButton);
    EXPECT_TRUE(cells().text(2, 1).isEmpty());
    EXPECT_EQ(window.statusText(2), LessonCountsText(state.scheduler));
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("4"));
}

TEST_F(FixedLessonWindowTest, CancelAllBringsAFlippedGridBackAndMakesTheFixedLessonsOrdinary)
{
    choose(Class1, English);
    click(2, 1);
    click(3, 1);
    ASSERT_EQ(cells().background(3, 1), colours::FixedLessonColour);
    // Read before the flip, since afterwards row 2, column 1 names a different cell.
    const QString lesson = cells().text(2, 1);
    window.menuItem(QStringLiteral("显示/表头换向"))->trigger();
    ASSERT_TRUE(state.grid.gHeaderFlipped);

    QTest::mouseClick(control<QPushButton>("按钮3"), Qt::LeftButton);
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    for (int r : {2, 3}) {
        EXPECT_EQ(cells().text(r, 1), lesson) << r;
        EXPECT_EQ(cells().background(r, 1), colours::White) << r;
    }
    EXPECT_EQ(window.statusText(2), QStringLiteral("已排节数:0"));
    // Both lessons are still on the grid, but neither is fixed, so the whole 4 remain.
    EXPECT_EQ(label("剩下节数框"), QStringLiteral("4"));
}

TEST_F(FixedLessonWindowTest, ClosingAsksAndNoKeepsTheWindowInPlacementMode)
{
    choose(Class1, English);
    QTest::mouseClick(control<QPushButton>("按钮5"), Qt::LeftButton);
    prompts.expectQuestion(QStringLiteral("关闭此窗口后将退出人工预排,确定要退出人工预排吗?"), false);
    QTest::mouseClick(control<QPushButton>("按钮1"), Qt::LeftButton);
    EXPECT_TRUE(fixed->isVisible());
    // Button 5 had switched toggle mode on; answering No still switches it off.
    EXPECT_FALSE(state.scheduler.gFixedToggleMode);
    EXPECT_TRUE(window.isToolbarPressed(12));

    // The close box asks the same; Yes closes and resets the colours.
    prompts.expectQuestion(QStringLiteral("关闭此窗口后将退出人工预排,确定要退出人工预排吗?"), true);
    fixed->close();
    // Deferred deletion waits for an event loop, which the test doesn't run, so the event is
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fixed.isNull());
    EXPECT_FALSE(window.isToolbarPressed(12));
    EXPECT_FALSE(state.scheduler.gFixedLessonWindowOpen);
    // This cell was coloured by the choice above, and no lesson was ever placed in it.
    EXPECT_EQ(cells().background(2, 1), colours::White);
    EXPECT_EQ(window.statusText(2), LessonCountsText(state.scheduler));

    // A click now takes the normal road: nothing is placed.
    click(2, 1);
    EXPECT_TRUE(cells().text(2, 1).isEmpty());
}

TEST_F(FixedLessonWindowTest, AnotherDocumentClosesTheWindowWithoutAsking)
{
    state.document.gDocumentModified = false;
    // An empty path stands for a cancelled file dialog: the window closes even though no other
    // document is chosen.
    prompts.expectOpenFile(QString());
    window.menuItem(QStringLiteral("文件/打开"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fixed.isNull());
    EXPECT_FALSE(window.isToolbarPressed(12));
}

} // namespace
