#pragma once

#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "shell/MainWindow.h"
#include "support/PdfPrinting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

namespace kelvor::test {

// The main window with the program's wiring, scripted prompts, a fixed clock, a clipboard in
// memory, a printer that declines and a desktop that opens nothing, in a program folder of its own.
class ProgramFixture : public HomeTest {
protected:
    AppState state;
    ScriptedPrompts prompts;
    MemoryClipboard clipboard;
    test::DecliningPrinting printing;
    FixedClock clock{QDateTime(QDate(2024, 9, 1), QTime(8, 0))};

    struct NoDesktop final : DesktopShell {
        bool openFile(const QString &) override { return false; }
        bool revealFile(const QString &) override { return false; }
    } desktop;

    ProgramWiring wiring{state, {prompts, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &window = wiring.window();
};

} // namespace kelvor::test
