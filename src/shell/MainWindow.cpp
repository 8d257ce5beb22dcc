/*
 * Builds the main window from tables of menu items and toolbar entries and routes user actions to
 * commands. bindCommand() ties a function to a menu path; menu items, toolbar buttons, grid clicks
 * and the close box go through runCommand(), which refuses a second command while one is running.
 * Requests for the settings and timetable windows are passed to links_, and the status parts
 * follow the state in AppState. The content is laid out by hand on moves and resizes, and leaving_
 * marks that the questions on exit are settled.
 */
#include "shell/MainWindow.h"

#include "document/AppState.h"
#include "document/GridLayouts.h"
#include "document/LockState.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"
#include "shell/AboutWindow.h"
#include "shell/HelpWindow.h"
#include "shell/MenuPaths.h"
#include "shell/MenuTree.h"
#include "shell/ShellIcons.h"
#include "shell/ShellTexts.h"
#include "document/MasterGrid.h"
#include "timetable/MasterGridView.h"
#include "timetable/MasterGridZoom.h"
#include "timetable/NoLessonMarking.h"
#include "document/OpenSlots.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace kelvor {
namespace {

// The canvas 画板1 of the welcome page.
class WelcomeCanvas final : public QWidget {
public:
    explicit WelcomeCanvas(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(236, 244, 255));
        gradient.setColorAt(1, QColor(196, 218, 246));
        p.fillRect(rect(), gradient);
        // The icon may come smaller than asked for, so its own size places it 40 pixels from the
        // right and 30 from the bottom: on a canvas of 1000 by 600 a 256-pixel picture lands at
        // (704, 314).
        const QPixmap picture = ProgramIcon().pixmap(256, 256);
        // Set after the gradient is painted, so that only the picture is faint.
        p.setOpacity(0.12);
        p.drawPixmap(width() - picture.width() - 40, height() - picture.height() - 30, picture);
    }
};

} // namespace

// The parts of the status bar, side by side at the widths they were given. A text longer
// than its part ends in "…" and shows whole in the part's tool tip.
class StatusParts final : public QWidget {
public:
    explicit StatusParts(QWidget *parent) : QWidget(parent)
    {
        // The bar's width comes from outside: the ignored policy and a hint of width 0 keep long
        // texts from widening the window.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // labels, widths and texts share one index, so each part adds to all three.
        for (int i = 0; i < mainlayout::StatusParts; ++i) {
            auto *label = new QLabel(this);
            label->setObjectName(QStringLiteral("%1_%2").arg(shelltext::StatusBar).arg(i));
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->setIndent(3);
            labels << label;
            widths << 0;
            texts << QString();
        }
    }
    void setText(int part, const QString &text)
    {
        // `part` must be a valid index. The whole text is kept, so that a wider bar can show it
        // again.
        texts[part] = text;
        place();
    }
    void setWidths(const QList<int> &newWidths)
    {
        // A part with no planned width, or a negative one, gets 0: {120, -5} gives 120, 0, 0 and
        // so on.
        for (int i = 0; i < labels.size(); ++i)
            widths[i] = i < newWidths.size() ? std::max(0, newWidths[i]) : 0;
        place();
    }
    QSize sizeHint() const override { return {0, labels.first()->sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, labels.first()->minimumSizeHint().height()}; }

    QList<QLabel *> labels;
    QList<int> widths;
    QStringList texts; // whole texts; the labels may show them shortened

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // The parts are shown at their planned widths, widened to their texts where the bar
    // allows; a changed text can move every part.
    void place()
    {
        QList<int> needed;
        for (int i = 0; i < labels.size(); ++i)
            needed << neededWidth(i);
        const QList<int> shown = FitStatusParts(widths, needed);
        // No part reaches beyond the bar's right edge.
        int x = 0;
        for (int i = 0; i < labels.size(); ++i) {
            // What is left of the bar caps each part: in a bar of 100, widths of 60, 50 and 30
            // become 60, 40 and 0, and the last part is hidden.
            const int w = std::clamp(width() - x, 0, shown[i]);
            labels[i]->setGeometry(x, 0, w, height());
            labels[i]->setVisible(w > 0);
            x += w;
            // Comes after setGeometry(), since the shortening measures the label's new room.
            fit(i);
        }
    }
    // The width at which a part shows its whole text: the text, the indent and the frame.
    int neededWidth(int part) const
    {
        const QLabel *label = labels[part];
        if (texts[part].isEmpty())
            return 0;
        // Must cover at least what fit() takes off, or a text given its full width would still be
        // shortened. The last pixel is spare.
        const QMargins inside = label->contentsMargins();
        return label->fontMetrics().horizontalAdvance(texts[part]) + label->indent() + label->margin()
               + 2 * label->frameWidth() + inside.left() + inside.right() + 1;
    }
    void fit(int part)
    {
        QLabel *label = labels[part];
        // The room for text once frame, indent and margin are taken off; with none left the text
        // is set unshortened.
        const int room = label->contentsRect().width() - label->indent() - label->margin();
        const QString shown = room > 0 ? label->fontMetrics().elidedText(texts[part], Qt::ElideRight, room)
                                       : texts[part];
        label->setText(shown);
        label->setToolTip(shown == texts[part] ? QString() : texts[part]);
    }
};

namespace {

// Tells the main window about every change of the master grid.
class GridChanges final : public MasterGridListener {
public:
    explicit GridChanges(std::function<void()> changed) : changed_(std::move(changed)) {}
    // The counts are read once the new grid is in place, so nothing happens before a reset.
    void gridAboutToReset() override {}
    void gridReset() override { changed_(); }
    void cellsChanged(int, int, int, int) override { changed_(); }

private:
    std::function<void()> changed_;
};

} // namespace

MainWindow::MainWindow(AppState &state, Prompts &prompts, DesktopShell &desktop, MainWindowLinks &links,
                       QWidget *parent)
    : QMainWindow(parent), state_(state), prompts_(prompts), desktop_(desktop), links_(links)
{
    setObjectName(shelltext::WindowObjectName);
    setWindowTitle(programTitle() + QLatin1Char('-'));
    setWindowIcon(ProgramIcon());
    // The order matters: buildToolbar() takes the menu 检查 from menus_, and updateToolbarEnabled(),
    // which bindCommand() calls too, indexes toolbarActions_.
    buildMenus();
    buildToolbar();
    buildPages();
    buildStatusBar();
    bindBuiltCommands();
    updateToolbarEnabled();
    resize(mainlayout::DesignedSize);
    setMinimumSize(mainlayout::MinimumSize);
    gridChanges_ = std::make_unique<GridChanges>([this] { followGrid(); });
    // Registered when everything that followGrid() writes to exists; the direct call below then
    // fills the status parts for the grid as it stands.
    state_.grid.gMasterGrid.addListener(gridChanges_.get());
    followGrid();
}

MainWindow::~MainWindow()
{
    // The grid belongs to state_, not to the window: a listener left registered would be called
    // after its window is gone.
    state_.grid.gMasterGrid.removeListener(gridChanges_.get());
    // Override cursors are stacked in the application, so each one still set is taken back, or the
    // wait cursor would outlive the window.
    while (busyCount_ > 0)
        setBusy(false);
    removeTrayIcon();
}

// ---- Menus and toolbar ----

void MainWindow::buildMenus()
{
    // All top menus are made first, hidden ones too: the item loop looks up its first path piece
    // in menus_, and 检查 and 托盘 are fetched from there by name.
    for (const TopMenuSpec &top : TopMenus()) {
        auto *menu = new QMenu(top.name, this);
        menu->setObjectName(top.name);
        menus_.insert(top.name, menu);
        if (!top.hidden)
            menuBar()->addMenu(menu);
    }
    for (const MenuItemSpec &spec : MenuItems()) {
        const QStringList pieces = spec.path.split(QLatin1Char('/'));
        // Find or make the submenus along the path.
        QMenu *menu = menus_.value(pieces.first());
        QString menuPath = pieces.first();
        // Stops before the last piece, the item itself. For "A/B/C" it makes the submenu "A/B"
        // once and reuses it for later items below it; C becomes the action.
        for (int i = 1; i + 1 < pieces.size(); ++i) {
            menuPath += QLatin1Char('/') + pieces[i];
            if (!menus_.contains(menuPath)) {
                QMenu *sub = menu->addMenu(pieces[i]);
                sub->setObjectName(pieces[i]);
                menus_.insert(menuPath, sub);
            }
            menu = menus_.value(menuPath);
        }
        if (pieces.last() == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        auto *action = new QAction(pieces.last(), this);
        action->setObjectName(pieces.last());
        action->setCheckable(spec.checkable);
        action->setVisible(!spec.hidden);
        // Stays disabled until bindCommand() gives it something to run.
        action->setEnabled(false);
        menu->addAction(action);
        items_.insert(spec.path, action);
        itemOrder_ << spec.path;
        const QString path = spec.path;
        // Qt has already flipped a checkable action when triggered() arrives; setChecked() flips
        // it back and does not send triggered() again.
        connect(action, &QAction::triggered, this, [this, action, path](bool checked) {
            // The check mark shows a state that the command itself sets.
            if (action->isCheckable())
                action->setChecked(!checked);
            runMenuItem(path);
        });
    }
    items_.value(menupath::DisplayZoom)->setIcon(ZoomItemIcon(false));
}

void MainWindow::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(shelltext::Toolbar);
    toolbar_->setWindowTitle(shelltext::Toolbar);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(22, 22));
    // Otherwise a right click would bring up QMainWindow's own menu, from which the toolbar can be
    // hidden.
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    const QList<ToolbarEntrySpec> &entries = ToolbarEntries();
    // Separators go into toolbarActions_ as well, so that its indexes match those of
    // ToolbarEntries(); onToolbarButton(), setToolbarPressed() and updateToolbarEnabled() rely on
    // that.
    for (int index = 0; index < entries.size(); ++index) {
        const ToolbarEntrySpec &entry = entries[index];
        QAction *action = nullptr;
        if (entry.kind == ToolbarKind::Separator) {
            action = toolbar_->addSeparator();
            action->setVisible(!entry.hidden);
        } else {
            action = toolbar_->addAction(ToolbarIcon(index, entry.caption), entry.caption);
            action->setToolTip(entry.tip);
            action->setCheckable(IsPressableToolbarEntry(index));
            connect(action, &QAction::triggered, this, [this, action, index](bool checked) {
                // A pressed button shows a state that its command sets.
                if (action->isCheckable())
                    action->setChecked(!checked);
                runCommand([this, index] { onToolbarButton(index); });
            });
        }
        action->setObjectName(QStringLiteral("%1_%2").arg(shelltext::Toolbar).arg(index));
        toolbarActions_ << action;
    }
    // The drop-down arrow of entry 14 pops up the menu 检查.
    if (auto *check = qobject_cast<QToolButton *>(toolbar_->widgetForAction(toolbarActions_.value(14)))) {
        check->setMenu(menus_.value(QStringLiteral("检查")));
        // The main part of the button still triggers its action; only the arrow opens the menu
        // directly.
        check->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

QAction *MainWindow::menuItem(const QString &path) const
{
    // Null for an unknown path; the keys are whole paths as spelled in MenuItems().
    return items_.value(path);
}

QMenu *MainWindow::menu(const QString &path) const
{
    return menus_.value(path);
}

QStringList MainWindow::menuItemPaths() const
{
    return itemOrder_;
}

QAction *MainWindow::toolbarEntry(int index) const
{
    // Null for an index outside the toolbar; a separator has an action too.
    return toolbarActions_.value(index);
}

void MainWindow::bindCommand(const QString &path, std::function<void()> command)
{
    QAction *action = items_.value(path);
    // Every bound path is one of the menu tree's, and every bound command does something: a
    // command bound to nothing, or an item enabled for no command, is a fault of the program,
    // never a silent no-op.
    if (!action)
        qFatal("bindCommand: the menu tree has no item %s", qUtf8Printable(path));
    if (!command)
        qFatal("bindCommand: an empty command for the item %s", qUtf8Printable(path));
    // Binding a path again replaces its earlier command.
    commands_.insert(path, std::move(command));
    action->setEnabled(true);
    // Toolbar entries run the same commands by path, so a button may become usable now.
    updateToolbarEnabled();
}

bool MainWindow::hasCommand(const QString &path) const
{
    return commands_.contains(path);
}

void MainWindow::updateToolbarEnabled()
{
    // A menu button is usable once one entry of its menu is enabled; an item gets that from
    // bindCommand().
    auto anyBound = [this](const QString &menuName) {
        const QMenu *popup = menus_.value(menuName);
        for (const QAction *action : popup->actions())
            if (!action->isSeparator() && action->isEnabled())
                return true;
        return false;
    };
    const QList<ToolbarEntrySpec> &entries = ToolbarEntries();
    for (int index = 0; index < entries.size(); ++index) {
        const ToolbarEntrySpec &entry = entries[index];
        bool enabled = true;
        switch (entry.kind) {
        case ToolbarKind::Command:
        case ToolbarKind::CommandAfterDocument:
        case ToolbarKind::Zoom:
            enabled = hasCommand(entry.command);
            break;
        case ToolbarKind::CheckMenu:
            enabled = anyBound(QStringLiteral("检查"));
            break;
        case ToolbarKind::AttendanceMenu:
            enabled = anyBound(QStringLiteral("考勤"));
            break;
        // These need no bound command: onToolbarButton() ignores separators and merely switches
        // tabs for the page buttons.
        case ToolbarKind::Separator:
        case ToolbarKind::GridPage:
        case ToolbarKind::WelcomePage:
            break;
        }
        toolbarActions_[index]->setEnabled(enabled);
    }
}

// ---- Running commands ----

bool MainWindow::isCommandRunning() const
{
    // Two signs of work count: a command inside runCommand(), and work announced by setBusy(),
    // which need not come from a command.
    return commandDepth_ > 0 || busyCount_ > 0;
}

// Runs one command at a time. A command may open a modal window or process events, and whatever
// the user starts meanwhile is refused with a beep, not queued. The answer tells whether the
// command ran, not whether it succeeded.
bool MainWindow::runCommand(const std::function<void()> &command)
{
    if (isCommandRunning()) {
        QApplication::beep();
        return false;
    }
    // The destructor lowers the count on every way out, an exception included; a count left at 1
    // would refuse all later commands.
    struct Depth {
        int &depth;
        explicit Depth(int &d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } running(commandDepth_);
    command();
    return true;
}

// Both steps sit inside one runCommand(), so a refused item does not run the prelude either.
void MainWindow::runMenuItem(const QString &path)
{
    runCommand([this, path] {
        runPrelude(path);
        runBound(path);
    });
}

// Calls links_.beforeCommand() ahead of a command. The display items, the tray's About and
// everything under 帮助/ go without it and leave a step in progress as it is.
void MainWindow::runPrelude(const QString &path)
{
    static const QStringList display{menupath::DisplayZoom, menupath::DisplayWelcomePage,
                                     menupath::DisplayMasterGrid, menupath::TrayAbout};
    if (!display.contains(path) && !path.startsWith(QStringLiteral("帮助/")))
        links_.beforeCommand();
}

void MainWindow::runBound(const QString &path)
{
    const auto found = commands_.constFind(path);
    if (found != commands_.constEnd())
        (*found)();
}

// Carries out a toolbar button by its kind; the toolbar calls it inside runCommand(). Kinds that
// need a document stop at requireDocument(), before their command or menu but after the prelude.
void MainWindow::onToolbarButton(int index)
{
    const QList<ToolbarEntrySpec> &entries = ToolbarEntries();
    if (index < 0 || index >= entries.size() || entries[index].kind == ToolbarKind::Separator)
        return;
    const ToolbarEntrySpec &entry = entries[index];
    if (entry.kind != ToolbarKind::GridPage && entry.kind != ToolbarKind::WelcomePage)
        runPrelude(entry.command);
    // Released before the command runs, so that a command that turns the marking on can press it
    // again.
    setToolbarPressed(gridtext::NoLessonMarkingToolbarButton, false);
    switch (entry.kind) {
    case ToolbarKind::Command:
        runBound(entry.command);
        break;
    case ToolbarKind::CommandAfterDocument:
        if (!requireDocument())
            return;
        runBound(entry.command);
        break;
    case ToolbarKind::CheckMenu:
        if (!requireDocument())
            return;
        if (currentPage() != gridtext::MasterGridPage)
            showPage(gridtext::MasterGridPage);
        popupToolbarMenu(QStringLiteral("检查"), CheckMenuOffsetX);
        break;
    case ToolbarKind::GridPage:
        if (currentPage() != gridtext::MasterGridPage)
            showPage(gridtext::MasterGridPage);
        break;
    case ToolbarKind::AttendanceMenu:
        popupToolbarMenu(QStringLiteral("考勤"), AttendanceMenuOffsetX);
        break;
    case ToolbarKind::WelcomePage:
        showPage(gridtext::WelcomePage);
        break;
    case ToolbarKind::Zoom:
        runBound(entry.command);
        // Read back from the grid rather than flipped, so the button is right even when the
        // command changed nothing.
        setToolbarPressed(zoomtext::ToolbarButton, IsMasterGridZoomed(state_.grid));
        break;
    case ToolbarKind::Separator:
        return;
    }
    // Any other button that gets this far ends a running marking mode; the marking button leaves
    // the mode as its own command set it.
    if (index != gridtext::NoLessonMarkingToolbarButton && state_.grid.gNoLessonMarkingMode)
        endNoLessonMarking();
}

bool MainWindow::isToolbarPressed(int index) const
{
    const QAction *action = toolbarActions_.value(index);
    return action && action->isChecked();
}

void MainWindow::endNoLessonMarking()
{
    EndNoLessonMarking(state_.grid, *this);
}

void MainWindow::popupToolbarMenu(const QString &name, int offsetX)
{
    QMenu *popup = menus_.value(name);
    // The offsets count from the corner of the window frame, title bar included: a frame at (100,
    // 50) and an offsetX of 30 put the menu at x = 130.
    lastPopupPosition_ = frameGeometry().topLeft() + QPoint(offsetX, ToolbarMenuOffsetY);
    lastPopup_ = popup;
    // popup() returns at once, so the button's command is over when an item is picked. With exec()
    // it would still be running, and runCommand() would refuse the item.
    popup->popup(lastPopupPosition_);
}

// ---- Pages, status bar, placement ----

void MainWindow::buildPages()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    // Lies in the central widget without a layout; layoutMainWindow() sets its geometry.
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(shelltext::Tabs);

    welcomePage_ = new QWidget;
    canvas_ = new WelcomeCanvas(welcomePage_);
    canvas_->setObjectName(shelltext::Canvas);
    // Same place as the grid, and layoutMainWindow() gives it the grid's size, so both pages fill
    // the same area.
    canvas_->move(mainlayout::GridPosition);
    titleLabel_ = new QLabel(canvas_);
    titleLabel_->setObjectName(shelltext::TitleLabel);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setAttribute(Qt::WA_TranslucentBackground);
    QFont titleFont = titleLabel_->font();
    titleFont.setPixelSize(54);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);
    titleLabel_->setStyleSheet(QStringLiteral("color: #1c4f96;"));
    titleLabel_->setGeometry(QRect(mainlayout::TitleLabelPosition, mainlayout::TitleLabelSize));
    creditLabel_ = new QLabel(canvas_);
    creditLabel_->setObjectName(shelltext::CreditLabel);
    creditLabel_->setAlignment(Qt::AlignCenter);
    creditLabel_->setWordWrap(true);
    creditLabel_->setAttribute(Qt::WA_TranslucentBackground);
    creditLabel_->setStyleSheet(QStringLiteral("color: #33506e;"));
    creditLabel_->resize(mainlayout::CreditLabelSize);
    // The order of the addTab() calls sets the page numbers: currentPage() and showPage() use the
    // tab index as it is, so it must agree with gridtext::WelcomePage and
    // gridtext::MasterGridPage.
    tabs_->addTab(welcomePage_, shelltext::WelcomePageTitle);

    gridPage_ = new QWidget;
    grid_ = new MasterGridView(state_.grid.gMasterGrid, gridPage_);
    grid_->setObjectName(shelltext::MasterGridName);
    // The day row, the class row (the period row when flipped) and the label column stay in
    // place while the body scrolls.
    grid_->setFrozen(2, 1);
    grid_->move(mainlayout::GridPosition);
    grid_->setMouseTracking(true);
    // Mouse and tool-tip events over the cells go to the viewport, not to the view, so tracking
    // and the event filter are set there. Without tracking, moves would arrive only while a button
    // is held.
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &MasterGridView::cellClicked, this, [this](int row, int column) {
        runCommand([this, row, column] { links_.gridClicked(row, column); });
    });
    // The zoom narrows columns to 20 pixels and rows below the headers' usual minimum.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    tabs_->addTab(gridPage_, shelltext::GridPageTitle);
}

void MainWindow::buildStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(shelltext::StatusBar);
    statusBar_->setSizeGripEnabled(false);
    statusBar_->setMinimumHeight(mainlayout::StatusBarHeight);
    auto *parts = new StatusParts(statusBar_);
    statusBar_->addWidget(parts, 1);
    statusParts_ = parts->labels;
    setStatusBar(statusBar_);
    // Requires at least six parts, as setText() takes the index unchecked.
    parts->setText(5, shelltext::StatusNotice);
}

QString MainWindow::statusText(int part) const
{
    // The whole text, not the shortened one on the label; empty for an unknown part.
    return statusPartsWidget()->texts.value(part);
}

StatusParts *MainWindow::statusPartsWidget() const
{
    // The cast holds because the labels are made as direct children of StatusParts; they must not
    // be given another parent.
    return static_cast<StatusParts *>(statusParts_.first()->parentWidget());
}

void MainWindow::followGrid()
{
    // The flipped layout shows the same lessons, so the count stays as it was.
    if (!state_.grid.gHeaderFlipped) {
        const int open = CountOpenSlots(state_.grid.gMasterGrid);
        setStatusText(1, open > 0 ? OpenSlotCountText(open) : QString());
    }
    followScheduleState();
}

void MainWindow::followScheduleState()
{
    // An empty schedule does not count as complete: 0 placed and 0 unplaced keep the notice, 30
    // and 0 clear it, 30 and 2 bring it back.
    const bool complete = state_.scheduler.gPlacedLessonCount > 0 && state_.scheduler.gUnplacedLessonCount == 0;
    statusPartsWidget()->setText(5, complete ? QString() : shelltext::StatusNotice);
}

QList<int> MainWindow::statusPartWidths() const
{
    return statusPartsWidget()->widths;
}

void MainWindow::setStatusPartWidths(const QList<int> &widths)
{
    statusPartsWidget()->setWidths(widths);
}

void MainWindow::showWelcomePage()
{
    showPage(gridtext::WelcomePage);
}

void MainWindow::showMasterGridPage()
{
    showPage(gridtext::MasterGridPage);
}

void MainWindow::setWelcomeCaptions(const QString &title, const QString &credit)
{
    titleLabel_->setText(title);
    creditLabel_->setText(credit);
}

// Puts the window into one of four placements. placement_ is stored first, because the show and
// resize calls can send events whose handlers, changeEvent() and layoutMainWindow(), read it. The
// last call lays out the content even when the size has not changed.
void MainWindow::setPlacement(WindowPlacement placement)
{
    placement_ = placement;
    switch (placement) {
    case WindowPlacement::Maximised:
        setMinimumSize(mainlayout::MinimumSize);
        // Without a window manager nobody else would make the window fill the screen.
        if (const QScreen *screen = this->screen(); screen && !isMaximized())
            setGeometry(screen->availableGeometry());
        showMaximized();
        break;
    case WindowPlacement::Minimised:
        showMinimized();
        break;
    case WindowPlacement::Centred: {
        // The centred size is below the minimum of the other placements.
        setMinimumSize(0, 0);
        showNormal();
        resize(mainlayout::CentredSize);
        if (const QScreen *screen = this->screen()) {
            // Centres the frame, not just the content: a frame of 800 by 600 on a free area of
            // 1600 by 1000 at the origin moves to (400, 200).
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        break;
    }
    case WindowPlacement::Normal:
        setMinimumSize(mainlayout::MinimumSize);
        showNormal();
        break;
    }
    layoutMainWindow(false);
}

// Lays out the content by hand; `moved` tells a move from a resize. The resize() below can send a
// resize event that leads back here, and inLayout_ ends that inner call at once.
void MainWindow::layoutMainWindow(bool moved)
{
    if (inLayout_)
        return;
    inLayout_ = true;
    if (placement_ == WindowPlacement::Centred || placement_ == WindowPlacement::Normal) {
        const QSize wanted = EnforcedWindowSize(size(), placement_, moved);
        if (wanted != size())
            resize(wanted);
    }
    const MainWindowGeometry g = ComputeMainWindowGeometry(size(), moved);
    // A computed size below 0 is raised to 0: (-20, 150) becomes (0, 150).
    grid_->resize(g.grid.expandedTo(QSize(0, 0)));
    canvas_->resize(grid_->size());
    tabs_->setGeometry(mainlayout::TabsPosition.x(), mainlayout::TabsPosition.y(),
                       std::max(0, g.tabsWidth), height());
    titleLabel_->move(g.titleLabel);
    creditLabel_->move(g.creditLabel);
    // The widths depend on the window's width alone, which a move does not change.
    if (!moved)
        setStatusPartWidths(StatusPartWidths(width()));
    inLayout_ = false;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutMainWindow(false);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    layoutMainWindow(true);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Minimised is tested first, because a minimised window can keep its maximised flag. Centred
    // survives the return to a normal state, as when setPlacement() calls showNormal() on a
    // maximised window.
    if (windowState() & Qt::WindowMinimized)
        placement_ = WindowPlacement::Minimised;
    else if (windowState() & Qt::WindowMaximized)
        placement_ = WindowPlacement::Maximised;
    else if (placement_ != WindowPlacement::Centred)
        placement_ = WindowPlacement::Normal;
}

// Watches the grid's viewport. Mouse moves refresh the tip and still reach the view, while a right
// press and a tool-tip event answered with gridTip_ are used up here.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            onMasterGridMouseMove(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // The right click's handler decides whether the current cell moves.
            const QModelIndex index = grid_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A right click beside the cells runs nothing, yet is used up as well.
            if (index.isValid())
                runCommand([this, index] { links_.gridRightClicked(index.row(), index.column()); });
            return true;
        } else if (event->type() == QEvent::ToolTip && !gridTip_.isEmpty()) {
            // The balloon tip of the grid stands in for the cells' own tips while it has text.
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), gridTip_, grid_->viewport());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onMasterGridMouseMove(const QPoint &globalPos)
{
    // The tip names the class of the current cell's column, not of the cell under the mouse.
    gridTip_.clear();
    // While it is empty, eventFilter() leaves tool-tip events to the cells. A visible balloon
    // follows the mouse; opening one is left to the tool-tip event.
    gridTip_ = ZoomedColumnTip(state_.grid);
    if (gridTip_.isEmpty())
        QToolTip::hideText();
    else if (QToolTip::isVisible())
        QToolTip::showText(globalPos, gridTip_, grid_->viewport());
}

// ---- Tray icon and the ways out ----

bool MainWindow::installTrayIcon()
{
    // A second call keeps the existing icon. False means that the desktop offers no tray.
    if (tray_)
        return true;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    tray_ = new QSystemTrayIcon(TrayIcon(), this);
    tray_->setToolTip(programTitle());
    // A right click pops up the menu 托盘.
    tray_->setContextMenu(menus_.value(QStringLiteral("托盘")));
    tray_->show();
    return true;
}

bool MainWindow::hasTrayIcon() const
{
    return tray_ != nullptr;
}

void MainWindow::removeTrayIcon()
{
    if (!tray_)
        return;
    tray_->hide();
    // The menu belongs to the window and outlives the icon.
    tray_->setContextMenu(nullptr);
    delete tray_;
    // Back to null, as a way out and then the destructor may both call this.
    tray_ = nullptr;
}

bool MainWindow::saveBeforeLeaving()
{
    // True means that the program may end. links_ can refuse first; the question comes only for a
    // changed document that has a path. "No" leaves without saving, and after "Yes" a save that
    // answers false keeps the program open.
    if (!links_.mayLeaveDocument())
        return false;
    if (!state_.document.gDocumentModified || state_.document.gDocumentPath.isEmpty())
        return true;
    if (!prompts_.ask(shelltext::SaveOnExitQuestion, MessageIcon::Information, shelltext::ExitTitle))
        return true;
    return saveTimetable();
}

// Like saveBeforeLeaving(), but with a third answer, Cancel, that stays with the current document,
// and without asking links_. A save that answers false stops the switch too.
bool MainWindow::saveBeforeSwitching()
{
    if (!state_.document.gDocumentModified || state_.document.gDocumentPath.isEmpty())
        return true;
    switch (prompts_.askOrCancel(shelltext::SaveOnExitQuestion, MessageIcon::Information)) {
    case Answer::Yes:
        return saveTimetable();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

// Ends the program once the questions are settled. leaving_ must be set before close(), or
// closeEvent() would ask again; exit() stops the event loop even if other windows are still open.
void MainWindow::leaveProgram()
{
    leaving_ = true;
    ended_ = true;
    removeTrayIcon();
    close();
    QCoreApplication::exit(0);
}

void MainWindow::onFileExit()
{
    if (saveBeforeLeaving())
        leaveProgram();
}

void MainWindow::onTrayExit()
{
    if (!prompts_.ask(shelltext::ConfirmExitQuestion, MessageIcon::Information, shelltext::ExitTitle))
        return;
    if (saveBeforeLeaving())
        leaveProgram();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The decision has been made already, for example in leaveProgram(), so nothing is asked
    // again.
    if (leaving_) {
        event->accept();
        return;
    }
    // A running command finishes first: closing now could cut a save in half.
    bool leave = false;
    // The window stays when runCommand() refuses or when `leave` comes back false. Asking inside
    // runCommand() also keeps other commands out while the question is open.
    if (!runCommand([this, &leave] {
            links_.beforeCommand();
            leave = saveBeforeLeaving();
        })
        || !leave) {
        event->ignore();
        return;
    }
    // The steps of leaveProgram() without its close(), which would start a second close inside
    // this one.
    leaving_ = true;
    ended_ = true;
    removeTrayIcon();
    event->accept();
    QCoreApplication::exit(0);
}

// Ends the program without a question. The window is hidden, not closed, so closeEvent() is not
// involved.
void MainWindow::endProgram()
{
    leaving_ = true;
    ended_ = true;
    removeTrayIcon();
    hide();
    QCoreApplication::exit(0);
}

// ---- About and help ----

void MainWindow::openAboutWindow()
{
    AboutWindow about(this);
    about.exec();
}

void MainWindow::openHelpFile()
{
    // Made at first use and then kept: closing the dialog only hides it. The next call shows it
    // again and raises it in case it lies behind others.
    if (!help_)
        help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

HelpWindow *MainWindow::helpWindow() const
{
    return help_;
}

// ---- DocumentHost ----

void MainWindow::showSchoolSettingsWindow()
{
    // This and the next seven methods only name the window wanted; links_ does the opening, so
    // this class need not know those windows' types.
    links_.open(MainWindowLinks::Window::SchoolSettingsWindow);
}

void MainWindow::openTeacherSettings()
{
    links_.open(MainWindowLinks::Window::TeacherSettings);
}

void MainWindow::openSubjectSettings()
{
    links_.open(MainWindowLinks::Window::SubjectSettings);
}

void MainWindow::showSubjectSettingsModal()
{
    links_.open(MainWindowLinks::Window::SubjectSettingsModalWindow);
}

void MainWindow::openCourseAllocation()
{
    links_.open(MainWindowLinks::Window::CourseAllocation);
}

void MainWindow::openCourseAllocationModal()
{
    links_.open(MainWindowLinks::Window::CourseAllocationModal);
}

void MainWindow::showClassTimetableWindow()
{
    links_.open(MainWindowLinks::Window::ClassTimetableWindow);
}

void MainWindow::showFixedLessonWindow()
{
    links_.open(MainWindowLinks::Window::FixedLessonsWindow);
}

void MainWindow::setGridEnabled(bool on)
{
    grid_->setEnabled(on);
}

void MainWindow::setToolbarEnabled(bool on)
{
    toolbar_->setEnabled(on);
}

void MainWindow::closeLessonFilter()
{
    // The step before a command is what gives the grid back: the wiring keeps the window 过滤课程.
    links_.beforeCommand();
}

void MainWindow::setGridPointer(GridPointer pointer)
{
    switch (pointer) {
    case GridPointer::Normal:
        grid_->viewport()->unsetCursor();
        break;
    case GridPointer::NoLessonMarking:
        grid_->viewport()->setCursor(Qt::ForbiddenCursor);
        break;
    case GridPointer::FixedLessonPlacement:
        grid_->viewport()->setCursor(Qt::PointingHandCursor);
        break;
    }
}

QString MainWindow::windowCaption() const
{
    return windowTitle();
}

void MainWindow::setWindowCaption(const QString &text)
{
    setWindowTitle(text);
}

int MainWindow::currentPage() const
{
    return tabs_->currentIndex();
}

void MainWindow::showPage(int index)
{
    tabs_->setCurrentIndex(index);
}

void MainWindow::showTimetableLocked(bool locked)
{
    // Only the caption changes. The path in items_ and the object name stay, so lookups and
    // setMenuChecked() still find the item.
    items_.value(menupath::FileLockTimetable)->setText(lockstate::LockItemCaption(locked));
}

void MainWindow::setStatusText(int part, const QString &text)
{
    // StatusParts::setText() expects a valid index, so others are dropped here.
    if (part >= 0 && part < statusParts_.size())
        statusPartsWidget()->setText(part, text);
    // The counts of part 2 come with every change of the schedule.
    if (part == 2)
        followScheduleState();
}

void MainWindow::setMenuChecked(const QString &item, bool on)
{
    // `item` is the last piece of a path, and items of that name in different menus are all
    // marked. setChecked() does not send triggered(), so no command runs.
    for (QAction *action : std::as_const(items_))
        if (action->objectName() == item)
            action->setChecked(on);
}

void MainWindow::setToolbarPressed(int button, bool on)
{
    if (QAction *action = toolbarActions_.value(button); action && action->isCheckable())
        action->setChecked(on);
}

void MainWindow::setBusy(bool on)
{
    // Calls nest: after on, on, off the count is 1, the wait cursor stays and runCommand() still
    // refuses. An off without its on changes nothing, so no cursor set elsewhere is taken away.
    if (on) {
        ++busyCount_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyCount_ > 0) {
        --busyCount_;
        QApplication::restoreOverrideCursor();
    }
}

int MainWindow::mainWindowHeight() const
{
    return height();
}

int MainWindow::gridHeight() const
{
    return grid_->height();
}

int MainWindow::gridWidth() const
{
    return grid_->width();
}

void MainWindow::showGridZoomed(bool zoomed)
{
    QAction *item = items_.value(menupath::DisplayZoom);
    item->setText(zoomtext::ZoomItemCaption(zoomed));
    item->setIcon(ZoomItemIcon(zoomed));
}

} // namespace kelvor
