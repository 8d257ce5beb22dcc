#include "document/AppState.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"
#include "shell/MainWindow.h"
#include "shell/ShellIcons.h"
#include "shell/StartupSequence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kelvor::programTitle());
    QApplication::setWindowIcon(kelvor::ProgramIcon());
    // The tray icon keeps the program alive only until one of its ways out ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    // The state of the program: every list empty, nothing loaded.
    kelvor::AppState state;
    state.commandLineArguments = QApplication::arguments().mid(1);

    kelvor::QtPrompts prompts;
    kelvor::QtDesktopShell desktop;
    kelvor::SystemClock clock;

    // The interface styles are compiled into the program: nothing to load before the window.
    kelvor::MainWindow window(state, prompts, desktop);
    prompts.setParent(&window);

    kelvor::StartupSequence startup(window, state, prompts, clock);
    if (!startup.run())
        return 0;
    app.exec();
    return 0;
}
