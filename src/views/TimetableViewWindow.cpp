/*
 * Builds the window for one class's or teacher's week and turns its clicks, keys and buttons into
 * commands on the shared state. User actions go through run(), which hands them to the gates;
 * apply() then brings the master grid to day columns, runs the command and ends in refresh(),
 * which rewrites the captions, chooser, name and counts from the state. The context holds
 * references, so the state must outlive the window. Changes of the master grid made elsewhere
 * reach the swap-log lists through a listener. Closing ends the selection and resets the master
 * grid's colours.
 */
#include "views/TimetableViewWindow.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "timetable/MasterGridView.h"
#include "timetable/swap/GridClickHost.h"
#include "views/PlacementStatistics.h"
#include "views/PlacementStatisticsWindow.h"
#include "views/SwapLogLists.h"
#include "views/TimetableView.h"
#include "views/TimetableViewPrint.h"
#include "views/ViewPlacement.h"
#include "views/ViewTexts.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace kelvor {
namespace {

const QString WindowName = QStringLiteral("TimetableViewWindow");
constexpr int WindowWidth = 961;
constexpr int ChooserWidth = 80;
constexpr int ChooserEdgeRoom = 8;

} // namespace

// Every change of the master grid may come with a change of the SwapLog (a hand move, a
// document loaded): the lists follow.
class TimetableViewWindow::MasterGridWatch final : public MasterGridListener {
public:
    // Listens from construction to destruction, so the master grid has to outlive this object.
    MasterGridWatch(TimetableViewWindow &window, MasterGrid &grid) : window_(window), grid_(grid)
    {
        grid_.addListener(this);
    }
    ~MasterGridWatch() override { grid_.removeListener(this); }
    void gridAboutToReset() override {}
    void gridReset() override { window_.showSwapLog(); }
    void cellsChanged(int, int, int, int) override { window_.showSwapLog(); }

private:
    TimetableViewWindow &window_;
    MasterGrid &grid_;
};

const QList<ViewControlPlace> &TimetableViewPlaces()
{
    // The constructor pairs these entries with its controls by position, not by name. A control
    // added, removed or moved here needs the same change in the constructor's list, or the later
    // controls get the wrong names and places.
    static const QList<ViewControlPlace> places = {
        {"标签9", {24, 10, 112, 24}},     {"标签7", {143, 10, 56, 24}},    {"班级个人表格", {23, 38, 832, 553}},
        {"上一班", {864, 37, 80, 24}},     {"下一班", {864, 67, 80, 24}},   {"组合框1", {864, 97, 80, 20}},
        {"班级_打印", {864, 123, 80, 24}}, {"按钮1", {864, 153, 80, 24}},   {"标签3", {865, 200, 72, 16}},
        {"列表框1", {864, 219, 80, 106}},  {"标签5", {864, 326, 80, 16}},   {"标签4", {865, 354, 72, 16}},
        {"列表框2", {864, 372, 80, 98}},   {"标签6", {864, 470, 80, 16}},   {"按钮2", {864, 498, 80, 24}},
        {"标签1", {866, 533, 80, 24}},     {"编辑框1", {864, 566, 80, 24}}, {"标签2", {865, 567, 80, 24}},
    };
    return places;
}

TimetableViewWindow::TimetableViewWindow(TimetableViewContext context, const QString &fontFamily, int fontSize,
                                         QWidget *parent)
    : QWidget(parent, Qt::Window), context_(std::move(context))
{
    setObjectName(WindowName);
    // Closing also deletes the window, so a pointer to it kept elsewhere must be dropped when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(WindowWidth, 638);
    move(50, 50);
    const TimetableViewContext &c = context_;
    // The view state is set up before the controls: the grid widget below is bound to gViewGrid,
    // and the refresh() at the end reads the same state.
    InitTimetableView(c.view, c.grid, c.structure, c.scheduler,
                      DocumentSnapshot(c.document.gDocumentPath, ProgramDocumentPassword()), fontFamily, fontSize);

    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        return l;
    };
    auto button = [this](const QString &text) { return new QPushButton(text, this); };
    title_ = label(QString());
    title_->setAttribute(Qt::WA_TranslucentBackground);
    QLabel *heading = label(QStringLiteral("课程表"));
    grid_ = new MasterGridView(c.view.gViewGrid, this);
    grid_->setObjectName(QStringLiteral("班级个人表格"));
    // The day row and the period column stay in place while the week scrolls.
    grid_->setFrozen(1, 1);
    previous_ = button(viewtext::PreviousClass);
    next_ = button(viewtext::NextClass);
    chooser_ = new QComboBox(this);
    print_ = button(QStringLiteral("打印"));
    side_ = button(viewtext::Statistics);
    QLabel *classHeading = label(QStringLiteral("班级调课记录"));
    changedClasses_ = new QListWidget(this);
    classCount_ = label(QStringLiteral("共 0 班"));
    QLabel *teacherHeading = label(QStringLiteral("调课记录:"));
    changedTeachers_ = new QListWidget(this);
    teacherCount_ = label(QStringLiteral("共 0 人"));
    deleteLog_ = button(QStringLiteral("删除记录"));
    placed_ = label(QString());
    name_ = new QLineEdit(this);
    unplaced_ = label(QString());
    const QList<QWidget *> controls = {title_,      heading,        grid_,     previous_,        next_,
                                       chooser_,    print_,         side_,     classHeading,     changedClasses_,
                                       classCount_, teacherHeading, changedTeachers_, teacherCount_, deleteLog_,
                                       placed_,     name_,          unplaced_};
    const QList<ViewControlPlace> &places = TimetableViewPlaces();
    // Checks the count in debug builds; a swapped order passes unnoticed.
    Q_ASSERT(controls.size() == places.size());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (controls[i] != grid_)
            controls[i]->setObjectName(QString::fromUtf8(places[i].name));
        controls[i]->setGeometry(places[i].place);
    }
    // The chooser is narrow; its list shows whole class labels and names.
    chooser_->view()->setMinimumWidth(140);
    // Makes the size hint follow the items, which fitChooser() relies on.
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // 编辑框1 only holds the name; 标签2 lies over it.
    name_->hide();
    // 按钮1: 排课统计 in the class view, 安排代课 (the attendance window) in the teacher view.
    connect(side_, &QPushButton::clicked, this, [this] {
        // The side button has two handlers, this one for the teacher view and a later one for the
        // class view. The mode is tested at the click because it can change while the window is
        // open.
        if (context_.view.gViewMode == ViewMode::Teacher)
            run([this] { emit substitutesRequested(); });
    });

    // The clicked row and column are not passed on; the handler works from the view state.
    connect(grid_, &MasterGridView::cellClicked, this, [this](int, int) {
        run([this] {
            const TimetableViewContext &c = context_;
            OnViewCellClicked(c.document, c.structure, c.constraints, c.grid, c.scheduler, c.view, c.prompts, c.host);
        });
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        // The current cell also changes by mouse and by program; the flag, set by the event filter
        // before the grid handles the key, lets just keyboard moves through.
        if (!keyboardMove_ || !index.isValid())
            return;
        // Cleared before the command runs, so a change of the current cell caused by the command
        // or its refresh does not start a second one. A held key sets it again with its next
        // press.
        keyboardMove_ = false;
        run([this, index] {
            // OnViewKeyboardMove() gets no position, so the new cell must be in gViewGrid first.
            context_.view.gViewGrid.setCurrentCell(index.row(), index.column());
            OnViewKeyboardMove(context_.view, context_.grid, context_.structure);
        });
    });
    // Key events arrive at the grid widget and mouse events at its viewport, so both need the
    // filter.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    const auto step = [this](int by) {
        const TimetableViewContext &c = context_;
        run([&c, by] { StepViewEntity(c.view, c.grid, c.structure, c.scheduler, by); });
    };
    connect(previous_, &QPushButton::clicked, this, [step] { step(-1); });
    connect(next_, &QPushButton::clicked, this, [step] { step(1); });
    // activated comes from the user's choice and not from setCurrentIndex(), so refresh() can set
    // the chooser without starting a command.
    connect(chooser_, &QComboBox::activated, this, [this](int index) {
        // Copied before the command, because the refresh after it may clear and refill the
        // chooser.
        const QString name = chooser_->itemText(index);
        const TimetableViewContext &c = context_;
        run([&c, name] { ChooseViewEntity(c.view, c.grid, c.structure, c.scheduler, name); });
    });
    connect(print_, &QPushButton::clicked, this,
            [this] {
                const TimetableViewContext &c = context_;
                run([&c] { PrintTimetableView(c.document, c.view, c.grid, c.structure, c.printing); });
            });
    connect(deleteLog_, &QPushButton::clicked, this,
            [this] { run([this] { DeleteSwapLog(context_.document, context_.grid, context_.prompts); }); });
    connect(side_, &QPushButton::clicked, this, [this] {
        if (context_.view.gViewMode == ViewMode::Class)
            run([this] { openStatistics(); });
    });
    // Created once the lists and labels exist, since a notification calls showSwapLog(), which
    // uses them.
    masterWatch_ = std::make_unique<MasterGridWatch>(*this, c.grid.gMasterGrid);
    refresh();
}

// Defined here because the unique_ptr needs the complete MasterGridWatch. The watch goes with the
// members, before QWidget deletes the child controls, so no late notification reaches a deleted
// list.
TimetableViewWindow::~TimetableViewWindow() = default;

void TimetableViewWindow::openStatistics()
{
    const TimetableViewContext &c = context_;
    PlacementStatisticsWindow statistics(c.view.gViewName,
                                         PlacementStatistics(c.view, c.grid, c.structure, c.scheduler), this);
    // Blocks until the dialog is closed. The command that opened it is still running meanwhile,
    // and its refresh() follows afterwards.
    statistics.exec();
}

void TimetableViewWindow::showSwapLog()
{
    const MasterGridState &grid = context_.grid;
    // This runs on each reported change of the master grid, so a list is rebuilt just when its
    // text in the state differs from what it shows. Otherwise its rows, selection and scroll
    // position stay.
    if (grid.gChangedClassList != shownClasses_) {
        shownClasses_ = grid.gChangedClassList;
        changedClasses_->clear();
        changedClasses_->addItems(ChangedClassNames(grid));
    }
    if (grid.gChangedTeacherList != shownTeachers_) {
        shownTeachers_ = grid.gChangedTeacherList;
        changedTeachers_->clear();
        changedTeachers_->addItems(ChangedTeacherNames(grid));
    }
    classCount_->setText(ChangedClassCountText(changedClasses_->count()));
    teacherCount_->setText(ChangedTeacherCountText(changedTeachers_->count()));
}

void TimetableViewWindow::run(const std::function<void()> &command)
{
    // The command is captured by reference, so it has to run before runCommand() returns.
    context_.gates.runCommand([this, &command] { apply(command); });
}

void TimetableViewWindow::apply(const std::function<void()> &command)
{
    // If the grid can't be brought to day columns the command is skipped, but the window is still
    // refreshed.
    if (BringGridToDayColumns(context_.grid, context_.gates))
        command();
    refresh();
}

void TimetableViewWindow::showTeacher(const QString &name)
{
    // Calls apply() and not run(), so the caller must already be inside a command.
    apply([this, &name] {
        const TimetableViewContext &c = context_;
        if (c.view.gViewMode != ViewMode::Teacher) {
            // The selection is ended while the state still says class view; the mode changes after
            // that.
            EndViewSelection(c.view);
            c.view.gViewMode = ViewMode::Teacher;
        }
        ChooseViewEntity(c.view, c.grid, c.structure, c.scheduler, name);
    });
}

void TimetableViewWindow::setViewFont(const QString &family, int pointSize)
{
    MasterGrid &view = context_.view.gViewGrid;
    // Starts at 1, 1 to leave the day row and the period column alone; the last column, with the
    // buffered lessons, is included.
    view.setFontRange(1, 1, view.rowCount() - 1, view.columnCount() - 1, family, pointSize);
}

void TimetableViewWindow::refresh()
{
    const TimetableViewState &view = context_.view;
    const bool classView = view.gViewMode == ViewMode::Class;
    setWindowTitle(classView ? viewtext::ClassCaption : viewtext::TeacherCaption);
    side_->setText(classView ? viewtext::Statistics : viewtext::Substitutes);
    previous_->setText(classView ? viewtext::PreviousClass : viewtext::PreviousTeacher);
    next_->setText(classView ? viewtext::NextClass : viewtext::NextTeacher);
    // The items are refilled when the mode changes, not on every refresh. chooserMode_ starts at
    // -1, so the first refresh always fills them.
    if (chooserMode_ != static_cast<int>(view.gViewMode)) {
        chooserMode_ = static_cast<int>(view.gViewMode);
        chooser_->clear();
        chooser_->addItems(ViewChooserItems(view));
        fitChooser();
    }
    const int at = chooser_->findText(view.gViewName);
    chooser_->setCurrentIndex(at);
    if (at < 0)
        chooser_->setEditText(view.gViewName);
    name_->setText(view.gViewName);
    title_->setText(view.gViewName);
    placed_->setText(ViewPlacedText(view));
    unplaced_->setText(ViewUnplacedText(view));
    showSwapLog();
}

void TimetableViewWindow::fitChooser()
{
    // As wide as its longest label, so that "一年级(1)班" shows whole; the window grows to the
    // right when the chooser passes its edge.
    const int width = std::max(ChooserWidth, chooser_->sizeHint().width());
    chooser_->resize(width, chooser_->height());
    // With the chooser at x = 864 and a width of 80, 864 + 80 + 8 = 952 keeps the window at 961; a
    // width of 120 needs 992. A later, narrower list brings it back to 961.
    setFixedSize(std::max(WindowWidth, chooser_->x() + width + ChooserEdgeRoom), height());
}

void TimetableViewWindow::closeEvent(QCloseEvent *event)
{
    // No target painted for the view may reach the master grid's own swapping.
    EndViewSelection(context_.view);
    ResetGridColours(context_.grid.gMasterGrid, context_.host.documentHost());
    event->accept();
    // The window still exists here, as its deletion follows after this handler, so receivers may
    // use it.
    emit closing();
}

bool TimetableViewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // A press arms the flag and the release disarms it, so a key that moves nothing leaves no
        // trace for a later mouse click. The event itself goes on to the grid.
        keyboardMove_ = event->type() == QEvent::KeyPress;
    } else if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The switch reads the grid's current cell, not the cell under the mouse.
        const TimetableViewContext &c = context_;
        run([&c] { SwitchViewForLesson(c.view, c.grid, c.structure, c.scheduler); });
        // Swallows the press, so the grid does not move its current cell to the one under the
        // mouse.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvor
