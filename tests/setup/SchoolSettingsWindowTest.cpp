/*
 * Drives the school settings window through its real controls and checks what they show, which
 * prompts appear, and what reaches the document or the shared state. A test first gets a document
 * through newDocument() or loadSchool(), then calls open(), and only then uses the helpers that
 * look up controls in the current window. Controls are found by object name, so renaming a widget
 * breaks the lookup. Expected prompts are queued before the click or close that raises them. Grid
 * row 0 holds the headings, so grade rows start at 1.
 */
#include "SetupWindowFixture.h"

#include "document/DocumentStore.h"
#include "setup/SchoolSettingsWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

class SchoolWindowTest : public SetupWindowTest {
protected:
    // The fatal assertion ends only this helper, not the test that called it.
    void newDocument()
    {
        createNewDocument();
        ASSERT_EQ(host.schoolSettingsOpened, 1) << "a new document opens the school settings";
    }

    // Replaces the previous window, which is destroyed once the new one is built. Control pointers
    // fetched before a second call are then dangling, so look them up again.
    void open()
    {
        window = std::make_unique<SchoolSettingsWindow>(context);
        window->show();
    }

    QComboBox *combo(const char *name) { return control<QComboBox>(*window, QString::fromUtf8(name)); }
    QTableWidget *grid() { return control<QTableWidget>(*window, QStringLiteral("高级表格1")); }
    QPushButton *button(const char *name) { return control<QPushButton>(*window, QString::fromUtf8(name)); }
    QLineEdit *schoolName() { return control<QLineEdit>(*window, QStringLiteral("编辑框1")); }

    void choose(const char *name, const QString &text)
    {
        QComboBox *box = combo(name);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated, which Qt reserves for a user's choice, so it
        // is emitted by hand to imitate one.
        emit box->activated(index);
    }

    // Returns the cells below the heading, so list index 0 is grid row 1. A cell without an item
    // reads as an empty string, which matters for rows added by typing a count.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r < grid()->rowCount(); ++r)
            out << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
        return out;
    }

    // Unlike column(), this dereferences each item unchecked, so all five cells of the row must
    // exist.
    QStringList row(int r)
    {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << grid()->item(r, c)->text();
        return out;
    }

    void triggerMenu(const char *item, int r, int c)
    {
        // The action takes no cell argument, so the target cell is made current before the
        // trigger.
        grid()->setCurrentCell(r, c);
        control<QAction>(*window->gridMenu(), QString::fromUtf8(item))->trigger();
    }

    // A complete form for a new document: 初中 with three grades.
    void fillForm()
    {
        // The type goes first because choosing it refills the count list; the count then names the
        // rows for that type.
        choose("组合框1", QStringLiteral("初中"));
        choose("组合框2", QStringLiteral("3"));
        schoolName()->setText(QStringLiteral("城关中学"));
    }

    // Being a member of the derived class, the window is destroyed before the base fixture's
    // members.
    std::unique_ptr<SchoolSettingsWindow> window;
};

TEST_F(SchoolWindowTest, ANewDocumentOpensEmptyWithTheTermOfTheClock)
{
    newDocument();
    for (const auto &[date, start, end, semester] :
         {std::tuple{QDate(2025, 3, 10), "2024", "2025", "二"}, std::tuple{QDate(2025, 9, 1), "2025", "2026", "一"}}) {
        // The clock is moved before the window is built, and the same document serves both passes.
        // March 2025 falls in the second term of 2024-2025, September 2025 in the first term of
        // 2025-2026.
        clock.set(QDateTime(date, QTime(8, 0)));
        open();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("学校设置"));
        EXPECT_EQ(RoomUnderControls(*window), 12) << "no empty band under the buttons";
        EXPECT_EQ(combo("组合框1")->currentText(), QString());
        EXPECT_EQ(combo("组合框1")->count(), 8);
        EXPECT_EQ(combo("组合框2")->currentText(), QString());
        EXPECT_EQ(combo("组合框2")->count(), 7);
        EXPECT_EQ(combo("组合框3")->currentText(), QStringLiteral("5"));
        EXPECT_EQ(combo("组合框9")->currentText(), QString::fromUtf8(start));
        EXPECT_EQ(combo("组合框10")->currentText(), QString::fromUtf8(end));
        EXPECT_EQ(combo("组合框11")->currentText(), QString::fromUtf8(semester));
        EXPECT_EQ(combo("组合框9")->count(), 91);
        EXPECT_EQ(combo("组合框10")->itemText(90), QStringLiteral("2091"));
        ASSERT_EQ(grid()->rowCount(), 1);
        EXPECT_EQ(row(0), (QStringList{"年级", "班数", "上午节数", "下午节数", "晚上节数"}));
        EXPECT_EQ(grid()->item(0, 0)->background().color(), QColor(192, 192, 192));
        EXPECT_FALSE(window->modified());
    }
}

TEST_F(SchoolWindowTest, TypeRefillsTheCountListAndACountChosenNamesTheGrades)
{
    newDocument();
    open();
    choose("组合框1", QStringLiteral("九年制学校"));
    EXPECT_EQ(combo("组合框2")->count(), 9);
    EXPECT_EQ(grid()->rowCount(), 1) << "the grid waits for a count";
    EXPECT_TRUE(window->modified());

    choose("组合框1", QStringLiteral("完全中学"));
    choose("组合框2", QStringLiteral("6"));
    EXPECT_EQ(column(0), (QStringList{"七年级", "八年级", "九年级", "高一年级", "高二年级", "高三年级"}));
    // Each grade starts with 1 class, 3 morning, 3 afternoon and 0 evening lessons; mid(1) drops
    // the name.
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(row(r).mid(1), (QStringList{"1", "3", "3", "0"}));
    EXPECT_EQ(grid()->item(3, 2)->textAlignment(), int(Qt::AlignCenter));

    // Choosing another type keeps the typed count text and the grid.
    grid()->item(1, 1)->setText(QStringLiteral("5"));
    choose("组合框1", QStringLiteral("初中"));
    EXPECT_EQ(combo("组合框2")->currentText(), QStringLiteral("6"));
    EXPECT_EQ(grid()->item(1, 1)->text(), QStringLiteral("5"));
    // Row 1 held a typed 5 until here; choosing a count resets it to 1 and cuts the grid to two
    // grades.
    choose("组合框2", QStringLiteral("2"));
    EXPECT_EQ(column(0), (QStringList{"七年级", "八年级"}));
    EXPECT_EQ(column(1), (QStringList{"1", "1"})) << "a chosen count overwrites every row";
}

TEST_F(SchoolWindowTest, TypingACountChangesTheRowsWithoutNamingThem)
{
    newDocument();
    open();
    choose("组合框1", QStringLiteral("小学(有学前班)"));
    choose("组合框2", QStringLiteral("3"));
    EXPECT_EQ(column(0), (QStringList{"学前班", "一年级", "二年级"}));

    QLineEdit *typed = combo("组合框2")->lineEdit();
    // Selecting the old 3 lets the first key replace it. The text becomes 1, which cuts the grid
    // to one grade, then 12, which adds eleven unnamed rows: 12 plus the heading makes 13.
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("12"));
    EXPECT_EQ(grid()->rowCount(), 13);
    EXPECT_EQ(column(0).mid(0, 3), (QStringList{"学前班", "", ""})) << "typing 12 passes through 1";

    typed->clear();
    EXPECT_EQ(grid()->rowCount(), 1) << "clearing the box leaves the header row";
    QTest::keyClicks(typed, QStringLiteral("2"));
    EXPECT_EQ(grid()->rowCount(), 3);
    QTest::keyClicks(typed, QStringLiteral("5")); // 25: beyond the bound, the rows stay
    EXPECT_EQ(grid()->rowCount(), 3);
}

TEST_F(SchoolWindowTest, StartYearSetsTheEndYear)
{
    newDocument();
    open();
    choose("组合框9", QStringLiteral("2030"));
    EXPECT_EQ(combo("组合框10")->currentText(), QStringLiteral("2031"));
    EXPECT_TRUE(window->modified());
}

TEST_F(SchoolWindowTest, GridMenuPastesAndDeletesRows)
{
    newDocument();
    open();
    choose("组合框1", QStringLiteral("初中"));
    choose("组合框2", QStringLiteral("3"));
    EXPECT_EQ(window->gridMenu()->objectName(), QStringLiteral("学校右键"));

    grid()->item(2, 1)->setText(QStringLiteral("8"));
    // Copies the current cell to the rows below it in the same column, so the 8 in row 2 reaches
    // row 3 while row 1 keeps its 1.
    triggerMenu("向下粘贴", 2, 1);
    EXPECT_EQ(column(1), (QStringList{"1", "8", "8"}));
    grid()->item(2, 2)->setText(QStringLiteral("5"));
    triggerMenu("向上粘贴", 2, 2);
    EXPECT_EQ(column(2), (QStringList{"5", "5", "3"}));
    triggerMenu("向上粘贴", 1, 3);
    EXPECT_EQ(column(3), (QStringList{"3", "3", "3"})) << "nothing above row 1";
    triggerMenu("向下粘贴", 0, 0);
    EXPECT_EQ(column(0), (QStringList{"七年级", "八年级", "九年级"})) << "the header row copies nothing";

    triggerMenu("删除选择的行", 0, 1);
    EXPECT_EQ(grid()->rowCount(), 4) << "the header row stays";
    // Deleting the middle grade leaves the other names alone and lowers the count text from 3 to
    // 2, without the renaming that a chosen count brings.
    triggerMenu("删除选择的行", 2, 0);
    EXPECT_EQ(column(0), (QStringList{"七年级", "九年级"}));
    EXPECT_EQ(combo("组合框2")->currentText(), QStringLiteral("2"));
}

TEST_F(SchoolWindowTest, ChecksShowOnlyTheFirstFailureAndFocusItsControl)
{
    newDocument();
    open();
    // The count box is still empty too, yet only the missing type is reported.
    prompts.expectMessage(QStringLiteral("请选择学校类型!"), MessageIcon::Information);
    button("按钮4")->click();
    EXPECT_EQ(window->focusWidget(), combo("组合框1"));

    fillForm();
    // Prepares two irregular cells. The empty count is turned into 0, so only the forbidden
    // character in row 3 raises a message, and that cell becomes current.
    grid()->item(2, 1)->setText(QString());
    grid()->item(3, 0)->setText(QStringLiteral("九|年级"));
    prompts.expectMessage(QStringLiteral("年级名称不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行"),
                          MessageIcon::Information);
    button("按钮4")->click();
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), 0);
    EXPECT_EQ(grid()->item(2, 1)->text(), QStringLiteral("0")) << "empty counts become 0 first";
    // A failed check writes nothing, so the grade names are still empty in the document.
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), school::ClassSection,
                                school::GradeNamesKey),
              QString());
}

TEST_F(SchoolWindowTest, SaveWritesConfirmsAndStaysOpen)
{
    loadSchool(SmallSchoolSpec());
    // The two heights differ so that the result shows which one is used: 900 / 5 gives 180, while
    // the grid area would give 500 / 5 = 100.
    host.windowHeight = 900;
    host.gridAreaHeight = 500;
    state.session.gScreenKind = QStringLiteral("方屏");
    open();
    EXPECT_EQ(combo("组合框1")->currentText(), QStringLiteral("小学(无学前班)"));
    EXPECT_EQ(column(0), (QStringList{"一年级", "二年级"}));
    grid()->item(2, 1)->setText(QStringLiteral("2"));
    EXPECT_TRUE(window->modified());

    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    button("按钮4")->click();
    EXPECT_FALSE(window->modified());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), school::ClassSection,
                                QStringLiteral("二年级班级数")),
              QStringLiteral("2"));
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 5 * 5 + 1);
    // Column 5 names the second class of 二年级, which matches the count typed above, so saving also
    // refreshes the master grid in memory.
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 5), QStringLiteral("二年级(2)班"));
    EXPECT_EQ(state.grid.gMasterGrid.defaultRowHeight(), 180) << "900 / 5 rows on a square screen";
}

TEST_F(SchoolWindowTest, ALockedTimetableKeepsItsSettings)
{
    const SchoolDocument doc = loadSchool(SmallSchoolSpec());
    state.document.gTimetableLocked = true;
    // The document text is captured before the window opens, so the final comparison covers both
    // refused attempts, the save button and 下一步.
    const QString before = DocumentTextOf(doc.path);
    open();
    schoolName()->setText(QStringLiteral("另一个校名"));
    const QString locked = QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。");
    prompts.expectMessage(locked, MessageIcon::Information);
    button("按钮4")->click();
    EXPECT_TRUE(window->modified());

    // 下一步 says so too instead of dropping the changes, and the window stays.
    prompts.expectMessage(locked, MessageIcon::Information);
    button("班级_下一步")->click();
    EXPECT_TRUE(window->isVisible());
    // The step stays None because the window did not advance; a successful 下一步 reports Teacher.
    EXPECT_EQ(window->nextStep(), SetupStep::None);
    EXPECT_EQ(DocumentTextOf(doc.path), before);
}

TEST_F(SchoolWindowTest, NextSavesChangesSilentlyAndLeadsToTheTeachers)
{
    newDocument();
    open();
    fillForm();
    button("班级_下一步")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->nextStep(), SetupStep::Teacher);
    // Each name is followed by a semicolon, the last one included. This is why a grade name may
    // not contain one.
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), school::ClassSection,
                                school::GradeNamesKey),
              QStringLiteral("七年级;八年级;九年级;"));
}

TEST_F(SchoolWindowTest, ClosingWithChangesOffersToSave)
{
    const QString question = QStringLiteral("学校信息已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?");
    newDocument();
    open();
    window->close(); // nothing changed: no question
    EXPECT_FALSE(window->isVisible());

    // Each open() builds a fresh window, so the form has to be filled again. Declining closes the
    // window and leaves the school name in the document empty.
    open();
    fillForm();
    prompts.expectQuestion(question, false);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), school::SchoolNameSection,
                                school::SchoolNameKey),
              QString());

    open();
    fillForm();
    // Accepting leads to two prompts in this order: the question, then the same confirmation the
    // save button gives.
    prompts.expectQuestion(question, true).expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), school::SchoolNameSection,
                                school::SchoolNameKey),
              QStringLiteral("城关中学"));
}

TEST_F(SchoolWindowTest, TutorialButtonOpensOnce)
{
    newDocument();
    open();
    auto *video = control<QToolButton>(*window, QStringLiteral("图形按钮1"));
    video->click();
    EXPECT_EQ(openers.tutorialOpened, 1);
    // Qt ignores click() on a disabled button, so a further click would not open the tutorial
    // again.
    EXPECT_FALSE(video->isEnabled());
}

} // namespace
