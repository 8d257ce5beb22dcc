/*
 * Runs the window in which lessons are allocated to teachers, from opening and loading through
 * switching views to saving and closing. A fresh snapshot of the document fills the grid with the
 * teacher view or the class view, and saveAllocation writes the grid back. The state shared with
 * the editing and workbook commands lives in the context, above all gAllocationModified and the
 * list of lesson moves. Switching views and ordinary closing first pass through settleChanges,
 * which saves the edits, undoes them or stops the step. The free functions at the end keep one
 * visible window at a time and can run it modally.
 */
#include "assignments/CourseAllocationWindow.h"

#include "assignments/AllocationEditing.h"
#include "assignments/AllocationGrid.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationSetup.h"
#include "assignments/AllocationViews.h"
#include "assignments/AllocationWorkbookCommands.h"
#include "document/AssignmentFormat.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "assignments/Unscheduling.h"
#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LockState.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace kelvor {
namespace {

constexpr int DesignedWidth = 746;
constexpr int DesignedHeight = 499;
constexpr int SmallestWidth = 700;
constexpr int SmallestHeight = 470;
constexpr int GridLeft = 8;
constexpr int GridTop = 8;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 28;
// With a height of 28, a step of 32 leaves 4 pixels between buttons. The ninth place starts at 8 +
// 8 * 32 = 264 and ends at 292.
constexpr int ButtonStep = 32;

} // namespace

// The path is taken from context_, because the parameter has already been moved from. This relies
// on context_ being declared before documentPath_ in the class, since members are initialized in
// declaration order.
CourseAllocationWindow::CourseAllocationWindow(AllocationContext context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , context_(std::move(context))
    , documentPath_(context_.document.gDocumentPath)
{
    setObjectName(QStringLiteral("CourseAllocationWindow"));
    setWindowTitle(allocationtext::Caption);
    // Closing deletes the window through a posted event, so code that runs right after close()
    // still has a live object. The modal run in OpenCourseAllocation ends on this deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(SmallestWidth, SmallestHeight);

    grid_ = new AllocationGrid(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addButton(Button::EditAssignments, QStringLiteral("按钮1"), QStringLiteral("编辑任课"));
    addButton(Button::MoveUp, QStringLiteral("按钮2"), QStringLiteral("↑"))
        ->setToolTip(QStringLiteral("向上移动选择的行"));
    addButton(Button::MoveDown, QStringLiteral("按钮8"), QStringLiteral("↓"))
        ->setToolTip(QStringLiteral("向下移动选择的行"));
    connect(addButton(Button::TeacherView, QStringLiteral("按钮4"), QStringLiteral("老师任课")),
            &QPushButton::clicked, this, &CourseAllocationWindow::showTeacherAllocationView);
    connect(addButton(Button::ClassView, QStringLiteral("按钮5"), QStringLiteral("班级课程")),
            &QPushButton::clicked, this, &CourseAllocationWindow::showClassAllocationView);
    addButton(Button::ClearAll, QStringLiteral("按钮6"), QStringLiteral("清除所有"));
    addButton(Button::ExportTable, QStringLiteral("按钮7"), QStringLiteral("导出表格"));
    addButton(Button::Notices, QStringLiteral("任课通知"), QStringLiteral("打印通知"));
    connect(addButton(Button::Save, QStringLiteral("任课_保存"), QStringLiteral("保存设置")),
            &QPushButton::clicked, this, &CourseAllocationWindow::onSaveAllocation);
    connect(addButton(Button::Next, QStringLiteral("任课_下一步"), QStringLiteral("下一步")),
            &QPushButton::clicked, this, &CourseAllocationWindow::onAllocationNext);

    totals_ = ui::NamedLabel(this, QStringLiteral("标签2"), QStringLiteral("共       节"));
    totals_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    overall_ = ui::NamedLabel(this, QStringLiteral("标签5"), QString());
    hint_ = ui::NamedLabel(this, QStringLiteral("标签1"), allocationtext::Hint);
    rowAt_ = ui::NamedLabel(this, QStringLiteral("标签3"), QString());
    rowAt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rowCount_ = ui::NamedLabel(this, QStringLiteral("标签4"), QString());
    rowCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutorial_ = new QToolButton(this);
    tutorial_->setObjectName(QStringLiteral("图形按钮1"));
    tutorial_->setText(QStringLiteral("▶"));
    tutorial_->setToolTip(ui::TutorialTip);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("科目"));
    // The order must follow the enumerators of MenuItem, because menuItem() uses the enumerator as
    // index. The assertion below checks the number of captions, not their order.
    const char *const captions[] = {"添加任课",         "删除所选任课",     "删除此教师任课",
                                    "删除所有教师任课", "导出任课模板空表", "导入任课设置"};
    static_assert(std::size(captions) == std::tuple_size_v<decltype(menuItems_)>);
    for (size_t i = 0; i < menuItems_.size(); ++i) {
        menuItems_[i] = menu_->addAction(QString::fromUtf8(captions[i]));
        menuItems_[i]->setObjectName(QString::fromUtf8(captions[i]));
    }
    // 导出表格, 打印通知 and the workbook items of the menu.
    new AllocationWorkbookCommands(*this, context_);

    // What the window holds comes from the document each time it opens.
    context_.assignments.gAssignedPairs.clear();
    // This snapshot serves the deleted lessons and the subject names; buildTeacherAllocationView
    // takes its own.
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    context_.assignments.gDeletedLessons = doc.read(sections::Teachers, assign::DeletedLessonsKey);
    // Must be set before buildTeacherAllocationView, which passes this text on when it builds the
    // table.
    context_.assignments.gSubjectListText = SubjectListText(ReadSubjectNames(doc));
    context_.assignments.gNextFreeColumn = 2;
    context_.assignments.gNextFreeRow = 1;
    // Fills the grid and both total labels, so it can run only after these controls have been
    // created.
    buildTeacherAllocationView();
    context_.assignments.gClassAllocationViewShown = false;
    markChangesStored();
    new AllocationEditing(*this, context_);

    // A hidden widget gets its resize event no later than when it is shown, so resizeEvent finds
    // every control in place.
    resize(DesignedWidth, DesignedHeight);
}

CourseAllocationWindow::~CourseAllocationWindow() = default;

// Stores the button at the index of its enumerator, where button() looks it up. Every enumerator
// needs its call in the constructor, since resizeEvent uses all ten pointers without testing them.
QPushButton *CourseAllocationWindow::addButton(Button which, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons_[static_cast<size_t>(which)] = button;
    return button;
}

// Tells the view by the header cell (0, 1) of the grid itself, which is the total column in the
// teacher view and a class column in the class view. The answer therefore changes as soon as
// another table is shown, before gClassAllocationViewShown is set.
bool CourseAllocationWindow::teacherViewShown() const
{
    return grid_->text(0, 1) == allocview::TotalHeader;
}

// Loads the teacher view from the document and refreshes the labels. Loading can also write: when
// items of unknown subjects turn up and the timetable is not locked, the view is saved at once
// without them.
void CourseAllocationWindow::buildTeacherAllocationView()
{
    context_.host.setStatusText(0, allocationtext::Reading);
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    const TeacherViewLoad load = BuildTeacherAllocationView(doc, context_.assignments.gSubjectListText);
    // The grid must hold the loaded table before the steps below, because both the totals and the
    // save for unknown subjects read it back from the grid.
    grid_->showTable(load.table);
    context_.assignments.gAssignedPairs = load.assignedPairs;
    updateAllocationTotals();

    if (!load.unknownSubjectItems.isEmpty()) {
        // Items of subjects that no longer exist are named before the document loses them,
        // and a locked timetable keeps them.
        QString report = allocationtext::UnknownSubjects + QStringLiteral("\r\n")
                         + load.unknownSubjectItems.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // The lock is tested first, so a locked document never reaches the save in the next
        // branch. Each of the three outcomes adds its own closing line to the report.
        if (IsTimetableLocked(context_.document))
            report += allocationtext::UnknownSubjectsLocked;
        else if (SaveTeacherAllocationView(context_.document, context_.teachers, context_.structure,
                                           context_.assignments, grid_->table()))
            report += allocationtext::UnknownSubjectsDropped;
        else
            report += allocationtext::UnknownSubjectsNotWritten;
        context_.prompts.message(report, MessageIcon::Information);
    }

    // Replaces the text updateAllocationTotals has just set with the sums counted during loading;
    // overall_ keeps what that call gave it. With 10 part-time and 200 class periods, the label is
    // given a total of 210, of which 10 are part-time.
    totals_->setText(AllocationTotalsText(load.partTimePeriods + load.classPeriods,
                                          load.partTimePeriods));
    context_.host.setStatusText(0, allocationtext::ReadDone);
}

void CourseAllocationWindow::buildClassAllocationView()
{
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    grid_->showTable(BuildClassAllocationView(doc, context_.structure.gGradeTable));
}

// Sets the periods allocated in the grid against the school's total stored in the document. The
// first figure follows unsaved edits, the second changes only when the document does.
void CourseAllocationWindow::updateAllocationTotals()
{
    const AllocationTotals totals = ComputeAllocationTotals(grid_->table());
    totals_->setText(AllocationTotalsText(totals.total, totals.partTime));
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    overall_->setText(AllocationOverallText(ReadSubjectTotalPeriods(doc), totals.total));
}

// Returns true at once when nothing is modified, otherwise asks. Yes gives the result of the save,
// so a refused or failed save returns false and the caller must leave the grid alone. No undoes
// the edits and returns true.
bool CourseAllocationWindow::settleChanges()
{
    if (!context_.assignments.gAllocationModified)
        return true;
    if (context_.prompts.ask(allocationtext::CloseQuestion))
        return saveAllocation();
    dropChanges();
    return true;
}

void CourseAllocationWindow::dropChanges()
{
    context_.assignments.gAllocationModified = false;
    // The lessons the edits took out of the week go back to the teachers the stored
    // assignments name, into their cells where the cells are free.
    const auto &moves = context_.assignments.gAllocationLessonMoves;
    // The master grid is switched to day columns only when at least one move took a lesson out of
    // a cell. With moves of other kinds alone, its layout is left as it is.
    if (std::any_of(moves.cbegin(), moves.cend(), [](const AllocationLessonMove &move) {
            return move.kind == AllocationLessonMove::Kind::FromCell;
        }))
        BringGridToDayColumns(context_.grid, context_.gates);
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    UndoAllocationLessonMoves(context_.grid, context_.scheduler, context_.assignments, context_.host,
                              ReadTeacherNames(doc));
}

// Emptying the move list matters as much as clearing the flag: otherwise a later dropChanges would
// also undo moves that belong to an allocation already saved.
void CourseAllocationWindow::markChangesStored()
{
    context_.assignments.gAllocationModified = false;
    context_.assignments.gAllocationLessonMoves.clear();
}

// When the class view is already up, it stays as it is, unsaved edits included. A caller that
// needs those settled too uses showSettledClassAllocationView.
bool CourseAllocationWindow::showClassAllocationView()
{
    if (!teacherViewShown())
        return true;
    return showSettledClassAllocationView();
}

// Only an unmodified class view is left standing. From the teacher view, or from a class view with
// edits, the changes are settled and the grid is then rebuilt, so edits the user gave up vanish
// from the screen as well.
bool CourseAllocationWindow::showSettledClassAllocationView()
{
    // A class view without changes is the stored one already.
    if (!teacherViewShown() && !context_.assignments.gAllocationModified)
        return true;
    if (!settleChanges())
        return false;
    // The edit-assignment window works on the teacher view only: it goes before the class
    // view takes the grid, whichever command shows it.
    if (editor_)
        editor_->close();
    buildClassAllocationView();
    context_.assignments.gClassAllocationViewShown = true;
    return true;
}

bool CourseAllocationWindow::showTeacherAllocationView()
{
    if (teacherViewShown())
        return true;
    if (!settleChanges())
        return false;
    buildTeacherAllocationView();
    context_.assignments.gClassAllocationViewShown = false;
    return true;
}

// By the time closeDirectly runs, the changes are stored, so the window closes without the
// question.
bool CourseAllocationWindow::onSaveAllocation()
{
    if (!saveAllocation())
        return false; // the window stays with its changes
    closeDirectly();
    return true;
}

// Checks that the document is still the one the window was opened on and is not locked, then
// writes through one of two routes. Shared state such as the modified flag is settled only after
// the write succeeded; a failure puts the rename state back and returns false, so the same save
// can be tried again.
bool CourseAllocationWindow::saveAllocation(SaveNotice notice)
{
    if (!EditorDocumentStillOpen(context_.document, documentPath_, context_.prompts))
        return false;
    if (IsTimetableLocked(context_.document)) {
        context_.prompts.message(lockstate::SaveLockedMessage, MessageIcon::Information);
        return false;
    }
    // The assignments, the timetable the allocation changed and the lessons waiting in
    // 被删除的课 go into the document in one rewrite: all of them or, when it fails, none.
    const bool teacherView = teacherViewShown();
    // Copies of the rename state, taken because writeAllocation clears it before it is known
    // whether the write succeeds.
    const QStringList renames = context_.document.gTeacherRenameQueue;
    const int renamesInList = context_.teachers.gTeacherRenamesInStoredList;
    QString pairs;
    // Puts the allocation into whichever batch it is given, the timetable save's or the one made
    // here, so both routes store the same content. It fills pairs in the teacher view only.
    const auto writeAllocation = [&](DocumentBatch &batch) {
        if (teacherView) {
            pairs = WriteTeacherAllocationView(batch, context_.document, context_.teachers, context_.structure,
                                               grid_->table());
            // The teacher renames are in the batch now: the timetable save writing it must
            // not apply them a second time.
            context_.document.gTeacherRenameQueue.clear();
            context_.teachers.gTeacherRenamesInStoredList = 0;
        } else {
            WriteClassAllocationView(batch, context_.structure, grid_->table());
        }
        batch.write(sections::Teachers, assign::DeletedLessonsKey, context_.assignments.gDeletedLessons);
    };
    bool saved = false;
    // Edits that changed the timetable grid must go out with the timetable; otherwise the stored
    // assignments and the stored lessons could disagree. Without such a change, a batch of its own
    // is enough.
    if (context_.assignments.gAllocationChangedGrid) {
        // The timetable save says itself what was not saved.
        saved = context_.gates.saveTimetable(writeAllocation, allocationtext::SaveWithTimetableFailed);
    } else {
        DocumentBatch batch(context_.document.gDocumentPath, ProgramDocumentPassword());
        writeAllocation(batch);
        saved = batch.commit();
        if (!saved)
            context_.prompts.message(allocationtext::SaveFailed + QLatin1Char('\n') + batch.errorString(),
                                     MessageIcon::Information);
    }
    // Nothing was stored, so the renames are put back for the next attempt. The modified flag and
    // the move list are still untouched, and the user can save again or drop the edits.
    if (!saved) {
        context_.document.gTeacherRenameQueue = renames;
        context_.teachers.gTeacherRenamesInStoredList = renamesInList;
        return false;
    }
    if (teacherView)
        TeacherAllocationViewSaved(context_.document, context_.teachers, context_.assignments, pairs);
    // Cleared only after success, so a repeated save after a failure takes the timetable route
    // again.
    context_.assignments.gAllocationChangedGrid = false;
    markChangesStored();
    if (notice == SaveNotice::Said)
        context_.prompts.message(allocationtext::Saved, MessageIcon::Information);
    return true;
}

void CourseAllocationWindow::onAllocationNext()
{
    // A save that does not happen keeps the window open with its edits.
    if (context_.assignments.gAllocationModified && !onSaveAllocation())
        return;
    // After a save, onSaveAllocation has already closed the window and this call returns at once
    // because closing_ is set. It does the closing when there was nothing to save.
    closeDirectly();
    // The conditions window comes after this window has gone; its modal loop does not
    // delete this window, whose deletion was posted from the outer loop.
    context_.openers.showConditionsWindow();
}

// The test of closing_ stops a second close while closeEvent is running, for instance during its
// save question, and after a close that was accepted.
void CourseAllocationWindow::closeDirectly()
{
    if (closing_)
        return;
    closingDirectly_ = true;
    close();
}

// Sets closing_ for the whole of the close, and takes it back only when the changes stay and the
// event is ignored. With closingDirectly_ set, the caller has already dealt with the changes and
// no question is asked.
void CourseAllocationWindow::closeEvent(QCloseEvent *event)
{
    closing_ = true;
    if (!closingDirectly_) {
        // A save that does not happen keeps the window open with its edits; 否 drops them.
        if (!settleChanges()) {
            closing_ = false;
            event->ignore();
            return;
        }
        if (editor_)
            editor_->close();
    }
    event->accept();
}

// Lays out all controls by hand from the window size. At the designed 746 by 499, the grid is 613
// by 414, the buttons start at x = 630 and the bottom line at y = 428.
void CourseAllocationWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = std::max(width(), SmallestWidth);
    const int h = std::max(height(), SmallestHeight);
    grid_->setGeometry(GridLeft, GridTop, w - 133, h - 85);
    const int left = w - 116;
    const int gridBottom = grid_->y() + grid_->height();

    // The arrows share the second place.
    const std::optional<Button> column[] = {Button::EditAssignments, std::nullopt, Button::TeacherView,
                                            Button::ClassView, Button::ClearAll, Button::ExportTable,
                                            Button::Notices, Button::Save, Button::Next};
    // The index counts the empty second place too, so the teacher view button sits at 8 + 2 * 32 =
    // 72, below the arrows.
    for (int i = 0; i < int(std::size(column)); ++i)
        if (column[i])
            button(*column[i])->setGeometry(left, GridTop + i * ButtonStep, ButtonWidth, ButtonHeight);
    QPushButton *first = button(Button::EditAssignments);
    QPushButton *up = button(Button::MoveUp);
    QPushButton *down = button(Button::MoveDown);
    // Two arrows of 100 / 2 - 2 = 48 pixels leave a gap of 4 between them and together span the
    // width of one button.
    const int arrowWidth = ButtonWidth / 2 - 2;
    up->setGeometry(left, GridTop + ButtonStep, arrowWidth, ButtonHeight);
    down->setGeometry(first->x() + first->width() - arrowWidth, GridTop + ButtonStep, arrowWidth,
                      ButtonHeight);

    // Gives the label its size; the next line moves it so that its lower edge meets that of the
    // grid.
    totals_->setGeometry(left, 0, ButtonWidth, 60);
    totals_->move(left, gridBottom - totals_->height());

    const int bottomTop = gridBottom + 6;
    hint_->setGeometry(GridLeft, bottomTop, 130, 24);
    tutorial_->setGeometry(GridLeft + 134, bottomTop, 24, 24);
    overall_->setGeometry(GridLeft + 166, bottomTop, 260, 24);
    rowCount_->setGeometry(totals_->x() + totals_->width() - 110, bottomTop, 110, 24);
    // At the smallest width of 700, this label starts at x = 444, just clear of overall_, which
    // ends at 434. A wider label or a smaller minimum width would make them overlap.
    rowAt_->setGeometry(rowCount_->x() - 10 - 120, bottomTop, 120, 24);
}

// A window that has been closed but not yet deleted is hidden and counts as not open, so a new one
// can be made in the meantime.
CourseAllocationWindow *FindAllocationWindow(const QPointer<CourseAllocationWindow> &kept)
{
    return kept && kept->isVisible() ? kept.data() : nullptr;
}

CourseAllocationWindow *FindAllocationWindow(AllocationOpeners &openers)
{
    return FindAllocationWindow(openers.allocationWindow());
}

CourseAllocationWindow *ShowCourseAllocation(const AllocationContext &context, QWidget *parent)
{
    if (CourseAllocationWindow *open = FindAllocationWindow(context.openers)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *window = new CourseAllocationWindow(context, parent);
    // Registers the window with the openers, where FindAllocationWindow looks for it on the next
    // call.
    context.openers.allocationWindow() = window;
    window->show();
    return window;
}

CourseAllocationWindow *OpenCourseAllocation(const AllocationContext &context, QWidget *parent, bool modal)
{
    if (!context.gates.requireDocument())
        return nullptr;
    if (!CheckAllocationSetup(context.document.gDocumentPath, context.prompts, context.openers,
                              context.gates, true))
        return nullptr;
    // Must be asked before ShowCourseAllocation, after which a window is open in either case. A
    // window that was open already is returned without a modal run, even when modal is set.
    const bool wasOpen = FindAllocationWindow(context.openers) != nullptr;
    CourseAllocationWindow *window = ShowCourseAllocation(context, parent);
    if (!modal || wasOpen)
        return window;
    // The scheduler waits for the window: it runs modally until it is gone.
    window->hide();
    // Qt applies a change of modality only when the window is shown again, hence the hide before
    // and the show after.
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The loop waits for the deletion rather than the closing. After it ends, the pointer no
    // longer refers to an object, so nullptr is returned.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    return nullptr;
}

// The lock is tested before the question, so the user is not asked to confirm a deletion that
// would then be refused.
void DeleteAssignmentSettings(const DocumentState &document, Prompts &prompts, DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!prompts.ask(allocationtext::DeleteQuestion, MessageIcon::Information))
        return;
    RemoveAssignmentSections(document.gDocumentPath);
}

} // namespace kelvor
