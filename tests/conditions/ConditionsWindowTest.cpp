/*
 * Drives the conditions window through its named controls and compares the result with the
 * timetable document and the shared constraint flags. A test writes its conditions into the small
 * school's document first, because the window fills its lists and grids from there when it opens.
 * It then edits, clicks and reads back the stored text, the grids and the flags. Expected messages
 * and questions are queued on the prompts before the click that raises them, so that order must be
 * kept. The last two tests go through the commands that open the window modally, where a queued
 * call has to close it again.
 */
#include "ConditionWindowFixture.h"

#include "conditions/ClassConditionsPage.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionsWindow.h"
#include "conditions/TeacherConditionsPage.h"
#include "support/Controls.h"
#include "document/TimetableSections.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace kelvor;
using namespace kelvor::test;
using namespace kelvor::conditions;

namespace {

// Opens the window without a modal loop, so a test can go on clicking while it is up. The teacher
// list and the cache flag are set before open() because the tests depend on both.
class ConditionsWindowTest : public ConditionWindowTest {
protected:
    void SetUp() override
    {
        // The document and the state used below belong to the base fixtures, so their set-up has
        // to run before either is touched.
        ConditionWindowTest::SetUp();
        // The list ends with a comma, yet the teacher box is expected to hold just these three
        // names after 所有教师. 张三丰 is chosen because it contains 张三, which lets a test tell a
        // whole-name match from a partial one.
        write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,张三丰,李四,"));
        // Starts as true so that both outcomes can be seen: a successful save turns it false,
        // while a refused, failed or declined save leaves it true.
        state.constraints.gConditionCacheValid = true;
    }

    // The caller owns the window, and it is destroyed at the end of the caller's scope. Conditions
    // for the grids must be written before this call.
    std::unique_ptr<ConditionsWindow> open()
    {
        auto window = std::make_unique<ConditionsWindow>(context());
        window->show();
        return window;
    }
    // Looks for the common button base class, so one helper serves push buttons and tool buttons
    // alike.
    static void click(QWidget &window, const char *name) { FindControl<QAbstractButton>(window, name)->click(); }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // An edit of the subject page as its editors will make it.
    static void addSubjectRow(ConditionsWindow &window)
    {
        // The cells are subject, kind, reference, adopt flag and priority. The tests that save
        // expect the entry 语文,排在前,4,是 from this row, so the fifth cell does not become part of the
        // list entry.
        FindControl<ConditionGrid>(window, "高级表格1")
            ->appendConditionRow({QStringLiteral("语文"), QStringLiteral("排在前"), QStringLiteral("4"),
                                  QStringLiteral("是"), QStringLiteral("2")});
        // The row goes straight into the grid, past the page's editors, so the edit has to be
        // reported by hand. Without this mark the closing question that several tests expect would
        // not be due.
        window.markModified();
    }
};

TEST_F(ConditionsWindowTest, SetUpFillsTheListsAndTheGrids)
{
    // Raises the subject count to five. 小音乐 is also entered as a part-time subject and 音乐 is not,
    // although its name is contained in the other. The subject boxes must drop the first and keep
    // the second, which needs a comparison of whole names.
    write(QStringLiteral("科目设置"), QStringLiteral("科目数"), QStringLiteral("5"));
    write(QStringLiteral("科目设置"), QStringLiteral("科目4"), QStringLiteral("小音乐"));
    write(QStringLiteral("科目设置"), QStringLiteral("科目5"), QStringLiteral("音乐"));
    write(QStringLiteral("兼职科目"), QStringLiteral("兼职"), QStringLiteral("小音乐,"));
    writeCondition(SubjectListKey, QStringLiteral("语文,一天不超过,2,是|数学,不连排,无,否|英语,排在后,3,否"));
    // A priority is stored apart from the list, under subject, kind and reference joined together.
    // The first grid row therefore shows 4, and the second, which has no such key, shows 0.
    write(PrioritySection, QStringLiteral("语文一天不超过2"), QStringLiteral("4"));
    // The first entry names a teacher who is not in the list, and the second stops after the
    // reference, so it has no adopt flag.
    writeCondition(TeacherListKey, QStringLiteral("张三,排在前,3,是|张三丰,一天不超过,4"));
    // Two stored lists feed the one class grid, the ordinary conditions first and the fixed ones
    // after them.
    writeCondition(ClassListKey, QStringLiteral("一年级(1)班 语文,不排在,星期一第1节,否"));
    writeCondition(ClassFixedListKey, QStringLiteral("二年级(1)班 数学,指定排在,星期三,是"));
    // Both values are set to something other than their cleared state, so the checks at the end
    // prove that opening the window resets them.
    state.constraints.gConditionsModified = true;
    state.constraints.gRecommendedLimitFloor = 7;

    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("排课条件"));
    auto *tabs = FindControl<QTabWidget>(*window, "高级选择夹1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
              (QStringList{QStringLiteral("课程条件"), QStringLiteral("教师条件"), QStringLiteral("班级条件")}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Opening the window already opens one tutorial, before anything is clicked. Later tests have
    // to count this entry too.
    EXPECT_EQ(openers.opened, QStringList{QStringLiteral("人工排固定的课")});

    const QStringList subjects = {QStringLiteral("所有科目"), QStringLiteral("语文"), QStringLiteral("数学"),
                                  QStringLiteral("英语"), QStringLiteral("音乐")};
    EXPECT_EQ(items(FindControl<QComboBox>(*window, "组合框1")), subjects);
    EXPECT_EQ(items(FindControl<QComboBox>(*window, "组合框13")), subjects);
    EXPECT_EQ(FindControl<QComboBox>(*window, "组合框1")->currentText(), QString());
    EXPECT_EQ(items(FindControl<QComboBox>(*window, "组合框5")),
              (QStringList{QStringLiteral("所有教师"), QStringLiteral("王伟"), QStringLiteral("张三丰"), QStringLiteral("李四")}));
    auto *classes = FindControl<QListWidget>(*window, "选择列表框1");
    QStringList labels;
    for (int i = 0; i < classes->count(); ++i) {
        labels << classes->item(i)->text();
        EXPECT_EQ(classes->item(i)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("一年级(1)班"), QStringLiteral("一年级(2)班"),
                                   QStringLiteral("一年级(3)班"), QStringLiteral("二年级(1)班")}));

    auto *subjectGrid = FindControl<ConditionGrid>(*window, "高级表格1");
    // Row 0 is the header, so three stored conditions make four rows and the first condition is
    // row 1.
    ASSERT_EQ(subjectGrid->rowCount(), 4);
    EXPECT_EQ(subjectGrid->cellText(0, 4), QStringLiteral("优先级"));
    EXPECT_EQ(subjectGrid->cellText(1, 0), QStringLiteral("语文"));
    EXPECT_EQ(subjectGrid->cellText(1, 4), QStringLiteral("4"));
    EXPECT_EQ(subjectGrid->cellText(2, 4), QStringLiteral("0"));
    // The adopt cell is red for 是 and blue for 否.
    EXPECT_EQ(subjectGrid->cellTextColour(1, 3), colours::Red);
    EXPECT_EQ(subjectGrid->cellTextColour(2, 3), colours::Blue);
    EXPECT_EQ(subjectGrid->item(2, 2)->textAlignment(), int(Qt::AlignCenter));

    auto *teacherGrid = FindControl<ConditionGrid>(*window, "高级表格2");
    ASSERT_EQ(teacherGrid->rowCount(), 2) << "张三 is only part of a listed name";
    EXPECT_EQ(teacherGrid->cellText(0, 0), QStringLiteral("教师"));
    EXPECT_EQ(teacherGrid->cellText(1, 0), QStringLiteral("张三丰"));
    EXPECT_EQ(teacherGrid->cellText(1, 3), QString());
    EXPECT_EQ(teacherGrid->cellTextColour(1, 3), colours::Black) << "a short entry's adopt cell has no colour";
    // The entry of 张三 gets no row but is not lost: the label counts it, and a save will keep it.
    EXPECT_EQ(FindControl<QLabel>(*window, "保留条件说明")->text(), QStringLiteral("另有1条教师条件未在表格中显示(其老师已不在教师名单中,或为“所有教师”),保存时将原样保留。"));

    auto *classGrid = FindControl<ConditionGrid>(*window, "高级表格3");
    ASSERT_EQ(classGrid->rowCount(), 3);
    EXPECT_EQ(classGrid->cellText(0, 0), QStringLiteral("班级科目"));
    EXPECT_EQ(classGrid->cellText(1, 1), QStringLiteral("不排在"));
    EXPECT_EQ(classGrid->cellText(2, 1), QStringLiteral("指定排在"));

    EXPECT_EQ(FindControl<QToolButton>(*window, "图形按钮1")->toolTip(), QStringLiteral("打开视频教程"));
    EXPECT_FALSE(state.constraints.gConditionsModified);
    EXPECT_EQ(state.constraints.gRecommendedLimitFloor, 0);
}

TEST_F(ConditionsWindowTest, SaveStoresClearsTheCacheFlagAndStaysOpen)
{
    auto window = open();
    addSubjectRow(*window);
    prompts.expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    click(*window, "按钮2");
    // The entry has four fields; the row's priority of 2 is not among them.
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,4,是"));
    EXPECT_EQ(read(PrioritySection, QStringLiteral("语文")), QStringLiteral("2"));
    EXPECT_FALSE(state.constraints.gConditionCacheValid);
    EXPECT_FALSE(state.constraints.gConditionsModified);
    EXPECT_TRUE(window->isVisible());

    click(*window, "按钮1"); // nothing changed since: no question
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConditionsWindowTest, LockedTimetableKeepsDocumentGridsAndWindow)
{
    state.document.gTimetableLocked = true;
    auto window = open();
    addSubjectRow(*window);
    // Taken after the edit, which so far lives in the grid and the flags but not in the document.
    // The comparison below then covers both refused clicks.
    const QString before = DocumentTextOf(school.path);

    // Saving and the next step each run into the lock and say so separately, hence one expected
    // message per click.
    prompts.expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click(*window, "按钮2");
    prompts.expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    click(*window, "按钮11");

    EXPECT_EQ(DocumentTextOf(school.path), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(FindControl<ConditionGrid>(*window, "高级表格1")->conditionRowCount(), 1);
    EXPECT_TRUE(state.constraints.gConditionsModified);
    EXPECT_TRUE(state.constraints.gConditionCacheValid);

    // Yes to the closing question cannot save either: the window stays with its edits.
    prompts.expectQuestion(QStringLiteral("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), true, MessageIcon::Information)
        .expectMessage(QStringLiteral("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。"), MessageIcon::Information);
    // Closing is vetoed when the requested save fails, so close() returns with the window still
    // visible and the row still in the grid.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(FindControl<ConditionGrid>(*window, "高级表格1")->conditionRowCount(), 1);

    // Unlocked, the same answer saves and closes.
    state.document.gTimetableLocked = false;
    // The edit survived the refused saves and the vetoed close, so the same question comes again
    // and this time the save goes through.
    prompts.expectQuestion(QStringLiteral("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), true, MessageIcon::Information)
        .expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,4,是"));
}

TEST_F(ConditionsWindowTest, NextStepStoresExplainsAndCloses)
{
    auto window = open();
    addSubjectRow(*window);
    // The toolbar buttons named as they are labelled: 设不排, 固定课 and 自动排.
    prompts.expectMessage(
        QStringLiteral("如果在一周的课表里有不安排课的节次，现在就可以在主窗口工具栏点击\"设不排\"后，在不排课的节次里点击鼠标；"
                       "如果有某些课是固定的，可以在主窗口工具栏点击\"固定课\"手动预排部分特定的课。然后再点击\"自动排\"进行电脑排课。"
                       "如果两种情况都没有，现在就可以进行自动排课。"),
        MessageIcon::Information);
    // This button stores like 按钮2 but shows the explanation instead of the saved message, and it
    // ends the dialog as accepted.
    click(*window, "按钮11");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), int(QDialog::Accepted));
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,4,是"));
    EXPECT_FALSE(state.constraints.gConditionCacheValid);
}

TEST_F(ConditionsWindowTest, CancelAfterAnEditAnsweredNoStoresNothing)
{
    auto window = open();
    addSubjectRow(*window);
    const QString before = DocumentTextOf(school.path);
    prompts.expectQuestion(QStringLiteral("条件设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false, MessageIcon::Information);
    click(*window, "按钮1");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(DocumentTextOf(school.path), before);
    // Nothing was written, so the cached conditions still agree with the document and the flag may
    // stay.
    EXPECT_TRUE(state.constraints.gConditionCacheValid);
}

TEST_F(ConditionsWindowTest, AFailedStoreSaysSoAndKeepsTheEdits)
{
    auto window = open();
    addSubjectRow(*window);
    // With the document file gone the store cannot succeed. The window must stay open with both
    // flags as they were, or the user would lose the edit without having it on disk.
    QFile::remove(school.path);
    prompts.expectMessage(QStringLiteral("条件设置未能保存,课表文件不能写入!"), MessageIcon::Warning);
    click(*window, "按钮11");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(state.constraints.gConditionsModified);
    EXPECT_TRUE(state.constraints.gConditionCacheValid);
}

TEST_F(ConditionsWindowTest, TutorialButtonWorksOncePerOpening)
{
    auto window = open();
    auto *button = FindControl<QToolButton>(*window, "图形按钮1");
    button->click();
    // A click on a disabled button does nothing in Qt, so the second one adds no entry. The first
    // entry in the expected list comes from opening the window.
    button->click();
    EXPECT_EQ(openers.opened, (QStringList{QStringLiteral("人工排固定的课"), QStringLiteral("视频教程")}));
    EXPECT_FALSE(button->isEnabled());
    window->close();
    // The temporary window lives until the end of this statement, long enough for the button to be
    // read. A new window starts with the button enabled again.
    EXPECT_TRUE(open()->findChild<QToolButton *>(QStringLiteral("图形按钮1"))->isEnabled());
}

TEST_F(ConditionsWindowTest, KeptTeacherConditionsCanBeDropped)
{
    // 王伟 is listed and gets a row. 赵六 is unknown and 所有教师 is no single teacher, so these two are
    // kept aside and the label counts 2.
    writeCondition(TeacherListKey, QStringLiteral("王伟,排在前,3,是|赵六,排在后,2,否|所有教师,一天不超过,4,否"));
    auto window = open();
    auto *note = FindControl<QLabel>(*window, "保留条件说明");
    EXPECT_EQ(note->text(), QStringLiteral("另有2条教师条件未在表格中显示(其老师已不在教师名单中,或为“所有教师”),"
                                           "保存时将原样保留。"));
    // isHidden reads the label's own state. isVisible would also be false when a parent is not
    // shown, for instance a page behind the current tab.
    EXPECT_FALSE(note->isHidden());

    prompts.expectQuestion(conditiontext::DropKeptTeacherEntriesQuestion(2), false, MessageIcon::Question);
    click(*window, "删除保留条件");
    EXPECT_FALSE(state.constraints.gConditionsModified);

    // Two prompts are queued for two clicks: the question belongs to the drop, the message to the
    // save after it.
    prompts.expectQuestion(conditiontext::DropKeptTeacherEntriesQuestion(2), true, MessageIcon::Question)
        .expectMessage(QStringLiteral("已经保存设置的条件!"), MessageIcon::Information);
    click(*window, "删除保留条件");
    EXPECT_TRUE(note->isHidden());
    EXPECT_TRUE(state.constraints.gConditionsModified);
    click(*window, "按钮2");
    // The drop itself marks the conditions as modified; after the save the stored list holds the
    // shown teacher alone.
    EXPECT_EQ(readCondition(TeacherListKey), QStringLiteral("王伟,排在前,3,是"));
}

// The commands open the window modally; a queued call closes it once it is up.
class ConditionsWindowOpenTest : public ConditionsWindowTest {
protected:
    // Closes the modal window when it shows and records its caption and teacher grid rows.
    void closeWhenShown()
    {
        // A zero timer fires once an event loop runs, which here is the loop of the modal window.
        // It must be queued before the opening call, since that call does not return until the
        // window is closed.
        QTimer::singleShot(0, [this] {
            auto *window = qobject_cast<ConditionsWindow *>(QApplication::activeModalWidget());
            // If no conditions window is up, nothing is recorded and the test fails on its
            // expectations instead of on a null pointer.
            if (!window)
                return;
            shown << window->windowTitle();
            teacherRows = window->teacherPage()->grid()->conditionRowCount();
            // Nothing has been edited, so this closes the window without a question.
            window->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        });
    }
    QStringList shown;
    // Stays at −1 if the callback never reached the window, which differs from a grid with no
    // rows.
    int teacherRows = -1;
};

TEST_F(ConditionsWindowOpenTest, MenuOpensTheWindowAfterItsTests)
{
    closeWhenShown();
    OpenConditionsWindow(context());
    EXPECT_EQ(shown, QStringList{QStringLiteral("排课条件")});

    // An empty first subject name makes the menu command stop with a message. No closing call is
    // queued for this attempt, because no window should appear.
    write(QStringLiteral("科目设置"), QStringLiteral("科目1"), QString());
    prompts.expectMessage(QStringLiteral("请先设置好科目信息"));
    OpenConditionsWindow(context());
    EXPECT_EQ(shown.size(), 1);

    // The timer fires once, so each further opening needs its own call. The subject name is still
    // empty here, yet this entry point opens the window.
    closeWhenShown();
    ShowConditionsWindow(context()); // the allocation window's 下一步: no tests
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(ConditionsWindowOpenTest, ImportOpensTheWindowOnTheImportedConditions)
{
    const QString other = WriteSchoolDocument(QStringLiteral("去年"), SmallSchoolSpec()).path;
    // The other document gets two teacher entries, but only 李四 is in the current school's list.
    // The import therefore reports one teacher condition and the grid shows one row.
    ASSERT_EQ(WriteDocumentValue(other, ProgramDocumentPassword(), Section, TeacherListKey,
                                 QStringLiteral("李四,一天不超过,3,是|钱七,排在前,2,否")),
              1);
    // The prompts are answered in this order: first the file to read, then the closing report,
    // after which the window opens.
    prompts.expectOpenFile(other).expectMessage(
        QStringLiteral("提取条件设置数据完毕!\r\n科目条件0条,教师条件1条,班级条件0条。"));
    closeWhenShown();
    ImportConditionsFromDocument(context());
    EXPECT_EQ(shown, QStringList{QStringLiteral("排课条件")});
    EXPECT_EQ(teacherRows, 1);
}

} // namespace
