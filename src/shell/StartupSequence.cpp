#include "shell/StartupSequence.h"
#include "shell/MenuPaths.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/GridLayouts.h"
#include "document/DocumentLoader.h"
#include "document/LoginSettings.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/ShellTexts.h"
#include "shell/WindowPlacer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

namespace kelvor {

StartupSequence::StartupSequence(MainWindow &window, AppState &state, Prompts &prompts,
                                 const Clock &clock, StartupServices &services)
    : window_(window), state_(state), prompts_(prompts), clock_(clock), services_(services),
      lock_(std::make_unique<InstanceLock>())
{
}

StartupSequence::~StartupSequence() = default;

bool StartupSequence::login()
{
    // An empty user name in the login file switches the login off.
    if (LoginSettingsFile().read().switchedOff())
        return true;
    // The main window is not shown yet: the login opens in the middle of the screen.
    LoginWindow login(prompts_, &window_);
    login.adjustSize();
    PlaceWindow(login, nullptr);
    login.exec();
    return login.loggedIn();
}

bool StartupSequence::run()
{
    // 1. The window shows once the login has let the user in (step 7), so that neither the
    // login nor a refused second copy stands over an empty main window.

    // 2. One copy at a time, unless started with a document (as the file manager does).
    // A copy with a document still takes the lock when it is free, so that a later copy
    // without one finds it.
    const bool withDocument = !CommandLineDocumentPath(state_.session).isEmpty();
    const bool anotherCopy = lock_->heldByAnotherCopy();
    if (!withDocument) {
        if (anotherCopy) {
            steps_ << QStringLiteral("single-instance:refused");
            prompts_.message(shelltext::AlreadyRunningMessage, MessageIcon::Information);
            return false;
        }
        steps_ << QStringLiteral("single-instance");
    }

    // 3. The screen kind decides the height the grid's rows are computed from.
    QSize screen = screenSize_;
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->size();
    state_.session.gScreenKind = ClassifyScreen(screen.width(), screen.height());
    steps_ << QStringLiteral("screen:") + state_.session.gScreenKind;

    // 4. The scheduler's random draws start from the clock.
    seed_ = quint32(clock_.now().toMSecsSinceEpoch());
    steps_ << QStringLiteral("seed");

    // 5. The two plain-text commands stay out of sight.
    window_.menuItem(menupath::FileSavePlainText)->setVisible(false);
    window_.menuItem(menupath::FileSaveEnciphered)->setVisible(false);
    steps_ << QStringLiteral("hide-plain-text");

    // 6. Login, already in the interface style of the settings; a first run writes its
    // settings now for that (and takes them back when the login is refused).
    // Something other than a file in the settings file's place is read as empty and never
    // written over: said once, here.
    if (SettingsFileIsNoFile())
        prompts_.message(documenttext::SettingsNoFileMessage.arg(settingsFilePath()), MessageIcon::Warning);
    const bool firstRun = !QFileInfo::exists(settingsFilePath());
    QString notWritten;
    if (firstRun && !WriteFirstRunSettings(&notWritten))
        prompts_.message(documenttext::SettingsNotWrittenMessage.arg(settingsFilePath(), notWritten),
                         MessageIcon::Warning);
    if (ReadSetting(settings::SkinSection, settings::SkinEnabledKey) == settings::Yes)
        services_.applySkin();
    loggedIn_ = login();
    steps_ << (loggedIn_ ? QStringLiteral("login") : QStringLiteral("login:refused"));
    if (!loggedIn_) {
        if (firstRun)
            QFile::remove(settingsFilePath());
        return false;
    }

    // 7. Maximised.
    window_.setPlacement(WindowPlacement::Maximised);
    steps_ << QStringLiteral("maximise");

    // 8. Three status-bar parts until the next resize lays out all six.
    window_.setStatusPartWidths(StartupStatusPartWidths(window_.statusBar()->width()));
    steps_ << QStringLiteral("status-parts");

    // 9. The document-type icon.
    const bool iconThere = QFileInfo::exists(besideProgram(shelltext::DocumentIconFile));
    const bool iconWritten = !iconThere && EnsureDocumentIcon();
    steps_ << (iconThere     ? QStringLiteral("icon")
               : iconWritten ? QStringLiteral("icon:written")
                             : QStringLiteral("icon:failed"));

    // 10. First run: there was no settings file.
    if (firstRun) {
        const QString program = programPath_.isEmpty() ? QCoreApplication::applicationFilePath()
                                                        : programPath_;
        services_.registerFileAssociation(program, shelltext::DocumentExtension,
                                          besideProgram(shelltext::DocumentIconFile));
        steps_ << QStringLiteral("first-run");
    }

    // 11. The word processor's template does not exist here: nothing to hide.

    // 12. The interface style.
    if (ReadSetting(settings::SkinSection, settings::SkinEnabledKey) == settings::Yes) {
        services_.applySkin();
        steps_ << QStringLiteral("skin");
    }

    // 13. The folder of timetable documents.
    EnsureTimetableFolder();
    steps_ << QStringLiteral("folder");

    // 14. A desktop launcher unless there is one.
    const QStringList desktops = desktopFolders_.isEmpty() ? DefaultDesktopFolders() : desktopFolders_;
    const QString program = programPath_.isEmpty() ? QCoreApplication::applicationFilePath() : programPath_;
    switch (EnsureDesktopLauncher(desktops, program)) {
    case LauncherResult::AlreadyThere:
        steps_ << QStringLiteral("launcher");
        break;
    case LauncherResult::Created:
        steps_ << QStringLiteral("launcher:created");
        break;
    case LauncherResult::Failed:
        steps_ << QStringLiteral("launcher:failed");
        break;
    }

    // 15. The document.
    services_.loadDocument();
    steps_ << QStringLiteral("load");
    if (window_.ended())
        return false;

    // 16. The tray icon, where the desktop has a tray.
    steps_ << (window_.installTrayIcon() ? QStringLiteral("tray") : QStringLiteral("tray:none"));

    // 17. The welcome page.
    window_.setWelcomeCaptions(programTitle(), shelltext::WelcomeCredit);
    steps_ << QStringLiteral("welcome");

    // 18. Marking mode off.
    window_.setMenuChecked(gridtext::NoLessonMarkingMenuItem, false);
    steps_ << QStringLiteral("marking-off");

    // 19. Start-up options.
    const bool maximised = StartMaximised();
    if (!maximised)
        window_.setPlacement(WindowPlacement::Centred);
    const bool welcome = StartOnWelcomePage();
    if (!welcome)
        window_.showPage(gridtext::MasterGridPage);
    steps_ << QStringLiteral("options:%1,%2")
                  .arg(maximised ? QStringLiteral("maximised") : QStringLiteral("centred"),
                       welcome ? QStringLiteral("welcome") : QStringLiteral("grid"));

    // 20. Done.
    state_.session.gStartupFinished = true;
    steps_ << QStringLiteral("finished");
    return true;
}

} // namespace kelvor
