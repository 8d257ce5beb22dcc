// Every command the program offers, run once without a document and once on a loaded
// school, answering every prompt with No or Cancel and closing every modal window it opens:
// afterwards the main window must take the next command (no busy state left behind, grid
// and toolbar enabled).
#include "app/CommandRuns.h"
#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "generator/SchoolGenerator.h"
#include "shell/MainWindow.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

using test::DecliningPrompts;

class EveryCommandTest : public testing::Test {
protected:
    test::DecliningProgram program;
    AppState &state = program.state;
    DecliningPrompts &prompts = program.prompts;
    MainWindow &window = program.window;
    // Any modal window a command opens is closed as soon as it shows.
    test::ModalCloser closer;

    // Items that end the program or leave it are not run here; their own tests cover them.
    static bool leavesTheProgram(const QString &path)
    {
        return path == QStringLiteral("文件/退出") || path == QStringLiteral("托盘/退出程序");
    }

    void runEveryEnabledItem()
    {
        for (const QString &path : window.menuItemPaths()) {
            QAction *item = window.menuItem(path);
            if (!item || !item->isEnabled() || leavesTheProgram(path))
                continue;
            SCOPED_TRACE(path.toStdString());
            item->trigger();
            QCoreApplication::processEvents();
            EXPECT_FALSE(window.isCommandRunning()) << path.toStdString();
            EXPECT_TRUE(window.masterGridView()->isEnabled()) << path.toStdString();
            EXPECT_TRUE(window.toolbarEntry(1)->isEnabled()) << path.toStdString();
            // The flip is undone so that every item starts from the default layout.
            if (state.grid.gHeaderFlipped)
                window.menuItem(QStringLiteral("显示/表头换向"))->trigger();
        }
    }
};

} // namespace

TEST_F(EveryCommandTest, WithoutADocumentEveryCommandLeavesTheWindowUsable)
{
    runEveryEnabledItem();
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());
    EXPECT_TRUE(prompts.shown.contains(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!")));
}

TEST_F(EveryCommandTest, OnALoadedSchoolEveryCommandLeavesTheWindowUsable)
{
    const auto doc = test::WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec());
    state.document.gDocumentPath = doc.path;
    LoadDocument(state, prompts, window);
    ASSERT_FALSE(state.structure.gGradeTable.isEmpty());
    runEveryEnabledItem();
    EXPECT_EQ(state.document.gDocumentPath, doc.path);
}
