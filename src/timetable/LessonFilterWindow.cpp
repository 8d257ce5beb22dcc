/*
 * Runs the tool window in which the user picks a subject or group to show or hide. Construction
 * takes the grid snapshot and fills the boxes; each pick then goes through chooseItem, which
 * builds a request, filters the grid and shows the count. Closing the window puts the full
 * timetable back. The free functions at the end keep to a single open window through the caller's
 * QPointer, and OpenLessonFilter prepares the grid before the window is created.
 */
#include "timetable/LessonFilterWindow.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/GroupLists.h"
#include "document/GridLayouts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kelvor {

namespace {
const QString WindowName = QStringLiteral("过滤课程");
constexpr int WindowWidth = 259;
constexpr int WindowHeight = 161;
} // namespace

LessonFilterWindow::LessonFilterWindow(LessonFilterContext context, QWidget *parent)
    : QWidget(parent, Qt::Tool), context_(std::move(context))
{
    setObjectName(WindowName);
    setWindowTitle(WindowName);
    // Closing also deletes the window, which clears the caller's QPointer once the deletion has
    // happened.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *modeLabel = new QLabel(QStringLiteral("过滤的方式:"), this);
    modeLabel->setObjectName(QStringLiteral("标签1"));
    modeBox_ = new QComboBox(this);
    modeBox_->setObjectName(QStringLiteral("组合框3"));
    modeBox_->addItems({filtertext::SubjectMode, filtertext::GroupMode});
    onlyButton_ = new QRadioButton(QStringLiteral("只显示"), this);
    onlyButton_->setObjectName(QStringLiteral("单选框1"));
    onlyBox_ = new QComboBox(this);
    onlyBox_->setObjectName(QStringLiteral("组合框1"));
    auto *onlyUnit = new QLabel(QStringLiteral("课"), this);
    onlyUnit->setObjectName(QStringLiteral("标签2"));
    exceptButton_ = new QRadioButton(QStringLiteral("不显示"), this);
    exceptButton_->setObjectName(QStringLiteral("单选框2"));
    exceptBox_ = new QComboBox(this);
    exceptBox_->setObjectName(QStringLiteral("组合框2"));
    auto *exceptUnit = new QLabel(QStringLiteral("课"), this);
    exceptUnit->setObjectName(QStringLiteral("标签3"));
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("标签4"));
    exportButton_ = new QPushButton(QStringLiteral("导出"), this);
    exportButton_->setObjectName(QStringLiteral("按钮1"));
    // The buttons only tell which box is in force.
    onlyButton_->setChecked(true);
    // Mouse clicks pass through the radio buttons; chooseItem sets them when an item is picked in
    // one of the boxes.
    for (QRadioButton *button : {onlyButton_, exceptButton_})
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QComboBox *box : {onlyBox_, exceptBox_})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *layout = new QGridLayout(this);
    layout->addWidget(modeLabel, 0, 0);
    layout->addWidget(modeBox_, 0, 1, 1, 2);
    layout->addWidget(onlyButton_, 1, 0);
    layout->addWidget(onlyBox_, 1, 1);
    layout->addWidget(onlyUnit, 1, 2);
    layout->addWidget(exceptButton_, 2, 0);
    layout->addWidget(exceptBox_, 2, 1);
    layout->addWidget(exceptUnit, 2, 2);
    layout->addWidget(countLabel_, 3, 0, 1, 2);
    layout->addWidget(exportButton_, 3, 2);
    layout->setColumnStretch(1, 1);
    setMinimumSize(WindowWidth, WindowHeight);
    resize(WindowWidth, WindowHeight);

    // activated is sent only for a choice by the user, not for setCurrentIndex. chooseMode and
    // chooseItem can therefore set the boxes without calling themselves again.
    connect(modeBox_, &QComboBox::activated, this, [this](int index) {
        chooseMode(index == 1 ? LessonFilterMode::Group : LessonFilterMode::Subject);
    });
    connect(onlyBox_, &QComboBox::activated, this,
            [this](int index) { chooseItem(LessonFilterShow::Only, onlyBox_->itemText(index)); });
    connect(exceptBox_, &QComboBox::activated, this,
            [this](int index) { chooseItem(LessonFilterShow::Except, exceptBox_->itemText(index)); });
    connect(exportButton_, &QPushButton::clicked, this, &LessonFilterWindow::onExport);

    // The snapshot has to exist before the first filter runs. chooseMode only fills the boxes, so
    // the grid still shows the whole timetable when the window opens.
    StartLessonFilter(context_.grid);
    chooseMode(LessonFilterMode::Subject);
}

LessonFilterWindow::~LessonFilterWindow() = default;

QString LessonFilterWindow::chosenItem() const
{
    return onlyButton_->isChecked() ? onlyBox_->currentText() : exceptBox_->currentText();
}

LessonFilterMode LessonFilterWindow::mode() const
{
    return modeBox_->currentIndex() == 1 ? LessonFilterMode::Group : LessonFilterMode::Subject;
}

// Refills both boxes for the mode without running a filter: the grid and the count keep the last
// result until an item is picked.
void LessonFilterWindow::chooseMode(LessonFilterMode mode)
{
    modeBox_->setCurrentIndex(mode == LessonFilterMode::Group ? 1 : 0);
    onlyBox_->clear();
    exceptBox_->clear();
    const QString &path = context_.document.gDocumentPath;
    QStringList items;
    if (mode == LessonFilterMode::Subject) {
        if (QWidget *main = context_.mainWindow) {
            const QRect frame = main->frameGeometry();
            // Sets the window near the main window's top right corner: with a main frame at left
            // 100, width 1200, and an own width of 259, the left edge is 100 + 1200 - 259 - 4 =
            // 1037.
            move(frame.left() + frame.width() - frameGeometry().width() - 4, frame.top() + 40);
        }
        items = LessonFilterSubjects(path);
    } else {
        items = ReadGroupNames(path);
    }
    for (QComboBox *box : {onlyBox_, exceptBox_}) {
        box->addItems(items);
        // addItems selects the first entry of an empty box; -1 takes that back, so no item looks
        // chosen while none is in force.
        box->setCurrentIndex(-1);
    }
    exportButton_->setEnabled(mode == LessonFilterMode::Group);
}

// The other box keeps its text, and the radio buttons tell which of the two is in force. Every
// call filters from the snapshot, so picks do not add up.
void LessonFilterWindow::chooseItem(LessonFilterShow show, const QString &item)
{
    const bool only = show == LessonFilterShow::Only;
    QComboBox *box = only ? onlyBox_ : exceptBox_;
    box->setCurrentIndex(box->findText(item));
    onlyButton_->setChecked(only);
    exceptButton_->setChecked(!only);
    LessonFilterRequest request{mode(), show, item, {}};
    // The members are read at each pick; in subject mode the list stays empty, as the filter does
    // not look at it.
    if (request.mode == LessonFilterMode::Group)
        request.members = ReadGroupMembers(context_.document.gDocumentPath, item);
    const int count = ApplyLessonFilter(context_.grid, request);
    countLabel_->setText(LessonFilterCountText(request, count));
}

void LessonFilterWindow::onExport()
{
    // The button is disabled in subject mode; this check keeps the same rule inside the slot.
    if (mode() != LessonFilterMode::Group)
        return;
    // The export may flip the grid: the flip must carry the filtered view. Later filters start
    // from the whole week again.
    SnapshotGridBody(context_.grid);
    context_.gates.exportGroupTimetables(ReadGroupMembers(context_.document.gDocumentPath, onlyBox_->currentText()));
    // The backup was not touched by the snapshot above, so it still holds the unfiltered week.
    context_.grid.gGridSnapshot = context_.grid.gGridSnapshotBackup;
}

void LessonFilterWindow::restoreGrid()
{
    // A window can receive more than one close event. EndLessonFilter empties the backup, so it
    // must not run a second time.
    if (restored_)
        return;
    restored_ = true;
    EndLessonFilter(context_.document, context_.structure, context_.grid, context_.host);
}

void LessonFilterWindow::closeEvent(QCloseEvent *event)
{
    // Done here rather than left to the deletion, which comes only after the close event, so the
    // grid is whole again as soon as close() returns.
    restoreGrid();
    event->accept();
}

// A closed window can live on, hidden, until its deferred deletion. The visibility test keeps such
// a window from being taken for an open one.
LessonFilterWindow *FindLessonFilterWindow(const QPointer<LessonFilterWindow> &kept)
{
    return kept && kept->isVisible() ? kept.data() : nullptr;
}

LessonFilterWindow *OpenLessonFilter(LessonFilterContext context, QPointer<LessonFilterWindow> &kept)
{
    if (LessonFilterWindow *open = FindLessonFilterWindow(kept)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    if (!PrepareLessonFilter(context.structure, context.grid, context.host, context.gates))
        return nullptr;
    // Read before the context is moved away: inside the call below, the order of the two arguments
    // would not be fixed.
    QWidget *parent = context.mainWindow;
    auto *window = new LessonFilterWindow(std::move(context), parent);
    kept = window;
    window->show();
    return window;
}

bool CloseLessonFilter(const QPointer<LessonFilterWindow> &kept)
{
    LessonFilterWindow *open = FindLessonFilterWindow(kept);
    if (!open)
        return false;
    // close() delivers the close event at once, so the grid has been restored when this function
    // returns.
    open->close();
    return true;
}

} // namespace kelvor
