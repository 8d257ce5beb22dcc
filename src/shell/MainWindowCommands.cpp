// The commands of the menus, bound to their items. A command whose window or logic is not
// part of the program yet has no line here, and its item stays disabled.
#include "shell/MainWindow.h"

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
    auto bind = [this](const char *path, std::function<void()> command) {
        bindCommand(QString::fromUtf8(path), std::move(command));
    };

    // 文件
    // A new or opened document ends marking mode in full, not only its flag.
    bind("文件/新建", [this] {
        if (mayLeaveDocument() && saveBeforeSwitching())
            NewDocument(state_, prompts_, *this);
        if (!state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
    });
    bind("文件/打开", [this] {
        if (mayLeaveDocument() && saveBeforeSwitching())
            OpenDocument(state_, prompts_, *this);
        if (!state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
    });
    bind("文件/保存", [this] { OnSaveTimetable(state_, prompts_, *this); });
    bind("文件/另存为", [this] { SaveDocumentAs(state_, prompts_, *this); });
    bind("文件/设置密码", [this] { SetOperationPassword(state_, prompts_, *this); });
    bind("文件/清除密码", [this] { ClearOperationPassword(state_, prompts_, *this); });
    bind("文件/锁定课表", [this] { ToggleTimetableLock(state_, prompts_, *this); });
    bind("文件/选择当前课表文件", [this] { RevealDocumentFile(state_, desktop_); });
    bind("文件/保存文件明文格式", [this] {
        if (requireDocument() != 0)
            SaveDocumentAsPlainText(state_.document.gDocumentPath, ProgramDocumentPassword(), prompts_);
    });
    bind("文件/保存为加密格式", [this] {
        if (requireDocument() != 0)
            SavePlainTextAsDocument(ProgramDocumentPassword(), prompts_);
    });
    bind("文件/退出", [this] { onFileExit(); });

    // 显示
    bind("显示/欢迎页", [this] { showWelcomePage(); });
    // Marking happens in DayColumnsLayout only: the menu item ends it as button 23 does.
    bind("显示/表头换向", [this] {
        if (state_.grid.gNoLessonMarkingMode)
            endNoLessonMarking();
        ToggleHeaderOrientation(state_, prompts_, *this);
    });
    bind("显示/总课表", [this] { showMasterGridPage(); });
    bind("显示/缩放总表以全部显示", [this] { ToggleMasterGridZoom(state_, *this); });

    // 帮助 and the tray
    bind("帮助/关于", [this] { openAboutWindow(); });
    bind("帮助/使用说明", [this] { openHelpFile(); });
    bind("托盘/关于软件", [this] { openAboutWindow(); });
    bind("托盘/退出程序", [this] { onTrayExit(); });
}

int MainWindow::requireDocument()
{
    return RequireDocument(state_, prompts_, *this);
}

bool MainWindow::saveTimetable()
{
    // A save that fails says so itself.
    return SaveTimetable(state_, prompts_, *this);
}

} // namespace kelvor
