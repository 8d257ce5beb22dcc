#pragma once

#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"
#include "support/DecliningPrompts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace kelvor::bench {

class NoDesktop final : public DesktopShell {
public:
    bool openFile(const QString &) override { return false; }
    bool revealFile(const QString &) override { return false; }
};

// Prints nothing.
class NoPrinting final : public Printing {
public:
    bool printPage(const PageDescription &, const QString &) override { return false; }
    bool printDocument(const QTextDocument &, const std::optional<DocumentPageSetup> &,
                       const QString &) override
    {
        return false;
    }
};

// The program's main window (1366 x 768, shown) with its wiring, holding the current
// document of the settings file, on the master grid page.
struct ProgramWindow {
    AppState state;
    test::DecliningPrompts prompts;
    NoDesktop desktop;
    SystemClock clock;
    MemoryClipboard clipboard;
    NoPrinting printing;
    ProgramWiring wiring{state, {prompts, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &window = wiring.window();

    ProgramWindow()
    {
        window.resize(1366, 768);
        window.show();
        wiring.bindCommands();
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, window);
        window.showMasterGridPage();
    }
};

// The main of a benchmark program with windows: an application on the offscreen platform
// (unless another is asked for), then every benchmark.
inline int RunWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvor::bench
