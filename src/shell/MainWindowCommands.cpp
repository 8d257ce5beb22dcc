// The commands of the file, display and help menus and of the tray, bound to their items.
// Every other item is bound by the program's wiring (src/app/ProgramWiring.cpp).
#include "shell/MainWindow.h"
#include "shell/MenuPaths.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/PlainTextCommands.h"
#include "document/TimetableSave.h"
#include "timetable/MasterGridZoom.h"

namespace kelvor {

void MainWindow::bindBuiltCommands()
{
    auto bind = [this](const QString &path, std::function<void()> command) {
        bindCommand(path, std::move(command));
    };

    // 文件
    // A new or opened document ends marking mode in full, not only its flag.
    bind(menupath::FileNew, [this] {
        if (links_.mayLeaveDocument() && saveBeforeSwitching())
            NewDocument(state_, prompts_, *this);
        if (!state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
    });
    bind(menupath::FileOpen, [this] {
        if (links_.mayLeaveDocument() && saveBeforeSwitching())
            OpenDocument(state_, prompts_, *this);
        if (!state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
    });
    bind(menupath::FileSave, [this] { OnSaveTimetable(state_, prompts_, *this); });
    // The file goes on under another path, or is shown to be copied: the editors' work goes
    // into it first.
    bind(menupath::FileSaveAs, [this] {
        if (links_.settleEditors())
            SaveDocumentAs(state_, prompts_, *this);
    });
    bind(menupath::FileSetPassword, [this] { SetOperationPassword(state_, prompts_, *this); });
    bind(menupath::FileClearPassword, [this] { ClearOperationPassword(state_, prompts_, *this); });
    bind(menupath::FileLockTimetable, [this] { ToggleTimetableLock(state_, prompts_, *this); });
    bind(menupath::FileChooseDocument, [this] {
        if (links_.settleEditors())
            RevealDocumentFile(state_.document, desktop_);
    });
    bind(menupath::FileSavePlainText, [this] {
        if (requireDocument())
            SaveDocumentAsPlainText(state_.document.gDocumentPath, ProgramDocumentPassword(), prompts_);
    });
    bind(menupath::FileSaveEnciphered, [this] {
        if (requireDocument())
            SavePlainTextAsDocument(ProgramDocumentPassword(), prompts_);
    });
    bind(menupath::FileExit, [this] { onFileExit(); });

    // 显示
    bind(menupath::DisplayWelcomePage, [this] { showWelcomePage(); });
    // Marking happens in DayColumnsLayout only: the menu item ends it as button 23 does, after
    // the document check that the button runs too.
    bind(menupath::DisplayFlipHeader, [this] {
        if (!requireDocument())
            return;
        if (state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
        ToggleHeaderOrientation(state_, prompts_, *this);
    });
    bind(menupath::DisplayMasterGrid, [this] { showMasterGridPage(); });
    bind(menupath::DisplayZoom, [this] { ToggleMasterGridZoom(state_.grid, state_.document, *this); });

    // 帮助 and the tray
    bind(menupath::HelpAbout, [this] { openAboutWindow(); });
    bind(menupath::HelpManual, [this] { openHelpFile(); });
    bind(menupath::TrayAbout, [this] { openAboutWindow(); });
    bind(menupath::TrayExit, [this] { onTrayExit(); });
}

bool MainWindow::requireDocument()
{
    return RequireDocument(state_, prompts_, *this);
}

bool MainWindow::saveTimetable()
{
    // A save that fails says so itself.
    return SaveTimetable(state_, prompts_, *this);
}

} // namespace kelvor
