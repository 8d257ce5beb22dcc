/*
 * Menu and toolbar entries are triggered on the real main window, and the effects are read from
 * the shared AppState, the windows that open and the exported files. Commands are bound before
 * each test, while a school is loaded only by the tests that need one. Expected prompts are queued
 * before the trigger, because the command asks them while it runs.
 */
#include "ProgramFixture.h"

#include "app/ProgramWiring.h"
#include "attendance/AttendanceDatabase.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "shell/MainWindow.h"
#include "support/DecliningPrompts.h"
#include "support/PdfPrinting.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"
#include "timetable/MasterGridView.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QWidget>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {

class ProgramWiringTest : public test::ProgramFixture {
protected:
    // Loading is left to the tests, since some of them check the commands without a document.
    void SetUp() override { wiring.bindCommands(); }

    void loadSmallSchool()
    {
        // The document is written first and its path put into the state, which is where
        // LoadDocument gets it from. The grade table then shows that the school's structure has
        // arrived.
        const auto doc = test::WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
        state.document.gDocumentPath = doc.path;
        LoadDocument(state, prompts, window);
        ASSERT_FALSE(state.structure.gGradeTable.isEmpty());
    }

    // Finds an open window by its object name. Hidden windows are passed over, so nullptr means
    // that none is showing, even if a closed one still exists.
    static QWidget *topLevel(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

TEST_F(ProgramWiringTest, SetupItemsAndTutorialsAreEnabled)
{
    const char *paths[] = {
        "设置/学校信息", "设置/教师信息", "设置/科目信息", "设置/分配课程", "设置/系统选项",
        "设置/删除/科目设置信息", "设置/删除/教师任课信息", "设置/从文件提取/老师设置数据",
        "设置/从文件提取/科目设置数据", "设置/从文件提取/课程分配信息",
        "设置/限制条件", "设置/删除/限制条件设置", "设置/从文件提取/条件设置信息",
        "课表/自动排课", "课表/检查冲撞", "课表/永久删除排好的课", "检查/冲撞的课程",
        "帮助/视频教程/学校设置", "帮助/视频教程/日常考勤登记",
    };
    for (const char *path : paths) {
        QAction *item = window.menuItem(QString::fromUtf8(path));
        ASSERT_NE(item, nullptr) << path;
        EXPECT_TRUE(item->isEnabled()) << path;
    }
    // The toolbar entries 老师, 科目 and 分课 run the same commands.
    for (int index : {6, 7, 8, 9})
        EXPECT_TRUE(window.toolbarEntry(index)->isEnabled()) << index;
}

TEST_F(ProgramWiringTest, TeacherItemWithoutDocumentOffersANewOne)
{
    // The three prompts follow one another: the missing document is reported, a new one is
    // offered, and the empty name ends the attempt, so the path stays empty.
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    window.menuItem(QStringLiteral("设置/教师信息"))->trigger();
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());
}

TEST_F(ProgramWiringTest, AllocationAndSubjectWindowsOpenFromTheMenu)
{
    loadSmallSchool();
    window.menuItem(QStringLiteral("设置/分配课程"))->trigger();
    CourseAllocationWindow *allocation = FindAllocationWindow(wiring);
    ASSERT_NE(allocation, nullptr);
    EXPECT_TRUE(wiring.courseAllocationOpen());
    allocation->deleteLater();

    window.menuItem(QStringLiteral("设置/科目信息"))->trigger();
    QWidget *subjects = topLevel(QStringLiteral("SubjectSettingsWindow"));
    ASSERT_NE(subjects, nullptr);
    EXPECT_EQ(subjects->windowTitle(), QStringLiteral("科目设置"));
    subjects->deleteLater();
}

TEST_F(ProgramWiringTest, OptionsFontReachesTheGridBodyOnly)
{
    loadSmallSchool();
    const MasterGrid &grid = state.grid.gMasterGrid;
    // The grid is a reference to the live one, so the header font is copied before the change to
    // have something to compare with.
    const QString headerFont = grid.cell(1, 1).fontName;
    wiring.setMasterGridBodyFont(QStringLiteral("黑体"), 14);
    EXPECT_EQ(grid.cell(2, 1).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(grid.cell(2, 1).fontSize, 14);
    // The last cell shows that the font reaches the far corner of the body; the header row and the
    // first column are checked below to have kept theirs.
    EXPECT_EQ(grid.cell(grid.rowCount() - 1, grid.columnCount() - 1).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(grid.cell(1, 1).fontName, headerFont);
    EXPECT_NE(grid.cell(2, 0).fontName, QStringLiteral("黑体"));
}

TEST_F(ProgramWiringTest, AutomaticSchedulingFromTheMenuPlacesTheWeek)
{
    loadSmallSchool();
    // Empty the week so that the command has something to place.
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            if (state.grid.gMasterGrid.background(r, c) == colours::White)
                state.grid.gMasterGrid.setText(r, c, QString());
    // Cells with a background other than white were not emptied, so the count may be above zero.
    // It is the baseline that the scheduler's placed count has to exceed.
    int filled = 0;
    for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
        for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
            filled += state.grid.gMasterGrid.text(r, c).isEmpty() ? 0 : 1;
    // The body leaves out two header rows and the first column: a grid of 10 rows and 16 columns
    // has 8 * 15 = 120 cells. At least one must be blank, or there would be no room to place a
    // lesson.
    ASSERT_LT(filled, (state.grid.gMasterGrid.rowCount() - 2) * (state.grid.gMasterGrid.columnCount() - 1));

    // The report depends on the draws: whether everything fitted or lessons wait in the
    // buffer. Either way it names the counts of the grid.
    test::DecliningPrompts report;
    // A second wiring works on the same state but with prompts that record what is shown, because
    // the wording cannot be scripted in advance. It has a window of its own, so its commands are
    // bound separately and the enabled checks below look at that window.
    ProgramWiring reportWiring{state, {report, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &reportWindow = reportWiring.window();
    reportWiring.bindCommands();
    reportWindow.menuItem(QStringLiteral("课表/自动排课"))->trigger();
    ASSERT_FALSE(report.shown.isEmpty());
    const QString last = report.shown.constLast();
    EXPECT_TRUE(last.startsWith(QStringLiteral("所有课程已经全部排完。"))
                || last.startsWith(QStringLiteral("排课完毕,应排节数")))
        << last.toStdString();
    EXPECT_GT(state.scheduler.gPlacedLessonCount, filled);
    EXPECT_TRUE(reportWindow.masterGridView()->isEnabled());
    EXPECT_TRUE(reportWindow.toolbarEntry(13)->isEnabled());
}

// 课表/导出/网页表格文件 on a loaded school shown flipped: the grid comes back to its days and
// the term's folder holds the four pages and the database.
TEST_F(ProgramWiringTest, TheWebExportWritesTheTermFolderFromTheMenu)
{
    loadSmallSchool();
    // Set to zero whatever the load has counted, so that the export starts with no lesson waiting
    // and the closing message is the one prompt expected.
    state.scheduler.gUnplacedLessonCount = 0;
    window.menuItem(QStringLiteral("显示/表头换向"))->trigger();
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    prompts.expectMessage(QStringLiteral("导出网页完毕!"));
    window.menuItem(QStringLiteral("课表/导出/网页表格文件"))->trigger();
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    const QDir folder(home.file(QStringLiteral("导出网页/") + SmallSchoolSpec().term));
    // The whole sorted list is compared, so an extra file in the folder fails the test just as a
    // missing one does.
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("banjiindex.html"), QStringLiteral("index.html"),
                           QStringLiteral("jiaoshiindex.html"), QStringLiteral("kebiao.db"),
                           QStringLiteral("zongbiaoindex.html")}));
}

// Every subsystem is built: no menu item is left disabled for want of its command.
TEST_F(ProgramWiringTest, EveryMenuItemHasItsCommand)
{
    // The paths are collected before the comparison, so a failure names every disabled item at
    // once.
    QStringList disabled;
    for (const QString &path : window.menuItemPaths())
        if (!window.menuItem(path)->isEnabled())
            disabled << path;
    EXPECT_EQ(disabled, QStringList());
}

// 考勤/登记考勤 opens the attendance window on a new database; leaving the document with
// unsaved rows asks about them first, and a refused save keeps the document.
TEST_F(ProgramWiringTest, TheAttendanceWindowOpensFromItsMenuAndHoldsTheDocumentWhileRowsAreUnsaved)
{
    test::XdgHome xdg;
    loadSmallSchool();
    prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), false,
                           MessageIcon::Information);
    window.menuItem(QStringLiteral("考勤/登记考勤"))->trigger();
    QWidget *attendance = topLevel(QStringLiteral("AttendanceWindow"));
    ASSERT_NE(attendance, nullptr);
    // A widget with a parent can still be a window of its own, which is why topLevel finds it
    // although it belongs to the main window.
    EXPECT_EQ(attendance->parentWidget(), &window);

    auto *teacher = attendance->findChild<QComboBox *>(QStringLiteral("请假人"));
    teacher->setCurrentIndex(0);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is emitted by hand.
    emit teacher->activated(0);
    attendance->findChild<QPushButton *>(QStringLiteral("添加"))->click();
    const QString document = state.document.gDocumentPath;
    // The table is taken away: the save asked for fails, and 新建 stops before its question.
    {
        // The second connection lives only in this block and is gone before the menu command tries
        // to save.
        Database other;
        ASSERT_TRUE(other.open(AttendanceDatabasePath(state.document), QString()));
        ASSERT_TRUE(other.execute(QStringLiteral("DROP TABLE 考勤记录")));
    }
    // The answer is yes, so the save is tried and fails with the database's own error text. No
    // name prompt is queued, since the command has to stop before asking for one.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), true, MessageIcon::Question)
        .expectMessage(QStringLiteral("考勤记录保存失败,未能写入:") + AttendanceDatabasePath(state.document)
                           + QStringLiteral("\nno such table: 考勤记录"),
                       MessageIcon::Warning);
    window.menuItem(QStringLiteral("文件/新建"))->trigger();
    EXPECT_EQ(state.document.gDocumentPath, document);
    EXPECT_EQ(topLevel(QStringLiteral("AttendanceWindow")), attendance);
    // The early stop must also end the running state of the command; the same item is triggered
    // again below.
    EXPECT_FALSE(window.isCommandRunning());

    // This time the save is declined, so the command goes on to the name prompt. The attendance
    // window is closed even though the empty name means that no new document is made.
    prompts.expectQuestion(QStringLiteral("有未保存的考勤记录,要保存吗?"), false, MessageIcon::Question)
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    window.menuItem(QStringLiteral("文件/新建"))->trigger();
    EXPECT_EQ(topLevel(QStringLiteral("AttendanceWindow")), nullptr);
}
