/*
 * Drives the subject settings window as a user does, by typing into cells, clicking buttons,
 * choosing menu entries and closing it. The test doubles for prompts, host, desktop and links
 * answer its dialogs and record what it asks for. Expected prompts are queued before the action
 * that raises them. Edits live in the window's grid until a save writes them to the document; a
 * rename is the exception and changes the timetable in memory at once. The last tests copy
 * subjects from another document, which saves them and then opens the window on the result.
 */
#include "document/LockState.h"
#include "setup/SubjectFixture.h"
#include "setup/SubjectSettingsWindow.h"
#include "setup/SubjectStore.h"
#include "setup/SubjectWorkbook.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <memory>

using namespace kelvor;
using test::rowTexts;
using test::ScriptedPrompts;
using test::u;

namespace {

using test::RecordingDesktop;

// The windows the subject window opens, counted.
class RecordingLinks : public SubjectSettingsLinks {
public:
    void openTeacherSettings() override { ++teacherWindows; }
    void showCourseAllocationWindow() override { ++allocationWindows; }
    void openSubjectTutorial() override { ++tutorials; }
    int teacherWindows = 0;
    int allocationWindows = 0;
    int tutorials = 0;
};

// Reports success without opening or revealing anything, for the copy tests, which export no
// files.
class NoDesktop : public DesktopShell {
public:
    bool openFile(const QString &) override { return true; }
    bool revealFile(const QString &) override { return true; }
};

// Looks a control up by its type and object name. A missing one is reported with that name, so the
// failure tells which control was expected.
template <class T>
T *control(QWidget &window, const char *name)
{
    auto *found = window.findChild<T *>(u(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

// Holds everything the window works with, so that a test can prepare the state, open the window
// and look at both afterwards.
class SubjectWindowTest : public test::SubjectTest {
protected:
    // Opens the window from the menu command, without blocking.
    SubjectSettingsWindow *open()
    {
        SubjectSettingsWindow *window = OpenSubjectSettings({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates});
        EXPECT_NE(window, nullptr);
        // Taking over the new window destroys the one from an earlier call, so a test may open the
        // window twice.
        opened.reset(window);
        // The unique_ptr owns the window. If closing also deleted it, it would be destroyed twice,
        // and tests could not look at it after closing.
        opened->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    QTableWidget &table() { return *opened->table(); }
    QString shown(int row, int column) { return table().item(row, column)->text(); }
    // Types into a cell as the user does: select it, edit, type, Enter.
    void type(int row, int column, const QString &text)
    {
        // The current cell has to be set first, because the editor is looked up below through the
        // current index.
        table().setCurrentCell(row, column);
        table().editItem(table().item(row, column));
        auto *editor = qobject_cast<QLineEdit *>(table().indexWidget(table().currentIndex()));
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the insertion replaces it instead of adding to it.
        editor->selectAll();
        editor->insert(text); // typed text (QTest types ASCII only)
        QTest::keyClick(editor, Qt::Key_Return);
        // The second pass handles events that were posted during the first.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    ScriptedPrompts prompts;
    test::RecordingHost host;
    RecordingDesktop desktop;
    RecordingLinks links;
    test::StateGates gates{state, prompts, host};
    // Declared last and therefore destroyed first, while the prompts, host, links and gates it was
    // opened with still exist.
    std::unique_ptr<SubjectSettingsWindow> opened;
};

TEST_F(SubjectWindowTest, OpenerDemandsDocumentSchoolAndTeachers)
{
    const QString path = state.document.gDocumentPath;
    state.document.gDocumentPath.clear();
    // RequireDocument offers a new document; cancelling it leaves none.
    prompts.expectMessage(u("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(u("新建课表"), u("请填入课表名称"), QString())
        .expectMessage(u("您未填入新的课表名!"));
    EXPECT_EQ(OpenSubjectSettings({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());

    // writeDocument writes to this path, so it has to be back before the next steps.
    state.document.gDocumentPath = path;
    writeDocument(u("[教师任课设置]\r\n教师名单=甲,\r\n"));
    prompts.expectMessage(u("请先设置好学校信息"));
    // The grade table in memory still has three grades, yet the opener refuses: it goes by the
    // document, which has no 班级设置 now. It also leads the user to the school settings.
    EXPECT_EQ(OpenSubjectSettings({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
    EXPECT_EQ(host.schoolSettingsOpened, 1);

    // Now the school is there and the teachers are missing, which reaches the last of the three
    // checks.
    writeDocument(u("[班级设置]\r\n年级名称=一年级;\r\n"));
    prompts.expectMessage(u("请先设置好老师信息"));
    EXPECT_EQ(OpenSubjectSettings({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
    EXPECT_EQ(links.teacherWindows, 1);
}

TEST_F(SubjectWindowTest, OpensWithItsControlsAndMenus)
{
    SubjectSettingsWindow *window = open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u("科目设置"));
    // The lookup is the check here: control() fails the test for a name that is not found.
    for (const char *name : {"科目_上插一行", "科目_下插一行", "科目_保存", "科目_导出", "导入科目", "科目_下一步"})
        control<QPushButton>(*window, name);
    EXPECT_EQ(control<QLabel>(*window, "标签3")->text(), u("全校总课时:"));
    EXPECT_EQ(control<QLabel>(*window, "标签4")->text(), u("0"));
    EXPECT_EQ(control<QLabel>(*window, "标签6")->text(), u("平均课时量:"));
    EXPECT_TRUE(control<QLabel>(*window, "标签1")->text().startsWith(u("请在上面表格里填入科目和周课时量")));
    EXPECT_EQ(host.status.value(0), u("科目设置读取完毕"));

    QStringList items;
    for (QAction *action : window->editMenu()->actions())
        items << action->text();
    EXPECT_EQ(items, QStringList({u("删除行"), u("插入行"), u("向右填充"), u("向下填充"), u("本行不排入课表"),
                                  u("恢复本行排入课表"), u("导出科目设置"), u("导出科目模板表"), u("导入科目设置"),
                                  u("清除课时设置")}));
    EXPECT_EQ(window->exportMenu()->objectName(), u("科目菜单_导出"));

    // A new document: 语文, the totals row, every cell centred, the columns fitted.
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(shown(1, 0), u("语文"));
    EXPECT_EQ(shown(2, 0), u("总节数"));
    EXPECT_EQ(shown(2, 5), u("0×3=0"));
    EXPECT_EQ(table().item(2, 3)->background().color(), toQColor(colours::Yellow));
    EXPECT_EQ(table().item(1, 2)->background().color(), toQColor(colours::Green));
    EXPECT_EQ(table().item(1, 1)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(table().columnWidth(0), 82); // "科目\节数": 9 GBK bytes, round(9.1 × 9)
    EXPECT_EQ(table().columnWidth(1), 73); // "科目别名": 8 bytes
    // 兼职 is 4 bytes, and round(9.1 × 4) = 36 is less than 50, so the default width stays.
    EXPECT_EQ(table().columnWidth(2), 50); // the default width
}

TEST_F(SubjectWindowTest, TypingEditsRenamesAndTotals)
{
    state.grid.gMasterGrid.setSize(3, 2);
    state.grid.gMasterGrid.setText(2, 1, u("语文\r\n\r\n甲"));
    SubjectSettingsWindow *window = open();
    // Enter on the named last subject row adds a row below and moves there.
    type(1, 3, u("5"));
    // Header, 语文 and totals were three rows; the added one makes four and moves the totals to row
    // 3.
    EXPECT_EQ(table().rowCount(), 4);
    EXPECT_EQ(table().currentRow(), 2);
    type(1, 5, u("6"));
    EXPECT_EQ(shown(3, 3), u("5×2=10"));
    EXPECT_EQ(shown(3, 5), u("6×3=18"));
    EXPECT_EQ(shown(1, 6), u("11"));
    // 10 for grade one and 18 for grade three make 28. With the three teachers of the document the
    // average is 28 / 3 = 9.33, shown as 9.3.
    EXPECT_EQ(control<QLabel>(*window, "标签4")->text(), u("28"));
    EXPECT_EQ(control<QLabel>(*window, "标签5")->text(), u("9.3"));

    prompts.expectMessage(u("此格内只能填入整数阿拉伯数字或不填内容!"), MessageIcon::Information);
    type(1, 4, u("3a"));
    // The refused text does not stay visible: the table shows the grid's cell again, which was
    // empty.
    EXPECT_EQ(shown(1, 4), QString());

    type(1, 0, u("国 语"));
    EXPECT_EQ(shown(1, 0), u("国语"));
    EXPECT_EQ(table().currentRow(), 2);
    // The timetable follows the rename before any save, while the queue keeps the pair for the
    // document.
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), u("国语\r\n\r\n甲"));
    EXPECT_EQ(state.document.gSubjectRenameQueue, QStringList({u("语文@国语")}));
    type(2, 0, u("体育")); // a new subject: no rename
    EXPECT_EQ(state.document.gSubjectRenameQueue.size(), 1);
    // Row 2 was the last subject row and got its name with this edit, so Enter adds a row again.
    EXPECT_EQ(table().rowCount(), 5);
    EXPECT_EQ(table().currentRow(), 3);

    prompts.expectQuestion(u("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false,
                           MessageIcon::Information);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The answer was no, so not even the first subject has reached the document.
    EXPECT_EQ(read("科目设置", "科目1"), QString());
}

TEST_F(SubjectWindowTest, ClosingAsksAndSavesDroppingRowsWithoutPeriods)
{
    SubjectSettingsWindow *window = open();
    type(1, 3, u("5"));
    window->InsertSubjectRowAtEnd();
    // Inserting at the end leaves the cursor on the totals row, where this button is disabled;
    // moving to a subject row enables it again.
    EXPECT_FALSE(control<QPushButton>(*window, "科目_下插一行")->isEnabled());
    window->moveCursor(2, 0);
    EXPECT_TRUE(control<QPushButton>(*window, "科目_下插一行")->isEnabled());
    type(2, 0, u("体育"));
    // The order of the prompts is the order of the steps: the question, the warning about rows
    // without periods, then the message after saving.
    prompts.expectQuestion(u("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), true,
                           MessageIcon::Information)
        .expectMessage(u("有未设置节数的科目或兼职,现在将要删除!"))
        .expectMessage(u("已经保存"));
    window->close();
    // 体育 has a name but no periods, so it is dropped along with the blank row, and 语文 remains.
    EXPECT_EQ(read("科目设置", "科目数"), u("1"));
    EXPECT_EQ(read("科目设置", "科目1"), u("语文"));
    EXPECT_EQ(read("各科周课时设置", "一年级语文节数"), u("5"));
}

TEST_F(SubjectWindowTest, RefusedSaveKeepsRowsAndNextStays)
{
    SubjectSettingsWindow *window = open();
    // The new table has a school total of 0, and without periods the next step is not allowed.
    prompts.expectMessage(u("请设置好科目和周课时量！"), MessageIcon::Information);
    window->OnSubjectSettingsNext();
    EXPECT_TRUE(window->isVisible());

    type(1, 3, u("5"));
    window->InsertSubjectRowAtEnd(); // a row without periods
    state.document.gTimetableLocked = true;
    const QString locked = u("课表已经锁定，未保存设置，若要保存，请执行 文件－解锁课表 。");
    prompts.expectMessage(locked, MessageIcon::Information);
    control<QPushButton>(*window, "科目_保存")->click();
    // The five rows are the header, 语文, two blank rows and the totals. The lock refuses the save
    // before any row is dropped, so nothing typed is lost.
    EXPECT_EQ(table().rowCount(), 5); // the rows without periods are still there
    prompts.expectMessage(locked, MessageIcon::Information);
    control<QPushButton>(*window, "科目_下一步")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(links.allocationWindows, 0);

    state.document.gTimetableLocked = false;
    control<QPushButton>(*window, "科目_下一步")->click(); // saves without removing rows or a message
    EXPECT_EQ(links.allocationWindows, 1);
    EXPECT_FALSE(window->isVisible());
    // The next step drops no rows, so the two blank ones count beside 语文: 3. After
    // ClosingAsksAndSavesDroppingRowsWithoutPeriods the same number was 1.
    EXPECT_EQ(read("科目设置", "科目数"), u("3"));
}

TEST_F(SubjectWindowTest, DeletingARowRemovesLessonsOnlyWhenSaved)
{
    writeDocument(u(test::SchoolText)
                  + u("[科目设置]\r\n科目数=2\r\n科目1=语文\r\n科目2=数学\r\n[各科周课时设置]\r\n"
                      "一年级语文节数=6\r\n一年级数学节数=5\r\n"));
    state.grid.gMasterGrid.setSize(3, 2);
    state.grid.gMasterGrid.setText(1, 1, u("一年级(1)班"));
    state.grid.gMasterGrid.setText(2, 1, u("语文\r\n\r\n甲"));
    state.scheduler.gPlacedLessonCount = 1;
    {
        SubjectSettingsWindow *window = open();
        window->moveCursor(1, 0);
        window->DeleteSubjectRow();
        EXPECT_EQ(shown(1, 0), u("数学"));
        // Deleting the row changes the window's grid alone; the lesson stays placed until a save.
        EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), u("语文\r\n\r\n甲"));
        prompts.expectQuestion(u("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false,
                               MessageIcon::Information);
        window->close();
        EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), u("语文\r\n\r\n甲"));
        EXPECT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    }
    // The second window reads the unchanged document, so 语文 is back in row 1 and can be deleted
    // again, this time with a save.
    SubjectSettingsWindow *window = open();
    window->moveCursor(1, 0);
    window->editMenu()->findChild<QAction *>(u("删除行"))->trigger();
    prompts.expectMessage(u("已经保存"));
    control<QPushButton>(*window, "科目_保存")->click();
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), QString());
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 1);
    EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.at(0).Subject, u("一年级(1)班 语文 1 节"));
    // The one placed lesson has moved to the buffer, and the status text is renewed with the new
    // counts.
    EXPECT_EQ(host.status.value(2), u("已排:0节 未排:1节"));
}

TEST_F(SubjectWindowTest, ExportsAndImportsThroughTheDialogs)
{
    SubjectSettingsWindow *window = open();
    type(1, 3, u("5"));
    const QString base = home.file(QStringLiteral("科目"));

    control<QPushButton>(*window, "科目_导出")->click();
    // The menu opens without blocking the click, so the test can look at it and has to hide it
    // itself.
    EXPECT_TRUE(window->exportMenu()->isVisible());
    window->exportMenu()->hide();

    prompts.expectSaveFile(base + u("模板"), u("*.xlsx|*.xlsx")).expectMessage(u("导出完成"), MessageIcon::Information);
    window->exportMenu()->findChild<QAction *>(u("模板"))->trigger();
    // The chosen name had no ending, and .xlsx was added. The template is opened for filling in,
    // while the full table below is shown in its folder.
    EXPECT_EQ(desktop.opened, QStringList({base + u("模板.xlsx")}));
    EXPECT_TRUE(QFileInfo::exists(base + u("模板.xlsx")));

    // An empty path stands for a cancelled dialog; it ends in a message, not in a file.
    prompts.expectSaveFile(QString()).expectMessage(u("请填入保存的文件名！"), MessageIcon::Question);
    window->ExportSubjectTable();
    prompts.expectSaveFile(base + u("表.xlsx"));
    window->exportMenu()->findChild<QAction *>(u("科目表"))->trigger();
    EXPECT_EQ(desktop.revealed, QStringList({base + u("表.xlsx")}));

    // The template imports as an empty table; the full table brings the row back.
    prompts.expectOpenFile(base + u("模板.xlsx"), u("*.xlsx|*.xlsx")).expectMessage(u("导入完毕!"), MessageIcon::Information);
    control<QPushButton>(*window, "导入科目")->click();
    // The import replaces the rows: the template has no subjects, so 语文 goes and the header and
    // totals remain.
    EXPECT_EQ(table().rowCount(), 2);
    prompts.expectOpenFile(base + u("表.xlsx")).expectMessage(u("导入完毕!"), MessageIcon::Information);
    window->editMenu()->findChild<QAction *>(u("导入科目设置"))->trigger();
    // The exported window also had the blank row that Enter had added. It does not come back, so
    // there is one subject row.
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(shown(1, 3), u("5"));
    EXPECT_EQ(shown(2, 3), u("5×2=10"));

    // A workbook of another school is refused.
    SubjectGrid other({u("一年级")}, {1});
    // An empty result means that the workbook was written. Its header has one grade instead of
    // three, which is what the import refuses.
    ASSERT_EQ(WriteSubjectWorkbook(base + u("别校.xlsx"), SubjectWorkbookRows(other, true)), QString());
    prompts.expectOpenFile(base + u("别校.xlsx"))
        .expectMessage(u("选择的电子表格表头与当前课表文件的表头不吻合,请导出空表模板重新填写再导入!"),
                       MessageIcon::Information);
    window->ImportSubjectWorkbook();
    EXPECT_EQ(table().rowCount(), 3);

    // Names that break the rule of stored names refuse the whole workbook.
    QList<QStringList> badNames = {{}};
    // The header is copied from the open table, so that the import gets past the header check and
    // reaches the names.
    for (int c = 0; c < table().columnCount(); ++c)
        badNames[0] << shown(0, c);
    // 体育 is a valid name between two bad ones. The message leaves it out, but it is not imported
    // either, because one bad name refuses the whole workbook.
    badNames << QStringList({u("语@文"), QString(), QString(), u("4")}) << QStringList({u("体育")})
             << QStringList({u("[美术")});
    ASSERT_EQ(WriteSubjectWorkbook(base + u("错名.xlsx"), badNames), QString());
    prompts.expectOpenFile(base + u("错名.xlsx"))
        .expectMessage(u("以下科目没有导入,科目名称不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行,"
                         "也不能含有不能保存的字符:\r\n语@文\r\n[美术"),
                       MessageIcon::Information);
    window->ImportSubjectWorkbook();
    EXPECT_EQ(table().rowCount(), 3);
    EXPECT_EQ(shown(1, 0), u("语文"));
    EXPECT_EQ(shown(1, 3), u("5"));

    // Typing and importing have changed the table and nothing was saved, so closing has to ask.
    prompts.expectQuestion(u("科目设置已经修改,如果不保存,修改的信息将丢失,现在立即保存吗?"), false,
                           MessageIcon::Information);
    window->close();
}

TEST_F(SubjectWindowTest, RightClickMovesTheCursorAndOpensTheEditMenu)
{
    SubjectSettingsWindow *window = open();
    window->moveCursor(1, 3);
    const QRect cell = table().visualItemRect(table().item(1, 0));
    // The cell's rectangle is given in viewport coordinates, so the click goes to the viewport and
    // not to the table.
    QTest::mouseClick(table().viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(window->gSubjectGridClickRow, 1);
    // The click was in column 0, but the recorded column is 3: the two fields hold the cell that
    // was current before the click.
    EXPECT_EQ(window->gSubjectGridClickColumn, 3);
    EXPECT_EQ(table().currentColumn(), 0);
    EXPECT_TRUE(window->editMenu()->isVisible());
    window->editMenu()->hide();

    control<QToolButton>(*window, "图形按钮1")->click();
    EXPECT_EQ(links.tutorials, 1);
    // One click disables the tutorial button, so it cannot open the tutorial twice in a row.
    EXPECT_FALSE(control<QToolButton>(*window, "图形按钮1")->isEnabled());
}


TEST_F(SubjectWindowTest, LayoutFollowsTheWindowSize)
{
    SubjectSettingsWindow *window = open();
    window->resize(800, 600);
    // The resize is handled before any geometry is read.
    QApplication::processEvents();
    const QRect grid = table().geometry();
    EXPECT_EQ(grid.width(), 800 - 120);
    EXPECT_EQ(grid.height(), 600 - 150);
    auto *above = control<QPushButton>(*window, "科目_上插一行");
    auto *next = control<QPushButton>(*window, "科目_下一步");
    // Buttons follow each other at the height of a button plus a gap of 12, starting at the top of
    // the table. The next button is placed from the table's bottom instead.
    const int step = next->height() + 12;
    int top = grid.top();
    for (const char *name : {"科目_上插一行", "科目_下插一行", "科目_保存", "科目_导出", "导入科目"}) {
        auto *button = control<QPushButton>(*window, name);
        EXPECT_EQ(button->x(), 800 - 90) << name;
        EXPECT_EQ(button->y(), top) << name;
        top += step;
    }
    EXPECT_EQ(above->y(), grid.top());
    EXPECT_EQ(next->x(), 800 - 90);
    EXPECT_EQ(next->geometry().bottom(), grid.bottom());
    auto *video = control<QLabel>(*window, "标签2");
    EXPECT_EQ(video->x(), 800 - 90);
    EXPECT_EQ(video->y(), next->y() - step);
    auto *button = control<QToolButton>(*window, "图形按钮1");
    EXPECT_EQ(button->y(), video->y());
    EXPECT_EQ(button->x(), video->x() + button->width() + 16);
    auto *group = control<QGroupBox>(*window, "分组框1");
    // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to leave the
    // table before the gap of 10.
    EXPECT_EQ(group->y(), grid.bottom() + 1 + 10);
    EXPECT_EQ(group->geometry().right(), next->geometry().right());
    window->close();
}

// Copying the subjects of another document, which opens the window on them.
class SubjectCopyTest : public test::SubjectTest {
protected:
    test::RecordingHost host;
    // A document is open in every test: the gates' document check asks nothing, and their
    // check of the grade names speaks through these prompts.
    ScriptedPrompts gatePrompts;
    test::StateGates gates{state, gatePrompts, host};
};

TEST_F(SubjectCopyTest, CopyTakesTheOtherDocumentsSubjects)
{
    writeDocument(u(test::SchoolText)
                  + u("[科目设置]\r\n科目数=1\r\n科目1=语文\r\n[各科周课时设置]\r\n一年级语文节数=4\r\n"
                      "二年级语文节数=3\r\n[兼职科目]\r\n兼职=美术,\r\n[科目别名]\r\n语文=语\r\n"));
    const QString source = home.file(QStringLiteral("其他.QKT"));
    // Each key tests one rule: a zero, a changed value, a subject new to this document, and a
    // grade this school does not have.
    ASSERT_TRUE(WriteDocumentText(source, ProgramDocumentPassword(),
                                  u("[科目设置]\r\n科目数=2\r\n科目1=语文\r\n科目2=体育\r\n[各科周课时设置]\r\n"
                                    "一年级语文节数=0\r\n二年级语文节数=5\r\n兼职体育节数=2\r\n四年级语文节数=9\r\n")));
    NoDesktop desktop;
    RecordingLinks links;
    ScriptedPrompts prompts;
    prompts.expectOpenFile(source, u("*.QKT|*.QKT")).expectMessage(u("科目提取完毕"));
    SubjectSettingsWindow *window =
        CopySubjectSettingsFromDocument({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rowTexts(window->grid(), 2), QStringList({u("体育"), QString(), u("2"), QString(), QString(), QString(), u("2")}));
    // No question is expected, because the copy was saved before the window opened. Closing comes
    // before the desktop, links and prompts of this test go out of scope.
    window->close();

    EXPECT_EQ(read("科目设置", "科目数"), u("2"));
    EXPECT_EQ(read("科目设置", "科目2"), u("体育"));
    // A zero is not taken over, so this document's own 4 stays.
    EXPECT_EQ(read("各科周课时设置", "一年级语文节数"), u("4")); // 0 in the other document
    EXPECT_EQ(read("各科周课时设置", "二年级语文节数"), u("5"));
    EXPECT_EQ(read("各科周课时设置", "兼职体育节数"), u("2"));
    EXPECT_EQ(read("各科周课时设置", "四年级语文节数"), QString());
    // The other document has no part-time list, and the old entry 美术 goes, whereas the alias of 语文
    // below is kept.
    EXPECT_EQ(read("兼职科目", "兼职"), QString());
    EXPECT_EQ(read("科目别名", "语文"), u("语"));
    // 语文 gives 4 × 2 + 5 × 2 = 18 and the 兼职 periods of 体育 add 2, which makes 20. The total is
    // therefore computed from the merged values.
    EXPECT_EQ(read("科目设置", "课时总数"), u("20"));
}

TEST_F(SubjectCopyTest, CopyRefusesLockNoSchoolAndASourceWithoutSubjects)
{
    const QString before = documentText();
    NoDesktop desktop;
    RecordingLinks links;
    const QString source = home.file(QStringLiteral("空.QKT"));
    ASSERT_TRUE(WriteDocumentText(source, ProgramDocumentPassword(), u("[科目设置]\r\n科目数=0\r\n")));
    {
        ScriptedPrompts prompts;
        prompts.expectOpenFile(source).expectMessage(u("此课表文件没有设置科目,科目设置没有改变!"));
        EXPECT_EQ(CopySubjectSettingsFromDocument({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
    }
    {
        ScriptedPrompts prompts;
        // A cancelled dialog ends the copy quietly, without a message.
        prompts.expectOpenFile(QString());
        EXPECT_EQ(CopySubjectSettingsFromDocument({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
    }
    {
        state.document.gTimetableLocked = true;
        ScriptedPrompts prompts;
        // The lock refuses before a file is asked for, so no open dialog is expected here.
        prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
        EXPECT_EQ(CopySubjectSettingsFromDocument({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
        state.document.gTimetableLocked = false;
    }
    // Compared before the next block, which replaces the document itself.
    EXPECT_EQ(documentText(), before);
    {
        writeDocument(u("[教师任课设置]\r\n教师名单=甲,\r\n"));
        ScriptedPrompts prompts;
        // The message about the missing school comes from the gates and so through their own
        // prompts, unlike the lock message above.
        gatePrompts.expectMessage(u("请先设置好学校信息"));
        EXPECT_EQ(CopySubjectSettingsFromDocument({state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop, links, gates}), nullptr);
        EXPECT_EQ(host.schoolSettingsOpened, 1);
    }
}
