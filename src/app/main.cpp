#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "platform/FileAssociation.h"
#include "platform/Prompts.h"
#include "platform/QtPrinting.h"
#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"
#include "shell/MainWindow.h"
#include "shell/ShellIcons.h"
#include "shell/Skin.h"
#include "shell/StartupSequence.h"
#include "shell/WindowPlacer.h"

#include <QApplication>
#include <QLocale>

namespace {

// The start-up's steps that reach the system and the document: the file association, the
// interface style and the document of the command line or the last one.
class ProgramStartup final : public kelvor::StartupServices {
public:
    ProgramStartup(kelvor::AppState &state, kelvor::Prompts &prompts, kelvor::MainWindow &window,
                   kelvor::SkinModule *skin)
        : state_(state), prompts_(prompts), window_(window), skin_(skin)
    {
    }

    bool registerFileAssociation(const QString &program, const QString &extension, const QString &icon) override
    {
        return kelvor::RegisterFileAssociation(program, extension, icon);
    }
    void applySkin() override { kelvor::ApplySkin(skin_); }
    void loadDocument() override { kelvor::LoadDocument(state_, prompts_, window_, /*atStartup=*/true); }

private:
    kelvor::AppState &state_;
    kelvor::Prompts &prompts_;
    kelvor::MainWindow &window_;
    kelvor::SkinModule *skin_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kelvor::programTitle());
    QApplication::setWindowIcon(kelvor::ProgramIcon());
    // Qt's standard buttons and dialogs in Chinese, before the first window; dates, numbers
    // and sizes that Qt writes for the program follow the Chinese conventions.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    kelvor::InstallQtChineseTranslation(app);
    // The program ends through its ways out (window, 文件/退出, tray), each of which asks
    // about unsaved changes first.
    QApplication::setQuitOnLastWindowClosed(false);

    // The state of the program: every list empty, nothing loaded.
    kelvor::AppState state;
    state.session.gCommandLineArguments = QApplication::arguments().mid(1);

    // The interface styles, ready before the first window.
    const std::unique_ptr<kelvor::SkinModule> skin = kelvor::InitSkinModule(app);

    kelvor::QtPrompts prompts;
    kelvor::QtDesktopShell desktop;
    kelvor::SystemClock clock;
    kelvor::QtClipboard clipboard;
    kelvor::QtPrinting printing(prompts);
    // The main window, built by the wiring that links it to the other subsystems' windows.
    kelvor::ProgramWiring wiring(state, {prompts, desktop, clock, clipboard, printing, skin.get()});
    kelvor::MainWindow &window = wiring.window();
    prompts.setParent(&window);
    printing.setParent(&window);
    // Windows without a place of their own open over the main window, inside the screen.
    kelvor::WindowPlacer placer(window);
    app.installEventFilter(&placer);
    wiring.bindCommands();

    ProgramStartup startupServices(state, prompts, window, skin.get());
    kelvor::StartupSequence startup(window, state, prompts, clock, startupServices);
    if (!startup.run())
        return 0;
    app.exec();
    return 0;
}
