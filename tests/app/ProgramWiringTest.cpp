#include "app/ProgramWiring.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "shell/MainWindow.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QWidget>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {

class ProgramWiringTest : public test::HomeTest {
protected:
    AppState state;
    ScriptedPrompts prompts;
    MemoryClipboard clipboard;
    FixedClock clock{QDateTime(QDate(2024, 9, 1), QTime(8, 0))};

    struct NoDesktop final : DesktopShell {
        bool openFile(const QString &) override { return false; }
        bool revealFile(const QString &) override { return false; }
    } desktop;

    MainWindow window{state, prompts, desktop};
    ProgramWiring wiring{window, {prompts, desktop, clock, clipboard, nullptr}};

    void SetUp() override { wiring.bindCommands(); }

    void loadSmallSchool()
    {
        const auto doc = test::WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
        state.gDocumentPath = doc.path;
        LoadDocument(state, prompts, window);
        ASSERT_FALSE(state.gGradeTable.isEmpty());
    }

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
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    window.menuItem(QStringLiteral("设置/教师信息"))->trigger();
    EXPECT_TRUE(state.gDocumentPath.isEmpty());
}

TEST_F(ProgramWiringTest, AllocationAndSubjectWindowsOpenFromTheMenu)
{
    loadSmallSchool();
    window.menuItem(QStringLiteral("设置/分配课程"))->trigger();
    CourseAllocationWindow *allocation = FindAllocationWindow();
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
    const MasterGrid &grid = state.masterGrid;
    const QString headerFont = grid.cell(1, 1).fontName;
    wiring.setMasterGridBodyFont(QStringLiteral("黑体"), 14);
    EXPECT_EQ(grid.cell(2, 1).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(grid.cell(2, 1).fontSize, 14);
    EXPECT_EQ(grid.cell(grid.rowCount() - 1, grid.columnCount() - 1).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(grid.cell(1, 1).fontName, headerFont);
    EXPECT_NE(grid.cell(2, 0).fontName, QStringLiteral("黑体"));
}
