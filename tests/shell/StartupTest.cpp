/*
 * Runs the program's start-up sequence against a temporary home and desktop, a fixed clock and
 * scripted answers, and checks the recorded steps, the files left behind and the state of the main
 * window. A test first prepares files, settings and expected prompts, then builds a window and a
 * sequence over the fixture's shared state, and last calls run(). Because the login is modal and
 * blocks run(), its answer has to be queued beforehand. The document load is merely counted unless
 * a test asks for the real loader.
 */
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/LoginSettings.h"
#include "document/SettingsFile.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/ShellWindowTesting.h"
#include "shell/StartupSequence.h"
#include "support/LoginTestFiles.h"
#include "support/SchoolFixture.h"
#include "support/RecordingLinks.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {

using LoginFile = test::LoginStart;

// Holds what the window, the sequence and the recording services share during one test. Tests that
// start several times assign a fresh AppState to `state` between passes, so that nothing of the
// earlier start shows in the next.
class StartupTest : public test::HomeTest {
protected:
    // Needed after the tests whose start ends the program, and run after the others as well.
    void TearDown() override { test::TakeBackProgramEnd(); }

    static void prepareLogin(LoginFile file) { test::prepareLoginFile(file); }

    // The start-up's services of a test: the registrar and the style record their calls; the
    // document load is counted, or is the program's own when the test asks for it.
    class RecordingStartup final : public StartupServices {
    public:
        // Keeps a reference to the fixture and writes its records there, so the counts outlive the
        // single sequence and add up over several starts in one test.
        explicit RecordingStartup(StartupTest &test) : test_(test) {}
        bool registerFileAssociation(const QString &program, const QString &extension, const QString &icon) override
        {
            // The three arguments are joined with | into one line, so a test can compare a whole
            // call as one string.
            test_.registered << program + QLatin1Char('|') + extension + QLatin1Char('|') + icon;
            return true;
        }
        void applySkin() override { ++test_.skinsApplied; }
        void loadDocument() override
        {
            // With a window set, the program's own loader runs on the fixture's state and prompts;
            // `loads` then stays as it was.
            if (realLoaderFor)
                LoadDocument(test_.state, test_.prompts, *realLoaderFor, /*atStartup=*/true);
            else
                ++test_.loads;
        }
        // The window the program's own load reports to; none to count the loads instead.
        MainWindow *realLoaderFor = nullptr;

    private:
        StartupTest &test_;
    };

    // A start-up over this test's program folder and desktop; the document load can be the
    // program's own, and the registrar and the style record their calls.
    std::unique_ptr<StartupSequence> startup(MainWindow &window, bool realLoader = false)
    {
        // Set anew on each call, so a sequence without the real loader does not inherit the window
        // of an earlier one.
        services.realLoaderFor = realLoader ? &window : nullptr;
        auto sequence = std::make_unique<StartupSequence>(window, state, prompts, clock, services);
        // Fixed values in place of the machine's own: 1366 x 768 makes the screen 宽屏, the launcher
        // lands in a temporary folder, and the program path is the one expected in the launcher
        // and the association. Tests may override them before run().
        sequence->setScreenSize({1366, 768});
        sequence->setDesktopFolders({desktop.path()});
        sequence->setProgramPath(QStringLiteral("/opt/kelvor/kelvor"));
        return sequence;
    }

    // Logs in with the login window's own buttons once it shows.
    static void logInWhenAsked(const QString &password = {})
    {
        // Must be queued before run(), whose modal login would otherwise wait with nobody to
        // answer it.
        test::whenModal([password](QWidget *modal) {
            auto *login = qobject_cast<LoginWindow *>(modal);
            ASSERT_NE(login, nullptr) << "not the login window";
            // A null password leaves the field untouched, whereas an empty but non-null one would
            // be typed in.
            if (!password.isNull())
                login->findChild<QLineEdit *>(QStringLiteral("密码框"))->setText(password);
            login->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        });
    }

    // Fails and closes any modal window that shows although none was expected.
    static void noModalExpected()
    {
        // The timer fires inside the unexpected window's own event loop. Closing the window there
        // lets the blocked run() return, so the test fails instead of hanging.
        QTimer::singleShot(1500, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected window " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
    }

    // The settings as decoded lines, section headers included and blank lines dropped. A missing
    // file gives an empty list, the same as an empty file.
    QStringList settingsLines() const
    {
        QFile file(settingsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = fromGbk(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }

    AppState state;
    ScriptedPrompts prompts;
    test::RecordingDesktop shell;
    test::RecordingLinks links;
    // The clock stands still, so the seed that the sequence derives from it can be computed again
    // in a test.
    FixedClock clock{QDateTime(QDate(2024, 9, 1), QTime(7, 30))};
    QTemporaryDir desktop;
    QStringList registered;
    int skinsApplied = 0;
    int loads = 0;
    RecordingStartup services{*this};
};

} // namespace

TEST_F(StartupTest, FirstStartRunsEveryStepInOrder)
{
    // No login file is prepared and no setting written, so this start takes the path of a fresh
    // installation.
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    // The login opens alone in the middle of the screen; the main window shows after it.
    bool mainWindowShown = true;
    // mainWindowShown begins as true, so the check after run() also fails if the login never
    // appeared and the lambda never ran.
    QPoint loginCentre;
    test::whenModal([&](QWidget *modal) {
        mainWindowShown = window.isVisible();
        loginCentre = modal->frameGeometry().center();
        modal->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
    });
    ASSERT_TRUE(sequence->run());
    EXPECT_FALSE(mainWindowShown);
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    EXPECT_LE((loginCentre - screenCentre).manhattanLength(), 8); // the frame is not known before
    EXPECT_TRUE(window.isVisible());
    // The order is part of the check. Text after a colon is the outcome of a step: the icon was
    // written, the launcher created, no tray icon made. The login stands before each step that
    // writes a file or loads the document.
    EXPECT_EQ(sequence->steps(),
              (QStringList{"single-instance", "screen:宽屏", "seed", "hide-plain-text", "login",
                           "maximise", "status-parts", "icon:written", "first-run", "skin", "folder",
                           "launcher:created", "load", "tray:none", "welcome", "marking-off",
                           "options:maximised,welcome", "finished"}));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(state.session.gStartupFinished);
    EXPECT_EQ(state.session.gScreenKind, QStringLiteral("宽屏"));
    EXPECT_TRUE(sequence->instanceLock().isLocked());

    // The random draws start from the clock.
    const quint32 seed = quint32(clock.now().toMSecsSinceEpoch());
    // The milliseconds since 1970 do not fit into 32 bits, so the cast keeps only the low 32 of
    // them; the sequence must cut them the same way.
    EXPECT_EQ(sequence->randomSeed(), seed);

    // Only the two save items are hidden; the exit item of the same menu shows that the menu
    // itself is still in use.
    EXPECT_FALSE(window.menuItem("文件/保存文件明文格式")->isVisible());
    EXPECT_FALSE(window.menuItem("文件/保存为加密格式")->isVisible());
    EXPECT_TRUE(window.menuItem("文件/退出")->isVisible());
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("透明标签1"))->text(), QStringLiteral("Kelvor排课系统"));
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("透明标签2"))->text().isEmpty());
    EXPECT_FALSE(window.menuItem("设置/设置不排的节次")->isChecked());
    EXPECT_EQ(window.placement(), WindowPlacement::Maximised);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_FALSE(window.hasTrayIcon());

    // The program's own files.
    QFile resource(QStringLiteral(":/kelvor/shell/GUANL.ICO"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // Compared byte for byte with the icon built into the program, so a cut or converted copy
    // fails.
    EXPECT_EQ(test::readBytes(home.file(QStringLiteral("GUANL.ICO"))), resource.readAll());
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("课表文件"))).isDir());
    const QString launcher = QDir(desktop.path()).filePath(QStringLiteral("Kelvor排课系统.desktop"));
    const QString launcherText = QString::fromUtf8(test::readBytes(launcher));
    // The line breaks on both sides make this match a whole line: the path must stand in quotes
    // with nothing after it.
    EXPECT_TRUE(launcherText.contains(QStringLiteral("\nExec=\"/opt/kelvor/kelvor\"\n"))) << launcherText.toStdString();
    EXPECT_TRUE(launcherText.contains(QStringLiteral("\nName=Kelvor排课系统\n")));
    EXPECT_TRUE(QFileInfo(launcher).isExecutable());

    // A first run: the association and exactly the four keys.
    EXPECT_EQ(registered, QStringList{"/opt/kelvor/kelvor|QKT|" + home.file(QStringLiteral("GUANL.ICO"))});
    EXPECT_EQ(skinsApplied, 2); // for the login, and for the main window
    // Six lines for four keys, since the two section headers count too. An extra key written by
    // the first run would fail here.
    EXPECT_EQ(settingsLines(), (QStringList{"[文件关联]", "是否关联=真", "[界面风格]", "是否启用=是",
                                            "色调值=10", "风格类型=风格4"}));
}

TEST_F(StartupTest, LaterStartsLeaveTheirFilesAlone)
{
    // This one setting means the settings file already exists, and its value turns the skin off.
    // The start must then skip both the first-run step and the skin.
    ASSERT_TRUE(WriteSetting(settings::SkinSection, settings::SkinEnabledKey, settings::No));
    test::writeBytes(home.file(QStringLiteral("GUANL.ICO")), "own icon");
    const QString launcher = QDir(desktop.path()).filePath(QStringLiteral("Kelvor排课系统.desktop"));
    test::writeBytes(launcher, "the user's own launcher");
    // Taken after the setting is written, so the later comparison shows that the start itself
    // added or changed nothing.
    const QStringList before = settingsLines();

    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    logInWhenAsked();
    ASSERT_TRUE(sequence->run());
    const QStringList steps = sequence->steps();
    // Without :written or :created the step ran but found its file in place. The odd contents
    // written above prove that the files were not replaced by the program's own.
    EXPECT_TRUE(steps.contains(QStringLiteral("icon")));
    EXPECT_TRUE(steps.contains(QStringLiteral("launcher")));
    EXPECT_FALSE(steps.contains(QStringLiteral("first-run")));
    EXPECT_FALSE(steps.contains(QStringLiteral("skin")));
    EXPECT_TRUE(registered.isEmpty());
    EXPECT_EQ(skinsApplied, 0);
    EXPECT_EQ(settingsLines(), before);
    EXPECT_EQ(test::readBytes(home.file(QStringLiteral("GUANL.ICO"))), QByteArray("own icon"));
    EXPECT_EQ(test::readBytes(launcher), QByteArray("the user's own launcher"));
}

TEST_F(StartupTest, ADesktopThatCannotTakeTheLauncherIsNoHindrance)
{
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    // Replaces the folder set by startup(). The missing folder must not be created on the way, and
    // the failed launcher must not stop the steps after it.
    sequence->setDesktopFolders({home.file(QStringLiteral("no such desktop"))});
    logInWhenAsked();
    ASSERT_TRUE(sequence->run());
    EXPECT_TRUE(sequence->steps().contains(QStringLiteral("launcher:failed")));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("no such desktop"))));
    EXPECT_TRUE(state.session.gStartupFinished);
}

// Starts once for each state of the login file. A switched-off login shows no window, yet the step
// is still recorded and the user counts as logged in.
TEST_F(StartupTest, LoginShowsByTheStateOfTheLoginFile)
{
    struct Case {
        LoginFile file;
        bool windowShown;
    };
    const Case cases[] = {
        {LoginFile::Missing, true},
        {LoginFile::Unreadable, true},
        {LoginFile::SwitchedOff, false},
        {LoginFile::Stored, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file));
        // Each pass starts from no login file at all, so the Missing case and the ones after it do
        // not depend on what the pass before left.
        QFile::remove(test::loginFilePath());
        prepareLogin(c.file);
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, shell, links);
        // The sequence is destroyed at the end of the pass, before the next one starts. An
        // instance lock still held would refuse the next run().
        auto sequence = startup(window);
        bool shown = false;
        if (c.windowShown) {
            test::whenModal([&shown, &c](QWidget *modal) {
                shown = qobject_cast<LoginWindow *>(modal) != nullptr;
                auto *password = modal->findChild<QLineEdit *>(QStringLiteral("密码框"));
                // Only a stored password has to be typed. With a missing or unreadable file the
                // button lets the user in with the field as it is.
                if (c.file == LoginFile::Stored)
                    password->setText(test::StoredPassword);
                modal->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
            });
        } else {
            noModalExpected();
        }
        EXPECT_TRUE(sequence->run());
        EXPECT_EQ(shown, c.windowShown);
        EXPECT_TRUE(sequence->loggedIn());
        EXPECT_TRUE(sequence->steps().contains(QStringLiteral("login")));
    }
}

TEST_F(StartupTest, AWrongPasswordIsAskedAgain)
{
    prepareLogin(LoginFile::Stored);
    // Has to be expected before run(), because the message comes up while the login window is
    // still open.
    prompts.expectMessage(QStringLiteral("登录密码错误！"), MessageIcon::Information);
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    test::whenModal([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("密码框"))->setText(QStringLiteral("k8"));
        // click() returns only after the window has dealt with the press, so the wrong password
        // has been refused by the next line. The window must still be open then, and the second
        // try goes into the same one.
        modal->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        EXPECT_TRUE(modal->isVisible());
        modal->findChild<QLineEdit *>(QStringLiteral("密码框"))->setText(test::StoredPassword);
        modal->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
    });
    EXPECT_TRUE(sequence->run());
}

TEST_F(StartupTest, ACancelledLoginEndsTheProgramBeforeAnythingIsLoaded)
{
    // Written so that there is a document the real loader could open; the empty path and the grid
    // of 0 rows below then show that it was never reached.
    const auto school = test::WriteSchoolDocument(QStringLiteral("学校"), SmallSchoolSpec());
    // The cancel button and the window's close box are separate ways out and must end alike.
    for (const char *way : {"取消", "close box"}) {
        SCOPED_TRACE(way);
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, shell, links);
        auto sequence = startup(window, /*realLoader=*/true);
        const bool cancel = QString::fromUtf8(way) == QStringLiteral("取消");
        test::whenModal([cancel](QWidget *modal) {
            if (cancel)
                modal->findChild<QPushButton *>(QStringLiteral("按钮2"))->click();
            else
                modal->close();
        });
        EXPECT_FALSE(sequence->run());
        // The refusal is the last step, so the icon, the launcher and the load, which come later
        // in the order, must have left no trace.
        EXPECT_EQ(sequence->steps().last(), QStringLiteral("login:refused"));
        EXPECT_FALSE(sequence->loggedIn());
        EXPECT_TRUE(state.document.gDocumentPath.isEmpty());
        EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 0);
        EXPECT_FALSE(state.session.gStartupFinished);
        EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("GUANL.ICO"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(desktop.path()).filePath(QStringLiteral("Kelvor排课系统.desktop"))));
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(StartupTest, TheLastDocumentIsLoadedIntoTheGrid)
{
    const auto school = test::WriteSchoolDocument(QStringLiteral("实验学校"), SmallSchoolSpec());
    prepareLogin(LoginFile::SwitchedOff);
    MainWindow window(state, prompts, shell, links);
    // The path is not handed to the sequence; the real loader has to find the document by itself.
    auto sequence = startup(window, /*realLoader=*/true);
    noModalExpected();
    ASSERT_TRUE(sequence->run());
    // The path, the grid, the placed lessons, the title and the status text are filled in
    // different places, so together they show that the load went all the way through to the
    // window.
    EXPECT_EQ(state.document.gDocumentPath, school.path);
    EXPECT_GT(state.grid.gMasterGrid.rowCount(), 2);
    EXPECT_GT(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("实验学校"))) << window.windowTitle().toStdString();
    EXPECT_EQ(window.statusText(2), LessonCountsText(state.scheduler));
    EXPECT_TRUE(state.session.gStartupFinished);
}

TEST_F(StartupTest, DecliningTheFirstDocumentEndsTheProgram)
{
    // A failed document recorded by an earlier run: the loader offers to open another.
    ASSERT_TRUE(WriteSetting(settings::FailedDocumentSection, settings::DocumentNameKey,
                             home.file(QStringLiteral("坏.QKT"))));
    prepareLogin(LoginFile::SwitchedOff);
    // The answers are used in this order: yes to opening another file, an empty path for a
    // cancelled file choice, then no to carrying on. The last one ends the program.
    prompts.expectQuestion(QStringLiteral("因上次操作的课表有错误，不能打开，要重新打开其它课表文件吗？"), true)
        .expectOpenFile(QString(), QStringLiteral("*.QKT|*.QKT"))
        .expectQuestion(QStringLiteral("首次使用本软件必须设置一个课表名,否则将退出程序!\r\n要继续请输入一个课表名。要继续使用本程序吗？"), false);
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window, /*realLoader=*/true);
    EXPECT_FALSE(sequence->run());
    // The steps stop at the load, and the window is marked as ended. Neither the welcome page nor
    // the finished mark may follow.
    EXPECT_EQ(sequence->steps().last(), QStringLiteral("load"));
    EXPECT_TRUE(window.ended());
    EXPECT_FALSE(state.session.gStartupFinished);
}

// Something other than a file in the settings file's place (a pipe) is said once, read as
// empty and left as it is; the start goes on without waiting for it.
TEST_F(StartupTest, ASettingsFileThatIsAPipeIsSaidOnceAndLeftAlone)
{
    prepareLogin(LoginFile::SwitchedOff);
    // mkfifo fails if anything already exists at the path, so a settings file left by the
    // preparation has to go first.
    QFile::remove(settingsFilePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFilePath()).constData(), 0600), 0);
    // The warning is expected a single time although the settings are consulted at several steps.
    // With no settings to name a document, the loader then asks for a new timetable and gets an
    // empty name.
    prompts.expectMessage(QStringLiteral("设置文件“") + settingsFilePath()
                              + QStringLiteral("”不是普通文件,本次运行不读取设置,也不保存设置。"),
                          MessageIcon::Warning)
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window, /*realLoader=*/true);
    ::alarm(60); // a wait for ever ends the test program instead of the run
    // Opening a pipe for reading normally blocks until someone writes to it, which is what the
    // alarm guards against. The result is not checked, since this test is about the pipe and not
    // about how the start ends.
    sequence->run();
    ::alarm(0);
    EXPECT_TRUE(prompts.allShown());
    EXPECT_FALSE(sequence->steps().contains(QStringLiteral("first-run")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsFilePath()).constData(), &info), 0);
    // Still a pipe, so the start has not replaced it with an ordinary settings file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(StartupTest, StartUpOptions)
{
    struct Case {
        const char *maximised; // nullptr: key missing
        const char *welcome;
        bool centred;
        int page;
    };
    // Only the exact value 假 switches an option off. A missing key, an empty value and even 否
    // leave it on. The two keys work separately: {"", "假"} gives a maximised window on page 1,
    // {"假", missing} a centred one on page 0.
    const Case cases[] = {
        {nullptr, nullptr, false, 0}, {"假", "假", true, 1}, {"真", "", false, 0},
        {"否", "否", false, 0},      {"", "假", false, 1},  {"假", nullptr, true, 0},
    };
    prepareLogin(LoginFile::SwitchedOff);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.maximised ? c.maximised : "(missing)") + " / "
                     + (c.welcome ? c.welcome : "(missing)"));
        // The file is rebuilt in each pass; otherwise a key written by an earlier case would still
        // be there in a case that needs it missing.
        QFile::remove(settingsFilePath());
        EXPECT_TRUE(WriteSetting(settings::SkinSection, settings::SkinEnabledKey, settings::No));
        if (c.maximised) {
            EXPECT_TRUE(WriteSetting(settings::SystemOptionsSection, settings::StartMaximisedKey, QString::fromUtf8(c.maximised)));
        }
        if (c.welcome) {
            EXPECT_TRUE(WriteSetting(settings::SystemOptionsSection, settings::StartOnWelcomeKey, QString::fromUtf8(c.welcome)));
        }
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, shell, links);
        auto sequence = startup(window);
        ASSERT_TRUE(sequence->run());
        EXPECT_EQ(window.placement(), c.centred ? WindowPlacement::Centred : WindowPlacement::Maximised);
        if (c.centred) {
            // The same 762 x 700 that EnforcedWindowSize gives for a centred window.
            EXPECT_EQ(window.size(), QSize(762, 700));
            EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
        }
        EXPECT_EQ(window.currentPage(), c.page);
    }
}

TEST_F(StartupTest, OneCopyAtATimeUnlessStartedWithADocument)
{
    // Stands in for the first copy and keeps its lock until the test ends, through both blocks
    // below.
    InstanceLock running;
    ASSERT_FALSE(running.heldByAnotherCopy());
    ASSERT_TRUE(running.isLocked());
    prepareLogin(LoginFile::SwitchedOff);
    {
        prompts.expectMessage(QStringLiteral("本程序已经打开,不能重复运行本程序!"), MessageIcon::Information);
        MainWindow window(state, prompts, shell, links);
        auto sequence = startup(window);
        EXPECT_FALSE(sequence->run());
        // The refusal comes before all other steps: no settings file is written, nothing is loaded
        // and the window stays hidden.
        EXPECT_EQ(sequence->steps(), (QStringList{"single-instance:refused"}));
        EXPECT_FALSE(window.isVisible()) << "a refused copy shows no main window";
        EXPECT_FALSE(QFileInfo::exists(settingsFilePath()));
        EXPECT_EQ(loads, 0);
    }
    {
        // The file manager starts the program with a document: it runs beside the first.
        state.session.gCommandLineArguments = QStringList{home.file(QStringLiteral("课表文件/学校.QKT"))};
        MainWindow window(state, prompts, shell, links);
        auto sequence = startup(window);
        // The lock is still held by `running`, yet this start goes through. With a document on the
        // command line the single-instance step is left out altogether, not merely passed.
        EXPECT_TRUE(sequence->run());
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(sequence->steps().contains(QStringLiteral("single-instance")));
    }
}

TEST_F(StartupTest, AFolderWithoutRoomForTheLockStillStarts)
{
    prepareLogin(LoginFile::SwitchedOff);
    // The lock's place is taken by a folder: no lock can be made there.
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Kelvor排课系统.lock"))));
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    EXPECT_TRUE(sequence->run());
    // The plain step name means the check was passed. Failing to make the lock must not be taken
    // for another copy running, so the program starts without one.
    EXPECT_TRUE(sequence->steps().contains(QStringLiteral("single-instance")));
    EXPECT_FALSE(sequence->instanceLock().isLocked());
}

TEST_F(StartupTest, TheScreenKindComesFromTheScreen)
{
    prepareLogin(LoginFile::SwitchedOff);
    for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        AppState fresh;
        state = fresh;
        MainWindow window(state, prompts, shell, links);
        auto sequence = startup(window);
        // Overrides the 1366 x 768 set by startup(), and must come before run(), which classifies
        // the screen. 768 / 1024 is 0.75 and gives 方屏; 1080 / 1920 is 0.5625 and gives 宽屏.
        sequence->setScreenSize(screen);
        ASSERT_TRUE(sequence->run());
        EXPECT_EQ(state.session.gScreenKind, screen.width() == 1024 ? QStringLiteral("方屏") : QStringLiteral("宽屏"));
    }
}

TEST_F(StartupTest, StatusBarStartsWithThreeParts)
{
    prepareLogin(LoginFile::SwitchedOff);
    MainWindow window(state, prompts, shell, links);
    auto sequence = startup(window);
    ASSERT_TRUE(sequence->run());
    // Taken from the bar as it stands after the start. A bar of 1000 would give 200, 250 and 250,
    // with 0 for the three parts not laid out yet.
    const int width = window.statusBar()->width();
    // Until the next resize: W/5, W/4, W/4 and no further parts.
    EXPECT_EQ(window.statusPartWidths(), (QList<int>{width / 5, width / 4, width / 4, 0, 0, 0}));
    // Ten pixels more in height make this a real resize, as Qt sends no resize event for an
    // unchanged size. The event replaces the three starting parts with the usual six, reckoned
    // from the window's width.
    window.resize(window.size() + QSize(0, 10));
    EXPECT_EQ(window.statusPartWidths().size(), 6);
    EXPECT_EQ(window.statusPartWidths(), StatusPartWidths(window.width()));
}
