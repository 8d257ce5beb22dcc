/*
 * Runs the main window as a user would, through menu items, toolbar entries, clicks and ways of
 * closing, with scripted answers in place of most dialogs. A command passes from its menu item or
 * toolbar entry through the window to the shared AppState, and the tests read the outcome from
 * that state, the controls, the recorded calls or the saved document. Expected prompts are queued
 * before the action that raises them. Where a real modal window opens, a step is queued first that
 * runs inside its event loop and closes it, because the triggering call returns only afterwards.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"
#include "platform/BusyWindow.h"
#include "platform/QtPrompts.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/ShellWindowTesting.h"
#include "shell/WindowPlacer.h"
#include "support/SchoolFixture.h"
#include "support/RecordingLinks.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"
#include "timetable/MasterGridView.h"
#include "document/OpenSlots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {

// Owns what each MainWindow is constructed with. These objects are members and the windows are
// locals of the tests, so the state and the helpers outlive every window that uses them.
class MainWindowTest : public test::HomeTest {
protected:
    // Runs after each test, also after one that a failed ASSERT cut short, so no test has to do
    // this at its own end.
    void TearDown() override { test::TakeBackProgramEnd(); }

    // Walks the real menus: "menu/submenu/item" of every action, separators left out.
    static void collect(const QMenu *menu, const QString &prefix, QStringList &out)
    {
        // Goes depth first in menu order. A submenu gives no entry of its own: its caption and a
        // slash are added to the prefix of its items, as in "设置/删除/科目设置信息".
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                collect(action->menu(), prefix + action->text() + QLatin1Char('/'), out);
            else
                out << prefix + action->text();
        }
    }

    // Builds a document and its grid by hand, without the loader, for tests that need known
    // dimensions. Row 1 holds the class names, one for each column from 1 to 10, so column 4 is
    // 初一(4)班. The assertion leaves only this helper when it fails, not the calling test.
    void openDocumentWithGrades()
    {
        state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(),
                                      QStringLiteral("[班级设置]\r\n年级名称=初一\r\n")));
        // Two heading rows and one heading column leave a body of 6 rows and 10 columns. The zoom
        // test divides the view by these numbers.
        state.grid.gMasterGrid.setSize(8, 11);
        for (int c = 1; c < 11; ++c)
            state.grid.gMasterGrid.setText(1, c, QStringLiteral("初一(%1)班").arg(c));
    }

    // A generated school, loaded as at start-up.
    QString loadSchool(MainWindow &window)
    {
        // LoadDocument is given no path. The check two lines below confirms that it opened the
        // school just written.
        const auto school = test::WriteSchoolDocument(QStringLiteral("实验学校"), SmallSchoolSpec());
        LoadDocument(state, prompts, window, true);
        EXPECT_EQ(state.document.gDocumentPath, school.path);
        return school.path;
    }

    // Takes one lesson out of the grid, as a hand change does; gives its GridDump entry
    // "row,column,".
    QString takeOutOneLesson()
    {
        // Searches row 2, the first body row, from left to right for a filled cell, so the school
        // must have a lesson in that row. If the first one is in column 3, the result is "2,3,".
        int row = 2, column = 1;
        while (state.grid.gMasterGrid.text(row, column).isEmpty())
            ++column;
        state.grid.gMasterGrid.setText(row, column, QString());
        // The change is made straight in the grid, so the flag that makes the ways out ask about
        // saving is set here as well.
        state.document.gDocumentModified = true;
        return QStringLiteral("%1,%2,").arg(row).arg(column);
    }

    // The saved week holds lessons, and not the one taken out.
    static void expectSavedWithout(const QString &path, const QString &entry)
    {
        // Reads the value back from the document on disk, so the check does not depend on the grid
        // in memory.
        const QString saved = ReadDocumentValue(path, ProgramDocumentPassword(), QStringLiteral("课程表"),
                                                QStringLiteral("已排课表"));
        // An empty value would pass the check for the missing entry, so it has to be ruled out
        // first.
        EXPECT_FALSE(saved.isEmpty());
        // Entries are separated by "|", so an entry is looked for only at the very start or right
        // after a separator. A plain search for "2,1," would also hit the tail of "12,1,".
        EXPECT_FALSE(saved.startsWith(entry) || saved.contains(QLatin1Char('|') + entry));
    }

    // Puts the marking mode into the three places that show it: the flag in the state, toolbar
    // entry 11 and the check mark of the menu item. Leaving the mode has to reset all three.
    void startMarking(MainWindow &window)
    {
        state.grid.gNoLessonMarkingMode = true;
        window.setToolbarPressed(11, true);
        window.setMenuChecked(QStringLiteral("设置不排的节次"), true);
    }

    AppState state;
    // Tests queue prompts here in the order in which they should appear, together with the
    // answers. The two recorders below keep lists and counts of the calls that reach them.
    ScriptedPrompts prompts;
    test::RecordingDesktop desktop;
    test::RecordingLinks links;
};

} // namespace

// Checks the whole menu tree against one list, in order. The bar has seven menus; 检查, 人工菜单, 托盘 and
// 填充 are not on it and are reached by name only, since they serve as pop-ups.
TEST_F(MainWindowTest, MenuTreeInOrderWithTheHiddenPopUpMenus)
{
    MainWindow window(state, prompts, desktop, links);
    QStringList bar;
    for (QAction *action : window.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{"文件", "设置", "课表", "查看", "显示", "考勤", "帮助"}));

    QStringList items;
    for (const char *name : {"文件", "设置", "课表", "查看", "检查", "显示", "考勤", "帮助",
                             "人工菜单", "托盘", "填充"}) {
        const QMenu *menu = window.menu(QString::fromUtf8(name));
        // Has to stop the test here, because collect dereferences the menu.
        ASSERT_NE(menu, nullptr) << name;
        collect(menu, QString::fromUtf8(name) + QLatin1Char('/'), items);
    }
    const QStringList expected = {
        "文件/新建", "文件/打开", "文件/保存", "文件/另存为", "文件/设置密码", "文件/清除密码",
        "文件/锁定课表", "文件/取消考勤密码", "文件/选择当前课表文件", "文件/保存文件明文格式",
        "文件/保存为加密格式", "文件/退出",
        "设置/学校信息", "设置/教师信息", "设置/科目信息", "设置/分配课程", "设置/限制条件",
        "设置/设置不排的节次", "设置/删除/科目设置信息", "设置/删除/教师任课信息",
        "设置/删除/限制条件设置", "设置/删除/不排节次设置", "设置/从文件提取/老师设置数据",
        "设置/从文件提取/科目设置数据", "设置/从文件提取/条件设置信息",
        "设置/从文件提取/课程分配信息", "设置/系统选项",
        "课表/人工排固定课", "课表/自动排课", "课表/检查冲撞", "课表/打开班级课表",
        "课表/打开老师课表", "课表/临时清除/排课缓存", "课表/临时清除/自动排的课",
        "课表/临时清除/人工排的固定课", "课表/临时清除/所有排好的课", "课表/永久删除排好的课",
        "课表/删除调课记录", "课表/打印/打印总课表", "课表/导出/所有课表", "课表/导出/调整的课表",
        "课表/导出/网页表格文件", "课表/粘贴总表",
        "查看/排课节数信息", "查看/指定科目课程",
        "检查/冲撞的课程", "检查/一天超过设置的课程",
        "显示/欢迎页", "显示/表头换向", "显示/总课表", "显示/缩放总表以全部显示",
        "考勤/登记考勤", "考勤/查询统计考勤",
        "帮助/关于", "帮助/使用说明", "帮助/视频教程/学校设置", "帮助/视频教程/科目设置",
        "帮助/视频教程/任课设置", "帮助/视频教程/班主任设置", "帮助/视频教程/条件设置",
        "帮助/视频教程/不排与预排设置", "帮助/视频教程/自动排课与调整", "帮助/视频教程/日常考勤登记",
        "人工菜单/向左复制格式", "人工菜单/向右复制格式", "人工菜单/向上复制格式", "人工菜单/向下复制格式",
        "托盘/关于软件", "托盘/退出程序",
        "填充/向右填充", "填充/向左填充",
    };
    EXPECT_EQ(items, expected);
    // The window's own list of paths must equal the tree just walked. bindCommand and menuItem
    // address items by these paths.
    EXPECT_EQ(window.menuItemPaths(), expected);

    // No item is hidden; two items carry a check mark.
    QStringList hidden, checkable;
    for (const QString &path : expected) {
        if (!window.menuItem(path)->isVisible())
            hidden << path;
        if (window.menuItem(path)->isCheckable())
            checkable << path;
    }
    EXPECT_EQ(hidden, QStringList());
    // The check marks belong to the two items that switch a mode on and off.
    EXPECT_EQ(checkable, (QStringList{"设置/设置不排的节次", "显示/表头换向"}));
    // Items are found by their captions too (the lock and the zoom change theirs).
    EXPECT_EQ(window.findChild<QAction *>(QStringLiteral("锁定课表")), window.menuItem("文件/锁定课表"));
}

// Looks controls up by the names other code uses for them, then calls the setters of the window
// one by one and reads each effect back.
TEST_F(MainWindowTest, ControlsCarryTheirNames)
{
    MainWindow window(state, prompts, desktop, links);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvor排课系统-"));
    EXPECT_NE(window.findChild<QToolBar *>(QStringLiteral("工具条1")), nullptr);
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("选择夹1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    // The search starts at the page and not at the window, so a control placed on the wrong page
    // is not found.
    EXPECT_NE(tabs->widget(0)->findChild<QWidget *>(QStringLiteral("画板1")), nullptr);
    EXPECT_NE(tabs->widget(0)->findChild<QLabel *>(QStringLiteral("透明标签1")), nullptr);
    EXPECT_NE(tabs->widget(0)->findChild<QLabel *>(QStringLiteral("透明标签2")), nullptr);
    EXPECT_EQ(tabs->widget(1)->findChild<QWidget *>(QStringLiteral("总课表表格")),
              window.masterGridView());
    EXPECT_EQ(window.findChild<QStatusBar *>(QStringLiteral("状态条1")), window.statusBar());
    for (int part = 0; part < 6; ++part)
        EXPECT_NE(window.statusBar()->findChild<QLabel *>(QStringLiteral("状态条1_%1").arg(part)), nullptr);

    // DocumentHost: pages, status parts, caption, lock caption, checks.
    window.showPage(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(window.currentPage(), 1);
    window.setStatusText(2, QStringLiteral("已排:3节 未排:0节"));
    EXPECT_EQ(window.statusText(2), QStringLiteral("已排:3节 未排:0节"));
    window.setWindowCaption(QStringLiteral("Kelvor排课系统-学校"));
    EXPECT_EQ(window.windowCaption(), QStringLiteral("Kelvor排课系统-学校"));
    window.showTimetableLocked(true);
    // Only the caption changes. The item is still found under its first path, so code can keep
    // using 文件/锁定课表 while the menu shows 解锁课表.
    EXPECT_EQ(window.menuItem("文件/锁定课表")->text(), QStringLiteral("解锁课表"));
    window.showTimetableLocked(false);
    EXPECT_EQ(window.menuItem("文件/锁定课表")->text(), QStringLiteral("锁定课表"));
    window.showGridZoomed(true);
    EXPECT_EQ(window.menuItem("显示/缩放总表以全部显示")->text(), QStringLiteral("总表恢复正常显示"));
    window.showGridZoomed(false);
    EXPECT_EQ(window.menuItem("显示/缩放总表以全部显示")->text(), QStringLiteral("缩放总表以全部显示"));
    // Takes the item's name alone, while menuItem takes the full path.
    window.setMenuChecked(QStringLiteral("表头换向"), true);
    EXPECT_TRUE(window.menuItem("显示/表头换向")->isChecked());
}

// Fixes the order of the toolbar, since the rest of the program addresses entries by position.
// Separators count too: 新建 is 0, the first separator is 4 and 学校 is 5.
TEST_F(MainWindowTest, ToolbarEntriesWithCaptionsAndTips)
{
    MainWindow window(state, prompts, desktop, links);
    auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("工具条1"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(toolbar->actions().size(), 27);
    struct Entry {
        const char *caption;
        const char *tip;
    };
    const Entry entries[27] = {
        {"新建", "创建新的课表文件"},
        {"打开", "打开已有的课表文件"},
        {"保存", "保存为课表文件"},
        {"打印", "打印总课表"},
        {nullptr, nullptr},
        {"学校", "设置学校、班级和上课节数等"},
        {"老师", "设置老师和班主任"},
        {"科目", "设置教学科目和周课时数"},
        {"分课", "给每位老师分配课程任务"},
        {"条件", "设置排课的限制条件"},
        {nullptr, nullptr},
        {"设不排", "在总课表上设置不排课的节次(不是必须的)"},
        {"固定课", "人工预排部分指定的课程(不是必须的)"},
        {"自动排", "电脑自动排课(人工预排的课不受影响)"},
        {"检查", "检查总表是否冲撞或是否符合设置的条件"},
        {nullptr, nullptr},
        {"班级表", "在班级表里可以调整课表"},
        {"教师表", "打开教师课表"},
        {"总课表", "查看总课表"},
        {"导出", "将总课表、班级课表、教师课表导出电子表格"},
        {nullptr, nullptr},
        {"考勤", "登记请假和安排代课"},
        {"欢迎页", "显示本软件欢迎页面"},
        {"换表头", "切换总课表表头的方向"},
        {"缩放", "缩小或放大总课表"},
        {nullptr, nullptr},
        {"帮助", "软件使用说明"},
    };
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        QAction *action = window.toolbarEntry(i);
        // Stops at the first shifted entry, because every later comparison would fail for the same
        // reason.
        ASSERT_EQ(action, toolbar->actions().at(i));
        if (!entries[i].caption) {
            EXPECT_TRUE(action->isSeparator());
            // Separator 20 exists but is hidden. It keeps its place, so 考勤 stays entry 21.
            EXPECT_EQ(action->isVisible(), i != 20);
            continue;
        }
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(action->text(), QString::fromUtf8(entries[i].caption));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(entries[i].tip));
        EXPECT_FALSE(action->icon().isNull());
        // The four entries that can stay pressed are 设不排, 固定课, 换表头 and 缩放.
        EXPECT_EQ(action->isCheckable(), i == 11 || i == 12 || i == 23 || i == 24);
    }
    // The drop-down of entry 14 offers the menu 检查.
    auto *check = qobject_cast<QToolButton *>(toolbar->widgetForAction(window.toolbarEntry(14)));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->menu(), window.menu(QStringLiteral("检查")));
    // MenuButtonPopup splits the button: the main part runs the entry, the arrow beside it opens
    // the menu.
    EXPECT_EQ(check->popupMode(), QToolButton::MenuButtonPopup);
}

// Items and entries whose commands are not part of the program yet are disabled. Each line
// names what the item waits for; an item that gets its command moves out of this list.
// A command bound to a path the menu tree does not have is a fault of the program: it stops
// at once instead of leaving the command unreachable.
TEST_F(MainWindowTest, BindingAPathOutsideTheMenuTreeStopsTheProgram)
{
    // In this style the death test starts the test program anew for the child instead of only
    // forking, which matters because Qt may already have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MainWindow window(state, prompts, desktop, links);
    // A path that exists is bound without trouble in this process, so the death below is due to
    // the path and not to binding as such.
    window.bindCommand(QStringLiteral("文件/新建"), [] {});
    // The child runs the test program again and dies before it can remove its folders.
    const test::ChildTemporaryFolder childFolders;
    EXPECT_DEATH(window.bindCommand(QStringLiteral("文件/新建课表"), [] {}),
                 "bindCommand: the menu tree has no item");
}

// An empty command would enable an item that does nothing: binding one stops the program as
// an unknown path does, and the item stays disabled until then.
TEST_F(MainWindowTest, BindingAnEmptyCommandStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MainWindow window(state, prompts, desktop, links);
    ASSERT_FALSE(window.menuItem(QStringLiteral("设置/学校信息"))->isEnabled());
    const test::ChildTemporaryFolder childFolders;
    // The statement runs in the child process only, so the window in this process remains as it
    // was.
    EXPECT_DEATH(window.bindCommand(QStringLiteral("设置/学校信息"), {}),
                 "bindCommand: an empty command for the item");
}

TEST_F(MainWindowTest, ItemsWaitingForTheirCommandsAreDisabled)
{
    // Compares the items that are disabled in a new window with a fixed list, in both directions:
    // an item missing from the list fails the test just as one that is enabled too early.
    MainWindow window(state, prompts, desktop, links);
    // Only the keys are compared. The values tell the reader what each item depends on and have no
    // effect on the result.
    const QMap<QString, QString> waiting = {
        {"文件/取消考勤密码", "attendance database"},
        {"设置/学校信息", "school settings window"},
        {"设置/教师信息", "teacher list window"},
        {"设置/科目信息", "subject grid"},
        {"设置/分配课程", "allocation window"},
        {"设置/限制条件", "conditions window"},
        {"设置/设置不排的节次", "no-lesson marking"},
        {"设置/删除/科目设置信息", "subject settings store"},
        {"设置/删除/教师任课信息", "assignment store"},
        {"设置/删除/限制条件设置", "condition records"},
        {"设置/删除/不排节次设置", "no-lesson marking"},
        {"设置/从文件提取/老师设置数据", "teacher list window"},
        {"设置/从文件提取/科目设置数据", "subject settings store"},
        {"设置/从文件提取/条件设置信息", "condition import"},
        {"设置/从文件提取/课程分配信息", "assignment extraction"},
        {"设置/系统选项", "system options window"},
        {"课表/人工排固定课", "fixed-lesson window"},
        {"课表/自动排课", "automatic scheduler"},
        {"课表/检查冲撞", "clash check"},
        {"课表/打开班级课表", "class timetable view"},
        {"课表/打开老师课表", "class timetable view"},
        {"课表/临时清除/排课缓存", "clearing commands"},
        {"课表/临时清除/自动排的课", "clearing commands"},
        {"课表/临时清除/人工排的固定课", "clearing commands"},
        {"课表/临时清除/所有排好的课", "clearing commands"},
        {"课表/永久删除排好的课", "permanent clearing"},
        {"课表/删除调课记录", "swap-log lists"},
        {"课表/打印/打印总课表", "master timetable printout"},
        {"课表/导出/所有课表", "spreadsheet export"},
        {"课表/导出/调整的课表", "spreadsheet export"},
        {"课表/导出/网页表格文件", "web export"},
        {"课表/粘贴总表", "master table paste"},
        {"查看/排课节数信息", "lesson counts"},
        {"查看/指定科目课程", "lesson filter window"},
        {"检查/冲撞的课程", "clash check"},
        {"检查/一天超过设置的课程", "daily-limit check"},
        {"考勤/登记考勤", "attendance window"},
        {"考勤/查询统计考勤", "attendance statistics"},
        {"帮助/视频教程/学校设置", "tutorial videos"},
        {"帮助/视频教程/科目设置", "tutorial videos"},
        {"帮助/视频教程/任课设置", "tutorial videos"},
        {"帮助/视频教程/班主任设置", "tutorial videos"},
        {"帮助/视频教程/条件设置", "tutorial videos"},
        {"帮助/视频教程/不排与预排设置", "tutorial videos"},
        {"帮助/视频教程/自动排课与调整", "tutorial videos"},
        {"帮助/视频教程/日常考勤登记", "tutorial videos"},
        {"人工菜单/向左复制格式", "fixed-lesson placement"},
        {"人工菜单/向右复制格式", "fixed-lesson placement"},
        {"人工菜单/向上复制格式", "fixed-lesson placement"},
        {"人工菜单/向下复制格式", "fixed-lesson placement"},
        {"填充/向右填充", "no-lesson marking"},
        {"填充/向左填充", "no-lesson marking"},
    };
    QStringList disabled;
    for (const QString &path : window.menuItemPaths())
        if (!window.menuItem(path)->isEnabled())
            disabled << path;
    QStringList expected = waiting.keys();
    // One list comes in menu order and the other in key order, so both are sorted before the
    // comparison.
    disabled.sort();
    expected.sort();
    EXPECT_EQ(disabled, expected);

    // Toolbar entries: those that run a waiting command, and the two pop-ups whose items
    // all wait.
    const QMap<int, QString> waitingEntries = {
        {3, "课表/打印/打印总课表"},
        {5, "设置/学校信息"}, {6, "设置/教师信息"}, {7, "设置/科目信息"}, {8, "设置/分配课程"},
        {9, "设置/限制条件"}, {11, "设置/设置不排的节次"}, {12, "课表/人工排固定课"},
        {13, "课表/自动排课"}, {14, "检查"}, {16, "课表/打开班级课表"}, {17, "课表/打开老师课表"},
        {19, "课表/导出/所有课表"}, {21, "考勤"},
    };
    QList<int> disabledEntries;
    for (int i = 0; i < 27; ++i)
        if (!window.toolbarEntry(i)->isSeparator() && !window.toolbarEntry(i)->isEnabled())
            disabledEntries << i;
    // No sorting is needed here: the loop collects the positions in rising order, and QMap returns
    // its integer keys in the same way.
    EXPECT_EQ(disabledEntries, waitingEntries.keys());

    // Binding a command enables the item and the entries that run it.
    window.bindCommand(QStringLiteral("设置/教师信息"), [] {});
    EXPECT_TRUE(window.menuItem("设置/教师信息")->isEnabled());
    EXPECT_TRUE(window.toolbarEntry(6)->isEnabled());
    // One bound item is enough to enable the entry that opens a menu: 检查/一天超过设置的课程 still has no
    // command when entry 14 becomes available.
    window.bindCommand(QStringLiteral("检查/冲撞的课程"), [] {});
    EXPECT_TRUE(window.toolbarEntry(14)->isEnabled());
}

// Checks the layout arithmetic at fixed sizes, first for a freely resizable window and then for
// the centred placement with its fixed size.
TEST_F(MainWindowTest, LayoutFollowsResizesAndMoves)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    window.setPlacement(WindowPlacement::Normal);
    window.resize(700, 500);
    // The requested 700 x 500 is below the minimum, so the window stops at 800 x 600.
    EXPECT_EQ(window.size(), QSize(800, 600));
    // The page area is 20 pixels narrower and 131 lower than the window: 800 - 20 = 780 and 600 -
    // 131 = 469. At 1000 x 700 the same margins give 980 x 569.
    EXPECT_EQ(window.masterGridView()->size(), QSize(780, 469));
    EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("画板1"))->size(), QSize(780, 469));
    EXPECT_EQ(window.tabs()->width(), 784);
    // The widths add up to the full window width: 80 + 80 + 222 + 166 + 125 + 127 = 800. The six
    // widths further down likewise add up to 1000.
    EXPECT_EQ(window.statusPartWidths(), (QList<int>{80, 80, 222, 166, 125, 127}));
    auto *title = window.findChild<QLabel *>(QStringLiteral("透明标签1"));
    auto *credit = window.findChild<QLabel *>(QStringLiteral("透明标签2"));
    // Both labels are centred across the page, at x = 62 and x = 242. The lower one is placed from
    // the bottom edge, which gives y = 345 here.
    EXPECT_EQ(title->pos(), QPoint((780 - 656) / 2, 63));
    EXPECT_EQ(credit->pos(), QPoint((780 - 296) / 2, 469 - 64 - 60));

    window.resize(1000, 700);
    EXPECT_EQ(window.masterGridView()->size(), QSize(980, 569));
    EXPECT_EQ(window.statusPartWidths(), (QList<int>{100, 100, 277, 208, 156, 159}));
    // The status parts sit side by side at their widths.
    EXPECT_EQ(window.statusBar()->findChild<QLabel *>(QStringLiteral("状态条1_2"))->geometry().left(), 200);

    // Centred: 762 x 700 through resizes and moves; a move leaves the grid 4 pixels lower.
    window.setPlacement(WindowPlacement::Centred);
    EXPECT_EQ(window.size(), QSize(762, 700));
    // In this placement a resize is undone, so the size stays 762 x 700 and the grid gets 762 - 20
    // = 742 by 700 - 131 = 569.
    window.resize(1000, 900);
    EXPECT_EQ(window.size(), QSize(762, 700));
    EXPECT_EQ(window.masterGridView()->size(), QSize(742, 569));
    // A move triggers the layout as well, but takes 4 pixels more from the height: 569 - 4 = 565.
    window.move(window.pos() + QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(762, 700));
    EXPECT_EQ(window.masterGridView()->size(), QSize(742, 565));
    EXPECT_EQ(window.gridHeight(), 565);
    EXPECT_EQ(window.gridWidth(), 742);
    EXPECT_EQ(window.mainWindowHeight(), 700);
}

// Every part shows its whole text on an 800-pixel window and a maximised one, before the
// schedule (the notice in part 5) and after it (the hints in parts 3 and 4).
TEST_F(MainWindowTest, StatusPartsShowTheirWholeTexts)
{
    // Each list holds the text of part 0 to part 5 by position. An empty string is a part with
    // nothing to show at that stage.
    const QStringList before = {QStringLiteral("课表读取完毕"), QStringLiteral("应排节数:1260 节"),
                                QStringLiteral("已排:0节 未排:1260节"), QString(), QString(),
                                QStringLiteral("提示:先设置学校、老师、科目和任课,再自动排课")};
    const QStringList after = {QStringLiteral("本节课有 3 节语文"), QStringLiteral("应排节数:1260 节"),
                               QStringLiteral("已排:1260节 未排:0节"),
                               QStringLiteral("提示:绿色格子的课可以与蓝色格子的课对调"),
                               QStringLiteral("提示:点击鼠标右键打开班级课表"), QString()};
    MainWindow window(state, prompts, desktop, links);
    window.show();
    window.setPlacement(WindowPlacement::Normal);
    auto label = [&](int part) {
        return window.statusBar()->findChild<QLabel *>(QStringLiteral("状态条1_%1").arg(part));
    };
    for (const bool maximised : {false, true}) {
        if (maximised) {
            window.showMaximized();
            // Maximising reaches the window through the event loop, so the layout needs a moment
            // before it is measured.
            QTest::qWait(50);
        } else {
            window.resize(800, 600);
            EXPECT_EQ(window.width(), 800);
        }
        // The second set of texts is put over the first, so the parts also have to adapt when a
        // text grows or disappears.
        for (const QStringList &texts : {before, after}) {
            for (int part = 0; part < 6; ++part)
                window.setStatusText(part, texts[part]);
            int right = 0;
            for (int part = 0; part < 6; ++part) {
                // Reads the label itself and not statusText, because a shortened label would
                // differ from the text that was set.
                EXPECT_EQ(label(part)->text(), texts[part]) << part << (maximised ? " maximised" : " 800");
                // Parts run from left to right, so the value left after the loop is the right edge
                // of the last visible one. Hidden parts are passed over, as their geometry says
                // nothing about the bar.
                if (label(part)->isVisible())
                    right = label(part)->geometry().right();
            }
            // The parts fill the bar to its right edge and no further.
            EXPECT_EQ(right, label(0)->parentWidget()->width() - 1);
        }
    }
}

// A toolbar command that is not part of the marking ends the marking mode once it has run. The
// second half checks where the two toolbar pop-ups appear.
TEST_F(MainWindowTest, ToolbarEndsTheMarkingModeAfterOtherCommands)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    // Takes the place of the fixture's helper of the same name within this test and adds the cross
    // cursor, which must also be gone afterwards.
    auto startMarking = [&] {
        state.grid.gNoLessonMarkingMode = true;
        window.setToolbarPressed(11, true);
        window.setMenuChecked(QStringLiteral("设置不排的节次"), true);
        window.masterGridView()->viewport()->setCursor(Qt::CrossCursor);
    };
    startMarking();
    window.toolbarEntry(22)->trigger(); // 欢迎页
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_FALSE(state.grid.gNoLessonMarkingMode);
    EXPECT_FALSE(window.isToolbarPressed(11));
    EXPECT_FALSE(window.menuItem("设置/设置不排的节次")->isChecked());
    // The attribute is cleared only when the cursor is unset, not when another one is assigned, so
    // the viewport inherits its cursor again.
    EXPECT_FALSE(window.masterGridView()->viewport()->testAttribute(Qt::WA_SetCursor));

    startMarking();
    window.toolbarEntry(18)->trigger(); // 总课表
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_FALSE(state.grid.gNoLessonMarkingMode);

    // Entry 14 pops up the menu 检查 at the window's corner + (590, 94), on the grid page.
    openDocumentWithGrades();
    window.showPage(0);
    // Calls the handler directly. Entries 14 and 21 are disabled while none of the items in their
    // menus has a command, and triggering a disabled action does nothing.
    window.onToolbarButton(14);
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.lastPopupMenu(), window.menu(QStringLiteral("检查")));
    EXPECT_EQ(window.lastPopupPosition(), window.frameGeometry().topLeft() + QPoint(590, 94));
    // Closes the pop-up by hand, since nobody picks an item from it, before the next one is
    // opened.
    window.menu(QStringLiteral("检查"))->hide();
    window.onToolbarButton(21);
    EXPECT_EQ(window.lastPopupMenu(), window.menu(QStringLiteral("考勤")));
    EXPECT_EQ(window.lastPopupPosition(), window.frameGeometry().topLeft() + QPoint(836, 94));
    window.menu(QStringLiteral("考勤"))->hide();
}

// A command that needs a document first offers to create one. When that yields nothing, the
// toolbar handler stops there: the command does not run, and the step after it that ends the
// marking mode is not reached either.
TEST_F(MainWindowTest, ToolbarStopsWhereRequireDocumentGivesNothing)
{
    MainWindow window(state, prompts, desktop, links);
    startMarking(window);
    // The empty name counts as giving up, so the offer ends with the second message and still no
    // document.
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    window.toolbarEntry(23)->trigger(); // 换表头
    EXPECT_TRUE(prompts.allShown());
    EXPECT_FALSE(state.grid.gFlipMenuChecked);
    EXPECT_FALSE(window.isToolbarPressed(23));
    // Stopped before the end of the marking mode.
    EXPECT_TRUE(state.grid.gNoLessonMarkingMode);
    EXPECT_TRUE(window.menuItem("设置/设置不排的节次")->isChecked());

    // With a document the command runs and the marking mode ends after it.
    loadSchool(window);
    startMarking(window);
    // Starts from the welcome page, so that page 1 further down shows that turning the heading
    // brings the grid forward.
    window.showPage(0);
    window.toolbarEntry(23)->trigger();
    EXPECT_TRUE(state.grid.gFlipMenuChecked);
    EXPECT_TRUE(window.isToolbarPressed(23));
    EXPECT_TRUE(window.menuItem("显示/表头换向")->isChecked());
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_FALSE(state.grid.gNoLessonMarkingMode);
    EXPECT_FALSE(window.isToolbarPressed(11));
    EXPECT_FALSE(window.menuItem("设置/设置不排的节次")->isChecked());
    // The menu item switches the same flag back, so item and toolbar entry are two handles on one
    // state.
    window.menuItem("显示/表头换向")->trigger();
    EXPECT_FALSE(state.grid.gFlipMenuChecked);
    EXPECT_FALSE(window.menuItem("显示/表头换向")->isChecked());
}

// Both save-format items go through the same request for a document as the toolbar commands do.
TEST_F(MainWindowTest, PlainTextItemsNeedADocument)
{
    MainWindow window(state, prompts, desktop, links);
    for (const char *item : {"文件/保存文件明文格式", "文件/保存为加密格式"}) {
        prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
            .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
            .expectMessage(QStringLiteral("您未填入新的课表名!"));
        window.menuItem(item)->trigger();
        // Checked inside the loop, so a prompt that did not appear is reported for the item that
        // left it out.
        EXPECT_TRUE(prompts.allShown()) << item;
    }
}

// Zoom can be switched from the menu item and from toolbar entry 24. The test alternates between
// them to show that both follow the real state of the grid.
TEST_F(MainWindowTest, ZoomEntryFollowsTheZoomCaption)
{
    openDocumentWithGrades();
    MainWindow window(state, prompts, desktop, links);
    window.show();
    window.setPlacement(WindowPlacement::Normal);
    window.resize(1000, 700);
    window.showPage(0);

    window.toolbarEntry(24)->trigger();
    QAction *item = window.menuItem("显示/缩放总表以全部显示");
    EXPECT_EQ(item->text(), QStringLiteral("总表恢复正常显示"));
    EXPECT_TRUE(window.isToolbarPressed(24));
    EXPECT_EQ(window.currentPage(), 1);
    // The grid control is 980 x 569: 10 body columns of (980 - 44) / 10.
    EXPECT_EQ(state.grid.gMasterGrid.columnWidth(1), 93);
    EXPECT_EQ(state.grid.gMasterGrid.rowHeight(2), (569 - 94) / 6);

    // While zoomed, moving the mouse over the grid names the current column's class.
    state.grid.gMasterGrid.setCurrentCell(2, 4);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.masterGridView()->viewport(), &move);
    EXPECT_EQ(window.masterGridTip(), QStringLiteral("所选班级:初一(4)班"));

    // The menu item restores too, and the toolbar entry follows it next time.
    item->trigger();
    EXPECT_EQ(item->text(), QStringLiteral("缩放总表以全部显示"));
    // 85 is the column width before the zoom, so restoring brings back the normal size.
    EXPECT_EQ(state.grid.gMasterGrid.columnWidth(1), 85);
    // The same mouse move gives no tip once the zoom is off.
    QApplication::sendEvent(window.masterGridView()->viewport(), &move);
    EXPECT_EQ(window.masterGridTip(), QString());
    // The first trigger has to zoom and the second to restore. An entry that had missed the change
    // made through the menu would be one step behind and leave the grid zoomed.
    window.toolbarEntry(24)->trigger();
    window.toolbarEntry(24)->trigger();
    EXPECT_FALSE(window.isToolbarPressed(24));
    EXPECT_EQ(item->text(), QStringLiteral("缩放总表以全部显示"));
}

// Commands may process events while they work, so further clicks can arrive in the middle of one.
// The window has to drop them instead of nesting a second command.
TEST_F(MainWindowTest, NoSecondCommandWhileOneRuns)
{
    MainWindow window(state, prompts, desktop, links);
    int runs = 0;
    bool innerRan = false;
    window.bindCommand(QStringLiteral("设置/教师信息"), [&] {
        ++runs;
        // A click that arrives while this command processes events.
        window.menuItem("显示/总课表")->trigger();
        window.toolbarEntry(22)->trigger();
        // runCommand reports whether it ran what it was given, so this asks directly what the two
        // triggers above show only by their effects.
        innerRan = window.runCommand([] {});
    });
    window.showPage(0);
    window.menuItem("设置/教师信息")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(innerRan);
    // 显示/总课表 would have switched to page 1, so page 0 shows that the click was dropped, and it was
    // not run later either.
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_FALSE(window.isCommandRunning());

    // A command that says it is busy holds off the others too.
    window.setBusy(true);
    EXPECT_TRUE(window.isCommandRunning());
    window.menuItem("显示/总课表")->trigger();
    EXPECT_EQ(window.currentPage(), 0);
    window.setBusy(false);
    window.menuItem("显示/总课表")->trigger();
    EXPECT_EQ(window.currentPage(), 1);
}

// Without unsaved changes no save question may come. Each way out gets a window of its own,
// because ended stays true once the program has been left.
TEST_F(MainWindowTest, WaysOutWithoutChanges)
{
    {
        MainWindow window(state, prompts, desktop, links);
        window.menuItem("文件/退出")->trigger();
        EXPECT_TRUE(window.ended());
    }
    {
        MainWindow window(state, prompts, desktop, links);
        // Only the tray asks whether to leave at all. Answered No, the window stays usable and the
        // same item can ask again.
        prompts.expectQuestion(QStringLiteral("确认要退出程序吗?"), false, MessageIcon::Information);
        window.menuItem("托盘/退出程序")->trigger();
        EXPECT_FALSE(window.ended());
        prompts.expectQuestion(QStringLiteral("确认要退出程序吗?"), true, MessageIcon::Information);
        window.menuItem("托盘/退出程序")->trigger();
        EXPECT_TRUE(window.ended());
    }
    {
        MainWindow window(state, prompts, desktop, links);
        window.show();
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(window.ended());
    }
}

// Answering No leaves without writing. The flag for unsaved changes stays set, which is why each
// of the three windows asks again although they share one state.
TEST_F(MainWindowTest, WaysOutWithUnsavedChangesAnsweredNo)
{
    openDocumentWithGrades();
    state.document.gDocumentModified = true;
    const QByteArray before = test::readBytes(state.document.gDocumentPath);
    {
        MainWindow window(state, prompts, desktop, links);
        window.show();
        prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(window.ended());
    }
    {
        MainWindow window(state, prompts, desktop, links);
        prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
        window.menuItem("文件/退出")->trigger();
        EXPECT_TRUE(window.ended());
    }
    {
        MainWindow window(state, prompts, desktop, links);
        // From the tray two questions come in a fixed order: first whether to leave, then whether
        // to save.
        prompts.expectQuestion(QStringLiteral("确认要退出程序吗?"), true, MessageIcon::Information)
            .expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
        window.menuItem("托盘/退出程序")->trigger();
        EXPECT_TRUE(window.ended());
    }
    // One comparison at the end covers all three ways, since none of them may have touched the
    // file.
    EXPECT_EQ(test::readBytes(state.document.gDocumentPath), before);
}

TEST_F(MainWindowTest, WaysOutSaveWhenAskedTo)
{
    struct Way {
        const char *name;
        // Performs the way out on the window it is given.
        std::function<void(MainWindow &)> leave;
        bool confirm; // the tray asks first whether to leave at all
    };
    const Way ways[] = {
        {"close box", [](MainWindow &w) { w.close(); }, false},
        {"文件/退出", [](MainWindow &w) { w.menuItem("文件/退出")->trigger(); }, false},
        {"托盘/退出程序", [](MainWindow &w) { w.menuItem("托盘/退出程序")->trigger(); }, true},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Each round starts from an empty state, so the grid, path and flags of the previous round
        // cannot make this one pass.
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, desktop, links);
        window.show();
        const QString path = loadSchool(window);
        // Leaves a visible difference between the grid and the file, so the saved week can prove
        // that this save took place.
        const QString entry = takeOutOneLesson();

        if (way.confirm)
            prompts.expectQuestion(QStringLiteral("确认要退出程序吗?"), true, MessageIcon::Information);
        prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), true, MessageIcon::Information);
        way.leave(window);
        EXPECT_TRUE(window.ended());
        EXPECT_FALSE(state.document.gDocumentModified);
        expectSavedWithout(path, entry);
    }
}

// The window asks the program around it before a command and before the document is left: a
// refusal keeps the document and the program open without the save question; the display
// commands run without the step before a command.
TEST_F(MainWindowTest, TheLinksAreAskedBeforeACommandAndBeforeTheDocumentIsLeft)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    const QString path = loadSchool(window);
    takeOutOneLesson();
    window.menuItem("显示/欢迎页")->trigger();
    window.menuItem("显示/总课表")->trigger();
    // The two display items have run, as page 1 shows, without the step before a command.
    EXPECT_EQ(links.beforeCommands, 0);
    EXPECT_EQ(window.currentPage(), 1);

    // From here the links refuse to let the document go. No save question is queued, because a
    // refusal has to come before it.
    links.keepDocument = true;
    window.menuItem("文件/新建")->trigger();
    window.menuItem("文件/退出")->trigger();
    EXPECT_FALSE(window.close());
    // 新建, 退出 and closing the window each count one step before a command and one question about
    // leaving.
    EXPECT_EQ(links.beforeCommands, 3);
    EXPECT_EQ(links.leaveQuestions, 3);
    // 另存为 and 选择当前课表文件 hand the file on: an editor that keeps its edits stops them.
    window.menuItem("文件/选择当前课表文件")->trigger();
    window.menuItem("文件/另存为")->trigger();
    // These two items keep the document open, so they use a different question from leaving it.
    // The step before a command comes first here too, which takes that count from 3 to 5.
    EXPECT_EQ(links.settleQuestions, 2);
    EXPECT_TRUE(desktop.revealed.isEmpty());
    EXPECT_EQ(links.beforeCommands, 5);
    EXPECT_FALSE(window.ended());
    EXPECT_EQ(state.document.gDocumentPath, path);
    EXPECT_TRUE(state.document.gDocumentModified);

    links.keepDocument = false;
    window.menuItem("文件/选择当前课表文件")->trigger();
    EXPECT_EQ(desktop.revealed, QStringList{path});
    prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
    EXPECT_TRUE(window.close());
    // Two more since the count of 5: one for the repeated 选择当前课表文件 and one for closing.
    EXPECT_EQ(links.beforeCommands, 7);
    EXPECT_TRUE(window.ended());
}

// The windows of other subsystems that commands ask the main window for open through its links.
TEST_F(MainWindowTest, TheOtherSubsystemsWindowsOpenThroughTheLinks)
{
    MainWindow window(state, prompts, desktop, links);
    // The calls go through the interface that document code holds, not through the window's own
    // type.
    DocumentHost &host = window;
    host.showSchoolSettingsWindow();
    host.openTeacherSettings();
    host.openSubjectSettings();
    host.showSubjectSettingsModal();
    host.openCourseAllocation();
    host.openCourseAllocationModal();
    host.showClassTimetableWindow();
    host.showFixedLessonWindow();
    using W = MainWindowLinks::Window;
    // The list also fixes the order, and the modal variants arrive as values of their own, so the
    // links can tell them apart from the plain ones.
    EXPECT_EQ(links.opened, (QList<W>{W::SchoolSettingsWindow, W::TeacherSettings, W::SubjectSettings,
                                      W::SubjectSettingsModalWindow, W::CourseAllocation, W::CourseAllocationModal,
                                      W::ClassTimetableWindow, W::FixedLessonsWindow}));
    host.closeLessonFilter();
    // Closing the lesson filter reaches the links as a step before a command. The total of 1 shows
    // that none of the eight openings above caused such a step.
    EXPECT_EQ(links.beforeCommands, 1);
}

// A click on a cell of the grid goes to the links after the current cell moved there; a right
// click goes to them with the current cell left where it was.
TEST_F(MainWindowTest, GridClicksReachTheLinks)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    loadSchool(window);
    window.showMasterGridPage();
    MasterGridView *grid = window.masterGridView();
    // Turns a cell into the point at its centre. visualRect gives a usable rectangle only for a
    // cell that is laid out, hence the shown window and the switch to the grid page before.
    const auto click = [grid](int row, int column, Qt::MouseButton button) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), button, {}, cell.center());
    };
    click(2, 1, Qt::LeftButton);
    click(3, 2, Qt::RightButton);
    EXPECT_EQ(links.clicks, (QStringList{"left 2,1", "right 3,2"}));
    // The right click on row 3, column 2 came last, so a current cell still at 2,1 shows that only
    // the left click moves it.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 1);
}

// The exit question in Qt's own box: Esc and the box's close box answer nothing, the program
// stays open with its changes; 是, pressed after, saves them.
TEST_F(MainWindowTest, EscAndTheCloseBoxLeaveTheExitQuestionStanding)
{
    // Uses the real message boxes in place of the scripted ones, since the subject here is how the
    // box itself reacts to keys and closing.
    QtPrompts boxes;
    MainWindow window(state, boxes, desktop, links);
    boxes.setParent(&window);
    window.show();
    const QString path = loadSchool(window);
    const QString entry = takeOutOneLesson();
    const QByteArray before = test::readBytes(path);

    QStringList shown;
    QList<bool> standing, open;
    // Queued first because close blocks until the question is answered. The step finds the box as
    // the active modal window from within its event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        shown << box->windowTitle() << box->text();
        // Takes one sample after each attempt to dismiss the box: whether it still stands, and
        // whether window, flag and file are all as before.
        const auto look = [&] {
            standing << box->isVisible();
            open << (!window.ended() && window.isVisible() && state.document.gDocumentModified
                     && test::readBytes(path) == before);
        };
        QTest::keyClick(box, Qt::Key_Escape);
        look();
        QCloseEvent close; // the title bar's ×
        // Sent to the native window handle, the way a close request from the window system
        // arrives, and not by calling close on the box.
        QCoreApplication::sendEvent(box->windowHandle(), &close);
        look();
        // Answering ends the box's loop and lets the close call further down return.
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("退出提示"), QStringLiteral("课表已经被修改，要保存吗?")}));
    // Two samples are expected, one after Esc and one after the close box.
    EXPECT_EQ(standing, (QList<bool>{true, true}));
    EXPECT_EQ(open, (QList<bool>{true, true}));
    EXPECT_TRUE(window.ended());
    EXPECT_FALSE(state.document.gDocumentModified);
    expectSavedWithout(path, entry);
}

// Choosing to save and failing must not lose the changes: each of the three ways out reports the
// failure and keeps the program open with the flag still set.
TEST_F(MainWindowTest, AFailedSaveKeepsTheProgramOpen)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    const QString path = loadSchool(window);
    state.document.gDocumentModified = true;
    // With the file gone the save cannot succeed, and the system's reason for it becomes the last
    // line of the message.
    ASSERT_TRUE(QFile::remove(path));
    const QString failed =
        QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nNo such file or directory");
    prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), true, MessageIcon::Information)
        .expectMessage(failed, MessageIcon::Warning);
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.ended());
    EXPECT_TRUE(window.isVisible());
    prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), true, MessageIcon::Information)
        .expectMessage(failed, MessageIcon::Warning);
    window.menuItem("文件/退出")->trigger();
    EXPECT_FALSE(window.ended());
    prompts.expectQuestion(QStringLiteral("确认要退出程序吗?"), true, MessageIcon::Information)
        .expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), true, MessageIcon::Information)
        .expectMessage(failed, MessageIcon::Warning);
    window.menuItem("托盘/退出程序")->trigger();
    EXPECT_FALSE(window.ended());
    EXPECT_TRUE(state.document.gDocumentModified);
    // Answered No, the program ends without the save.
    prompts.expectQuestion(QStringLiteral("课表已经被修改，要保存吗?"), false, MessageIcon::Information);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(window.ended());
}

// 新建 and 打开 replace the document, so they ask first. Yes goes on only after a successful save, No
// goes on without one, and Cancel stops the command.
TEST_F(MainWindowTest, NewAndOpenAskAboutUnsavedChangesFirst)
{
    const QString question = QStringLiteral("课表已经被修改，要保存吗?");
    const QString failed =
        QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nNo such file or directory");
    struct Case {
        const char *command;
        Answer answer;
        bool saveFails;
        // Cancel and a failed save are the two outcomes after which the command must not get as
        // far as its own dialog.
        bool goesOn;    // the command shows its own dialog
        bool modified;  // unsaved changes remain
    };
    const Case cases[] = {
        {"文件/新建", Answer::Yes, false, true, false},
        {"文件/新建", Answer::No, false, true, true},
        {"文件/新建", Answer::Cancel, false, false, true},
        {"文件/新建", Answer::Yes, true, false, true},
        {"文件/打开", Answer::Yes, false, true, false},
        {"文件/打开", Answer::No, false, true, true},
        {"文件/打开", Answer::Cancel, false, false, true},
        {"文件/打开", Answer::Yes, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " answer " + std::to_string(int(c.answer))
                     + (c.saveFails ? " failing save" : ""));
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, desktop, links);
        const QString path = loadSchool(window);
        state.document.gDocumentModified = true;
        // The file is removed after loading, so the school is in memory and only the save is bound
        // to fail.
        if (c.saveFails) {
            ASSERT_TRUE(QFile::remove(path));
        }
        prompts.expectChoice(question, c.answer, MessageIcon::Information);
        if (c.saveFails)
            prompts.expectMessage(failed, MessageIcon::Warning);
        const bool opening = QByteArray(c.command) == "文件/打开";
        // The command's own dialog is answered with nothing. That proves the dialog was reached
        // while the old document stays open, so its path can be compared for every case.
        if (c.goesOn && opening)
            prompts.expectOpenFile(QString());
        if (c.goesOn && !opening)
            prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
                .expectMessage(QStringLiteral("您未填入新的课表名!"));
        window.menuItem(c.command)->trigger();
        EXPECT_TRUE(prompts.allShown());
        // After No the changes are still unsaved, as the old document is still the open one; only
        // a successful save clears the flag.
        EXPECT_EQ(state.document.gDocumentModified, c.modified);
        EXPECT_EQ(state.document.gDocumentPath, path);
    }
}

TEST_F(MainWindowTest, StatusBarFollowsTheGridAndTheSchedule)
{
    MainWindow window(state, prompts, desktop, links);
    window.resize(1600, 900);
    window.show();
    loadSchool(window);
    // The expected figure is counted from the grid itself, so the test does not depend on the size
    // of the generated school.
    const int open = CountOpenSlots(state.grid.gMasterGrid);
    ASSERT_GT(open, 10);
    EXPECT_EQ(window.statusText(1), QStringLiteral("应排节数:%1 节").arg(open));

    // A period closed, then the school shrunk: the figure follows at once.
    state.grid.gMasterGrid.setText(2, 1, QStringLiteral("不排"));
    EXPECT_EQ(window.statusText(1), QStringLiteral("应排节数:%1 节").arg(open - 1));
    // Leaves three rows, of which only row 2 belongs to the body. The figure must follow a change
    // of size as well as a change of text.
    state.grid.gMasterGrid.setSize(3, state.grid.gMasterGrid.columnCount());
    EXPECT_EQ(window.statusText(1),
              QStringLiteral("应排节数:%1 节").arg(CountOpenSlots(state.grid.gMasterGrid)));
    // Another document opened: its own figure.
    const auto other = test::WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
    LoadDocument(state, prompts, window, true);
    EXPECT_EQ(window.statusText(1),
              QStringLiteral("应排节数:%1 节").arg(CountOpenSlots(state.grid.gMasterGrid)));

    // The notice fits its part (shortened, whole in the tool tip) while lessons wait, and
    // goes with a complete schedule.
    const QString notice = QStringLiteral("提示:先设置学校、老师、科目和任课,再自动排课");
    auto *hint = window.findChild<QLabel *>(QStringLiteral("状态条1_5"));
    ASSERT_NE(hint, nullptr);
    state.scheduler.gUnplacedLessonCount = 3;
    // Setting part 2 is what brings the notice in part 5 up to date, so the counters in the state
    // have to be set before it; the same order is used below for the complete schedule.
    window.setStatusText(2, QStringLiteral("已排:%1节 未排:3节").arg(open));
    EXPECT_EQ(window.statusText(5), notice);
    // statusText returns the whole notice even when the label shows a shortened one, so the fit is
    // measured on the label's own text.
    EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->contentsRect().width());
    EXPECT_EQ(hint->x() + hint->width(), hint->parentWidget()->width());
    // Whether the notice is shortened depends on the font, so the tool tip is checked only when it
    // is.
    if (hint->text() != notice) {
        EXPECT_EQ(hint->toolTip(), notice);
    }
    state.scheduler.gPlacedLessonCount = open;
    state.scheduler.gUnplacedLessonCount = 0;
    window.setStatusText(2, QStringLiteral("已排:%1节 未排:0节").arg(open));
    EXPECT_EQ(window.statusText(5), QString());
}

// Checks where a window opens when a WindowPlacer watches the application: centred over the main
// window where there is room, inside the screen otherwise, and untouched if the program has
// already positioned it.
TEST_F(MainWindowTest, NewWindowsOpenOverTheMainWindowInsideTheScreen)
{
    MainWindow window(state, prompts, desktop, links);
    const QRect available = window.screen()->availableGeometry();
    window.setGeometry(QRect(available.topLeft() + QPoint(400, 300), QSize(900, 650)));
    window.show();
    WindowPlacer placer(window);
    // Installed on the application object, the filter sees the events of every widget, so child
    // windows need no registration of their own.
    qApp->installEventFilter(&placer);
    struct Case {
        const char *what;
        QSize size;
        bool movedByProgram;
    };
    const Case cases[] = {
        {"small window", {300, 200}, false},
        {"window that would leave the screen", {600, 500}, false},
        {"window the program placed itself", {300, 200}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The flag makes this a window of its own that still has the main window as its parent.
        QWidget child(&window, Qt::Window);
        child.resize(c.size);
        if (c.movedByProgram)
            child.move(available.topLeft() + QPoint(5, 5));
        child.show();
        const QRect placed = child.frameGeometry();
        if (c.movedByProgram) {
            // A window moved before it is shown has a place chosen for it, and the placer has to
            // respect that.
            EXPECT_EQ(placed.topLeft(), available.topLeft() + QPoint(5, 5));
            continue;
        }
        EXPECT_TRUE(available.contains(placed)) << placed.x() << "," << placed.y();
        // Centred on the main window wherever that keeps it on the screen.
        QRect centred(QPoint(), placed.size());
        centred.moveCenter(window.frameGeometry().center());
        // Centring is required only where the centred frame would lie completely on the screen.
        // The allowance of 2 pixels covers rounding when sizes are odd.
        if (available.contains(centred)) {
            EXPECT_LE((placed.center() - centred.center()).manhattanLength(), 2);
        }
    }
    qApp->removeEventFilter(&placer);
}

// Each tick adds a dot, and after three dots the text starts again without any. The sequence here
// is "...", none, ".", ".." and "...".
TEST_F(MainWindowTest, BusyWindowCyclesItsDots)
{
    BusyWindow busy;
    EXPECT_EQ(busy.size(), QSize(300, 53));
    EXPECT_TRUE(busy.windowFlags() & Qt::FramelessWindowHint);
    auto *label = busy.findChild<QLabel *>(QStringLiteral("标签1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("正在检查格式是否正确..."));
    auto *timer = busy.findChild<QTimer *>(QStringLiteral("时钟1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());

    busy.setText(QStringLiteral("正在导入数据..."));
    busy.show();
    // Ticks come every 500 ms, so the first two steps are awaited with a generous limit; this
    // shows that the running timer drives them.
    QTRY_COMPARE_WITH_TIMEOUT(busy.text(), QStringLiteral("正在导入数据"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(busy.text(), QStringLiteral("正在导入数据."), 2000);
    // The remaining steps call the tick handler directly and need no waiting.
    busy.onBusyTimerTick();
    EXPECT_EQ(busy.text(), QStringLiteral("正在导入数据.."));
    busy.onBusyTimerTick();
    EXPECT_EQ(busy.text(), QStringLiteral("正在导入数据..."));
}

TEST_F(MainWindowTest, AboutWindowShowsNameAndVersion)
{
    MainWindow window(state, prompts, desktop, links);
    window.show();
    QStringList seen;
    // Has to be set up before the menu item is triggered, as the about window is modal and the
    // trigger returns only when the step has closed it.
    test::whenModal([&seen](QWidget *about) {
        seen << about->windowTitle() << QString::number(about->width()) + QLatin1Char('x')
                                            + QString::number(about->height());
        for (const char *name : {"标签1", "透明标签1", "标签2"})
            seen << about->findChild<QLabel *>(QString::fromUtf8(name))->text();
        about->close();
    });
    window.menuItem("帮助/关于")->trigger();
    // Title, size and three labels make five values. If the step did not run, the test stops here
    // instead of indexing into a shorter list.
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], QStringLiteral("关于窗口"));
    EXPECT_EQ(seen[1], QStringLiteral("313x228"));
    EXPECT_EQ(seen[2], QStringLiteral("Kelvor排课系统相关信息"));
    EXPECT_EQ(seen[3], QStringLiteral("当前版本:5.8 "));
    // The wording of 标签2 is left open; it only has to hold some text.
    EXPECT_FALSE(seen[4].isEmpty());
}

TEST_F(MainWindowTest, HelpWalksThroughTheMainRoad)
{
    MainWindow window(state, prompts, desktop, links);
    window.toolbarEntry(26)->trigger();
    HelpWindow *help = window.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Compared as plain text, so the markup of the help page can change as long as the topics are
    // still named.
    const QString text = help->browser()->toPlainText();
    for (const char *topic : {"学校信息", "老师信息", "科目信息", "分配课程", "限制条件", "自动排课",
                              "人工调整", "导出", "检查冲撞", "锁定课表"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    // The help window stays one window.
    window.menuItem("帮助/使用说明")->trigger();
    // The menu item gets the window that the toolbar entry opened, not a second one.
    EXPECT_EQ(window.helpWindow(), help);
    // The help is shown inside the program: nothing was handed to the desktop to open.
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(MainWindowTest, NoTrayIconWithoutATray)
{
    MainWindow window(state, prompts, desktop, links);
    // The offscreen platform has no tray: the program runs without the icon.
    EXPECT_FALSE(window.installTrayIcon());
    EXPECT_FALSE(window.hasTrayIcon());
    QStringList tray;
    // The tray menu exists even without an icon to open it. The empty prefix gives bare captions
    // in place of full paths.
    collect(window.menu(QStringLiteral("托盘")), {}, tray);
    EXPECT_EQ(tray, (QStringList{"关于软件", "退出程序"}));
}
