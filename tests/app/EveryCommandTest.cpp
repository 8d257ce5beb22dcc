// Every command the program offers, run once without a document and once on a loaded
// school, answering every prompt with No or Cancel and closing every modal window it opens:
// afterwards the main window must take the next command (no busy state left behind, grid
// and toolbar enabled).
#include "app/ProgramWiring.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "generator/SchoolGenerator.h"
#include "shell/MainWindow.h"
#include "support/PdfPrinting.h"
#include "support/DecliningPrompts.h"
#include "support/RecordingDesktop.h"
#include "support/SchoolFixture.h"
#include "support/TestHome.h"
#include "timetable/MasterGridView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

using test::DecliningPrompts;

class EveryCommandTest : public test::HomeTest {
protected:
    AppState state;
    DecliningPrompts prompts;
    MemoryClipboard clipboard;
    test::DecliningPrinting printing;
    FixedClock clock{QDateTime(QDate(2025, 9, 1), QTime(8, 0))};
    test::RecordingDesktop desktop;
    ProgramWiring wiring{state, {prompts, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &window = wiring.window();
    QTimer closer;

    void SetUp() override
    {
        wiring.bindCommands();
        // Any modal window a command opens is closed as soon as it shows.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        closer.start();
    }

    void TearDown() override
    {
        closer.stop();
        if (CourseAllocationWindow *open = FindAllocationWindow(wiring))
            delete open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &window && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
