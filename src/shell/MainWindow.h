#pragma once

#include "document/DocumentHost.h"
#include "shell/MainWindowLayout.h"
#include "shell/MainWindowLinks.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QTabWidget;
class QToolBar;

namespace kelvor {

struct AppState;
class DesktopShell;
class HelpWindow;
class MasterGridListener;
class MasterGridView;
class Prompts;
class StatusParts;

// The one top-level window: menus, the toolbar 工具条1, the tab control 选择夹1 with the
// welcome page and the master grid 总课表表格, the status bar 状态条1 and the tray icon.
//
// Every menu item and toolbar entry exists from the start. An item runs the command bound
// to its path ("文件/新建", "设置/删除/科目设置信息"); an item without a command is disabled.
// Every command runs through runCommand(): while one runs, no other can start. The windows of
// other subsystems, the question before leaving the document and the step before a command
// come from the MainWindowLinks it is built with.
class MainWindow final : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    MainWindow(AppState &state, Prompts &prompts, DesktopShell &desktop, MainWindowLinks &links,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    AppState &state() const { return state_; }
    Prompts &prompts() const { return prompts_; }

    // Menus and items by path; top-level menus (hidden ones too) by name.
    QAction *menuItem(const QString &path) const;
    QMenu *menu(const QString &path) const;
    // Menu items in menu order (separators left out).
    QStringList menuItemPaths() const;
    QAction *toolbarEntry(int index) const;

    // Binds a command to a menu item and enables the item and the toolbar entries that run
    // it. Binding again replaces the command. A path the menu tree does not hold, or an empty
    // command, stops the program.
    void bindCommand(const QString &path, std::function<void()> command);
    bool hasCommand(const QString &path) const;

    // Runs a command unless another one is running (or a command said it is busy). False
    // when it was refused.
    bool runCommand(const std::function<void()> &command);
    bool isCommandRunning() const;

    // A toolbar entry was clicked (what the click runs inside runCommand).
    void onToolbarButton(int index);
    bool isToolbarPressed(int index) const;

    void showWelcomePage();
    void showMasterGridPage();
    QTabWidget *tabs() const { return tabs_; }
    // The grid 总课表表格.
    MasterGridView *masterGridView() const { return grid_; }

    // Status bar parts 0 to 5.
    QString statusText(int part) const;
    QList<int> statusPartWidths() const;
    // The first widths.size() parts get these widths; the parts after them none.
    void setStatusPartWidths(const QList<int> &widths);

    WindowPlacement placement() const { return placement_; }
    void setPlacement(WindowPlacement placement);

    // The welcome page's labels 透明标签1 and 透明标签2.
    void setWelcomeCaptions(const QString &title, const QString &credit);

    // The tray icon with its menu 托盘, when the desktop has a tray. False without one.
    bool installTrayIcon();
    bool hasTrayIcon() const;

    // The three ways out. Each ends the program unless a save it was asked for failed.
    void onFileExit();
    void onTrayExit();
    // True once the program has been ended.
    bool ended() const { return ended_; }

    void openAboutWindow();
    void openHelpFile();
    HelpWindow *helpWindow() const;

    // The balloon tip of the grid: set while zoomed, naming the current column's class.
    QString masterGridTip() const { return gridTip_; }

    // The pop-up menu that a toolbar entry showed last, and where.
    QMenu *lastPopupMenu() const { return lastPopup_; }
    QPoint lastPopupPosition() const { return lastPopupPosition_; }

    // DocumentHost
    void showSchoolSettingsWindow() override;
    void openTeacherSettings() override;
    void openSubjectSettings() override;
    void showSubjectSettingsModal() override;
    void openCourseAllocation() override;
    void openCourseAllocationModal() override;
    void showClassTimetableWindow() override;
    void showFixedLessonWindow() override;
    void setGridEnabled(bool on) override;
    void setToolbarEnabled(bool on) override;
    void setGridPointer(GridPointer pointer) override;
    void closeLessonFilter() override;
    QString windowCaption() const override;
    void setWindowCaption(const QString &text) override;
    int currentPage() const override;
    void showPage(int index) override;
    void showTimetableLocked(bool locked) override;
    void setStatusText(int part, const QString &text) override;
    void setMenuChecked(const QString &item, bool on) override;
    void setToolbarPressed(int button, bool on) override;
    void setBusy(bool on) override;
    int mainWindowHeight() const override;
    int gridHeight() const override;
    int gridWidth() const override;
    void showGridZoomed(bool zoomed) override;
    void endProgram() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildPages();
    void buildStatusBar();
    // Binds the commands built so far (MainWindowCommands.cpp).
    void bindBuiltCommands();
    void updateToolbarEnabled();
    void runMenuItem(const QString &path);
    // Runs the command bound to a path, when there is one.
    void runBound(const QString &path);
    // RequireDocument: true when a document is open.
    bool requireDocument();
    bool saveTimetable();
    void endNoLessonMarking();
    void popupToolbarMenu(const QString &name, int offsetX);
    // LayoutMainWindow (after a resize) and OnMainWindowMoved (after a move).
    void layoutMainWindow(bool moved);
    void onMasterGridMouseMove(const QPoint &globalPos);
    // Asks about unsaved changes; false when the user wanted a save that failed.
    bool saveBeforeLeaving();
    // The same question before another document is taken up, with Cancel; true to go on.
    bool saveBeforeSwitching();
    StatusParts *statusPartsWidget() const;
    // 应排节数 (part 1) follows every change of the master grid; the notice (part 5) the state.
    void followGrid();
    void followScheduleState();
    void leaveProgram();
    void removeTrayIcon();

    AppState &state_;
    Prompts &prompts_;
    DesktopShell &desktop_;
    MainWindowLinks &links_;

    QMap<QString, QAction *> items_;
    QMap<QString, QMenu *> menus_;
    QStringList itemOrder_;
    QMap<QString, std::function<void()>> commands_;
    QToolBar *toolbar_ = nullptr;
    QList<QAction *> toolbarActions_;

    QTabWidget *tabs_ = nullptr;
    QWidget *welcomePage_ = nullptr;
    QWidget *gridPage_ = nullptr;
    QWidget *canvas_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *creditLabel_ = nullptr;
    MasterGridView *grid_ = nullptr;

    QStatusBar *statusBar_ = nullptr;
    QList<QLabel *> statusParts_;
    std::unique_ptr<MasterGridListener> gridChanges_;

    QSystemTrayIcon *tray_ = nullptr;
    QString gridTip_;
    QPointer<HelpWindow> help_;
    // MainWindowLinks::beforeCommand, unless the path is one of the display commands.
    void runPrelude(const QString &path);
    QMenu *lastPopup_ = nullptr;
    QPoint lastPopupPosition_;

    WindowPlacement placement_ = WindowPlacement::Normal;
    bool inLayout_ = false;
    int commandDepth_ = 0;
    int busyCount_ = 0;
    bool leaving_ = false;
    bool ended_ = false;
};

} // namespace kelvor
