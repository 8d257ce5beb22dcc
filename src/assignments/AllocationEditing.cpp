/*
 * Handles editing in the allocation table: wire() ties the grid's signals, the context menu and
 * the buttons to handlers that rewrite cells. Row 0 is the header and column 0 the name; in the
 * teacher view column 1 holds the total of periods and the items follow from column 2. Cursor
 * moves record the name before an edit and the free cell in the shared assignment state, which
 * renaming and adding rely on later. Deletions keep the pair list, the totals and the modified
 * flag in step with the cells, and most of them also take the lessons out of the master grid.
 */
#include "assignments/AllocationEditing.h"

#include "assignments/AllocationGrid.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/AllocationSetup.h"
#include "assignments/AllocationViews.h"
#include "assignments/AssignmentEditorWindow.h"
#include "document/AssignmentFormat.h"
#include "assignments/CourseAllocationWindow.h"
#include "assignments/TeacherListReader.h"
#include "assignments/Unscheduling.h"
#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "document/NameRename.h"
#include "platform/Prompts.h"
#include "setup/ListNames.h"
#include "setup/TeacherList.h"
#include "setup/TeacherRenames.h"
#include "document/GridLayouts.h"

#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <functional>

namespace kelvor {

// The delegate of the name column: tells whenever an in-place edit is written into a cell,
// whichever way the edit ended (Enter, Tab, a click elsewhere).
class NameCellDelegate : public QStyledItemDelegate {
public:
    // The callback gets the row of the written cell; it is called from inside the view's commit,
    // so it should leave heavy work for later.
    NameCellDelegate(QObject *parent, std::function<void(int row)> written)
        : QStyledItemDelegate(parent)
        , written_(std::move(written))
    {
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // The base class writes the text first, so the callback runs when the cell already holds
        // the new name.
        QStyledItemDelegate::setModelData(editor, model, index);
        written_(index.row());
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        ++openEditors_;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Pairs with the increment in createEditor; editing() stays true until the view has really
        // given the editor up.
        --openEditors_;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // A name is being typed: the keys belong to the editor.
    bool editing() const { return openEditors_ > 0; }

private:
    std::function<void(int row)> written_;
    // Mutable because Qt declares the delegate's overrides const while the count has to change in
    // them.
    mutable int openEditors_ = 0;
};

namespace {

// Holds for the teacher view, where the name and the total take columns 0 and 1;
// clearAssignmentCells starts at column 1 in the class view.
constexpr int FirstAssignmentColumn = 2;

} // namespace

AllocationEditing::AllocationEditing(CourseAllocationWindow &window, const AllocationContext &context)
    : QObject(&window)
    , window_(window)
    , context_(context)
{
    setObjectName(QStringLiteral("allocationEditing"));
    wire();
}

AllocationEditing::~AllocationEditing()
{
    // The editor window was built on this object, so it must not outlive it. Deleting a null
    // pointer does nothing, which covers the case of no editor.
    delete editor_.data();
}

AllocationGrid *AllocationEditing::grid() const
{
    return window_.grid();
}

AssignmentEditorWindow *AllocationEditing::editorWindow() const
{
    // A closed window is gone, even before its deletion comes round.
    return editor_ && editor_->isVisible() ? editor_.data() : nullptr;
}

bool AllocationEditing::teacherViewShown() const
{
    return window_.teacherViewShown();
}

void AllocationEditing::wire()
{
    AllocationGrid *g = grid();
    // Qt's own selection would paint over the row and cell colours that colourCursorRow sets.
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees Delete and Enter before the grid's own key handling does.
    g->installEventFilter(this);
    connect(g, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { onAllocationCursorMoved(row, column); });
    connect(g, &QTableWidget::cellClicked, this, [this] { onAllocationCellClicked(); });
    connect(g, &QTableWidget::cellDoubleClicked, this, &AllocationEditing::onAllocationDoubleClick);
    // The edit is handled once the grid has finished with its editor; the name the cursor
    // found in the cell goes with it.
    names_ = new NameCellDelegate(this, [this](int row) {
        // Copied at the moment of writing: Enter or a click elsewhere may move the cursor to
        // another name before the queued call runs, and that move overwrites gOldTeacherName.
        const QString before = context_.assignments.gOldTeacherName;
        QMetaObject::invokeMethod(
            this, [this, row, before] { onAllocationCellEdited(row, before); }, Qt::QueuedConnection);
    });
    // The view does not take ownership of a column delegate; its parent, this object, does.
    g->setItemDelegateForColumn(0, names_);
    connect(g, &QWidget::customContextMenuRequested, this, &AllocationEditing::showAllocationMenu);

    using Item = CourseAllocationWindow::MenuItem;
    connect(window_.menuItem(Item::AddAssignment), &QAction::triggered, this,
            &AllocationEditing::onAddAssignmentMenu);
    connect(window_.menuItem(Item::DeleteSelected), &QAction::triggered, this,
            &AllocationEditing::deleteCursorAssignment);
    connect(window_.menuItem(Item::DeleteTeacher), &QAction::triggered, this,
            &AllocationEditing::deleteTeacherAssignments);
    connect(window_.menuItem(Item::DeleteAll), &QAction::triggered, this, [this] { deleteEveryAssignment(); });

    using Button = CourseAllocationWindow::Button;
    const std::pair<Button, void (AllocationEditing::*)()> buttons[] = {
        {Button::EditAssignments, &AllocationEditing::onEditAssignmentsButton},
        {Button::ClearAll, &AllocationEditing::clearAllAssignments},
        {Button::MoveUp, &AllocationEditing::moveAllocationRowUp},
        {Button::MoveDown, &AllocationEditing::moveAllocationRowDown},
    };
    for (const auto &[which, command] : buttons)
        connect(window_.button(which), &QAbstractButton::clicked, this, command);
    connect(window_.tutorialButton(), &QAbstractButton::clicked, this,
            &AllocationEditing::onAllocationTutorialButton);
}

bool AllocationEditing::eventFilter(QObject *watched, QEvent *event)
{
    // While a name is being typed the keys pass through untouched, so Delete cannot remove the row
    // under an open editor. Returning true keeps a handled key from the grid.
    if (watched == grid() && event->type() == QEvent::KeyPress
        && !names_->editing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            deleteAllocationRow();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onAllocationEnter();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Asked before lessons in the master grid are renamed or unscheduled. When it answers false, the
// callers skip that step but keep their change to the allocation table.
bool AllocationEditing::masterGridReady()
{
    return BringGridToDayColumns(context_.grid, context_.gates);
}

// Blank names are left out, so a position in the list is not a row number: with names in rows 1
// and 3 and row 2 blank, the second entry belongs to row 3.
QStringList AllocationEditing::teacherNames() const
{
    QStringList names;
    for (int r = 1; r < grid()->rowCount(); ++r)
        if (const QString name = grid()->text(r, 0); !name.isEmpty())
            names << name;
    return names;
}

int AllocationEditing::rowOfTeacher(const QString &name) const
{
    // Without this check an empty name would match the first blank row.
    if (name.isEmpty())
        return -1;
    for (int r = 1; r < grid()->rowCount(); ++r)
        if (grid()->text(r, 0) == name)
            return r;
    return -1;
}

// Returns -1 when the row has no gap. With items in columns 2 and 3 and column 4 blank, the answer
// is 4.
int AllocationEditing::firstEmptyAssignmentColumn(int row) const
{
    for (int c = FirstAssignmentColumn; c < grid()->columnCount(); ++c)
        if (grid()->text(row, c).isEmpty())
            return c;
    return -1;
}

int AllocationEditing::appendAssignmentColumn()
{
    AllocationGrid *g = grid();
    const int column = g->columnCount();
    g->insertColumn(column);
    g->setColumnWidth(column, allocview::AssignmentWidth);
    // Item columns are numbered from 1 starting at column 2: a grid of 5 columns gets index 5, and
    // its header ends in 4.
    const QString header = allocview::AssignmentHeader + QString::number(column - 1);
    g->setText(0, column, header);
    // The header text has to be set before this line, since writing it creates the cell item that
    // is coloured here.
    g->item(0, column)->setBackground(toQColor(AllocationGrid::HeaderBackground));
    g->setColumnWidth(column, std::max(allocview::AssignmentWidth, AssignmentColumnWidth(header)));
    return column;
}

// Closes gaps by moving the items left in their order: A, blank, B becomes A, B, blank. Reading
// past the end of the list yields an empty string, which clears the cells left over, and cells
// that already match are not written.
void AllocationEditing::compactAssignments(int row)
{
    QStringList items;
    for (int c = FirstAssignmentColumn; c < grid()->columnCount(); ++c)
        if (const QString text = grid()->text(row, c); !text.isEmpty())
            items << text;
    for (int c = FirstAssignmentColumn; c < grid()->columnCount(); ++c) {
        const QString wanted = items.value(c - FirstAssignmentColumn);
        if (grid()->text(row, c) != wanted)
            grid()->setText(row, c, wanted);
    }
}

void AllocationEditing::setCursor(int row, int column)
{
    // A real change of cell emits currentCellChanged, so onAllocationCursorMoved runs from here as
    // well and refreshes the colours, labels and free cell.
    grid()->setCurrentCell(row, column);
}

void AllocationEditing::updateTotals()
{
    window_.updateAllocationTotals();
}

// Publishes the place for the next item in the shared state. It is refreshed on cursor moves,
// before the modal editor opens and after an item is deleted.
void AllocationEditing::setFreeCell(int row)
{
    const int column = firstEmptyAssignmentColumn(row);
    if (column < 0)
        return;
    context_.assignments.gNextFreeColumn = column;
    context_.assignments.gNextFreeRow = row;
}

void AllocationEditing::colourCursorRow(int row, int column)
{
    AllocationGrid *g = grid();
    const QBrush white(toQColor(colours::White));
    const QBrush green(toQColor(colours::Green));
    const QBrush yellow(toQColor(colours::Yellow));
    const QBrush black(toQColor(colours::Black));
    // Only cells whose colours change are written, so that a move repaints two rows.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 1; c < g->columnCount(); ++c) {
            // A cell never written has no item to carry a colour, so an empty one is created
            // first.
            if (!g->item(r, c))
                g->setText(r, c, QString());
            QTableWidgetItem *cell = g->item(r, c);
            // The cursor's cell is yellow, the rest of its row green and other rows white. Column
            // 0 lies outside the loop and keeps its background.
            const QBrush &wanted = r != row ? white : c == column ? yellow : green;
            if (cell->background() != wanted)
                cell->setBackground(wanted);
            if (cell->foreground() != black)
                cell->setForeground(black);
        }
    if (column == 0 && g->item(row, 0))
        g->item(row, 0)->setForeground(black);
}

void AllocationEditing::onAllocationCursorMoved(int row, int column)
{
    AllocationGrid *g = grid();
    // Qt reports -1 when there is no current cell, for example after the grid was emptied; row 0
    // is the header.
    if (row < 1 || column < 0 || row >= g->rowCount()) {
        // The header row is never edited nor coloured.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    // This is the name a later edit is renamed from, so it has to be taken before typing starts.
    if (column == 0)
        context_.assignments.gOldTeacherName = g->text(row, 0);
    setFreeCell(row);
    if (AssignmentEditorWindow *editor = editorWindow())
        editor->followGridRow(g->text(row, 0), g->text(row, 1));
    colourCursorRow(row, column);
    // Names are typed in place; the other columns refuse in-place editing, and items go through
    // the editor window.
    if (column == 0) {
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
        g->setFrozenColumnCount(0);
    } else {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The teacher view freezes the name and the total, the class view just its first column;
        // with the cursor in column 0 nothing is frozen.
        g->setFrozenColumnCount(teacherViewShown() ? 2 : 1);
    }
    window_.rowAtLabel()->setText(editingtext::RowAt.arg(row));
    // The header row is not counted: a grid of 21 rows shows 20.
    window_.rowCountLabel()->setText(editingtext::RowCount.arg(g->rowCount() - 1));
}

// Gives the message to show, or an empty string when the name can be used. An empty name counts as
// no problem here; the caller does not treat it as a rename.
QString AllocationEditing::renameProblem(int row, const QString &name) const
{
    switch (CheckListName(name)) {
    case ListNameProblem::ForbiddenMark:
        return TeacherNameMarksMessage();
    case ListNameProblem::NotStorable:
        return teachertext::NotStorableMessage;
    case ListNameProblem::Empty:
    case ListNameProblem::None:
        break;
    }
    // The edited row is left out because its cell already holds the new name and would match
    // itself.
    for (int r = 1; r < grid()->rowCount(); ++r)
        if (r != row && grid()->text(r, 0) == name)
            return editingtext::DuplicateName;
    // The list stored in the document is checked too, so a name that has no row in this grid is
    // also refused.
    const DocumentSnapshot doc(context_.document.gDocumentPath, ProgramDocumentPassword());
    if (NameListContains(ReadTeacherNameList(doc), name))
        return editingtext::DuplicateName;
    return {};
}

// Runs from the event queue after the edit, so the view and the row are checked again: either may
// have changed since the text was written.
void AllocationEditing::onAllocationCellEdited(int row, const QString &before)
{
    AllocationGrid *g = grid();
    if (!teacherViewShown() || row < 1 || row >= g->rowCount())
        return;
    {
        QString name = g->text(row, 0);
        // Removes plain spaces anywhere in the name, not just at the ends: "A B" becomes "AB".
        name.remove(QLatin1Char(' '));
        if (name != g->text(row, 0))
            g->setText(row, 0, name);
        // Filling a blank cell or emptying a name is not a rename: with one side missing there are
        // no lessons to carry over.
        if (!name.isEmpty() && !before.isEmpty() && name != before) {
            if (const QString problem = renameProblem(row, name); !problem.isEmpty()) {
                context_.prompts.message(problem);
                g->setText(row, 0, before);
            } else {
                // The row's subjects go to RenameTeacherLessons along with both names, to narrow
                // down which lessons take the new one.
                QStringList subjects;
                for (int c = FirstAssignmentColumn; c < g->columnCount(); ++c)
                    if (const auto item = AssignmentItem::parse(g->text(row, c)))
                        subjects << item->subject; // a part-time one keeps "(兼)" and matches no lesson
                if (masterGridReady())
                    RenameTeacherLessons(context_.grid.gMasterGrid, before, name, subjects);
                // The buffer and the queue are updated even when the master grid was not ready.
                RenameTeacherInBuffer(context_.scheduler, before, name);
                // Renames queue up in order: A to B and then B to C leaves two entries, which have
                // to be applied in that sequence.
                context_.document.gTeacherRenameQueue << RenameQueueEntry(before, name);
                context_.document.gDocumentModified = true;
                if (g->currentRow() == row && g->currentColumn() == 0)
                    context_.assignments.gOldTeacherName = name; // a second edit renames from here
            }
        }
    }
    // An empty first item column is taken to mean no items at all, which relies on items being
    // packed to the left.
    if (!g->text(row, 0).isEmpty() && g->text(row, FirstAssignmentColumn).isEmpty())
        g->setText(row, 1, QStringLiteral("0"));
    updateTotals();
}

void AllocationEditing::onAllocationCellClicked()
{
    // A click on the cell that is already current moves no cursor, so an open editor is refreshed
    // from the click itself.
    if (AssignmentEditorWindow *editor = editorWindow())
        editor->showSelectedTeacherItems();
}

void AllocationEditing::showAllocationMenu(const QPoint &viewportPosition)
{
    // The menu commands act on the current row, so the cursor first moves to the cell under the
    // pointer. A click outside the cells leaves it where it was.
    const QModelIndex under = grid()->indexAt(viewportPosition);
    if (under.isValid())
        setCursor(under.row(), under.column());
    using Item = CourseAllocationWindow::MenuItem;
    const bool teacherView = teacherViewShown();
    // These three commands need the teacher view's rows; the item for deleting everything is not
    // touched and serves both views.
    for (const Item item : {Item::AddAssignment, Item::DeleteSelected, Item::DeleteTeacher})
        window_.menuItem(item)->setVisible(teacherView);
    window_.allocationMenu()->popup(grid()->viewport()->mapToGlobal(viewportPosition));
}

void AllocationEditing::onAllocationDoubleClick(int /*row*/, int column)
{
    // Name and total columns are left out, and an editor that is already open is not opened again.
    if (column >= FirstAssignmentColumn && !editorWindow() && teacherViewShown())
        openEditorWindow(false);
}

void AllocationEditing::onAllocationEnter()
{
    AllocationGrid *g = grid();
    const int row = g->currentRow();
    const int column = std::max(g->currentColumn(), 0);
    if (row < 0)
        return;
    // In the teacher view Enter on the last row grows the table: with rows 0 to 9 it adds row 10
    // and the cursor moves there. In the class view the cursor stays on the last row.
    if (teacherViewShown() && row == g->rowCount() - 1) {
        g->insertRow(g->rowCount());
        if (column == 0)
            g->setFrozenColumnCount(0);
    }
    if (row + 1 < g->rowCount())
        setCursor(row + 1, column);
}

void AllocationEditing::onAddAssignmentMenu()
{
    const int row = grid()->currentRow();
    if (row < 1)
        return;
    // The free cell is set for this row before the dialog opens, since exec() does not return
    // until the dialog closes.
    setFreeCell(row);
    openEditorWindow(true);
}

AssignmentEditorWindow *AllocationEditing::openEditorWindow(bool modal)
{
    if (AssignmentEditorWindow *open = editorWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    editor_ = new AssignmentEditorWindow(*this, &window_);
    window_.setEditorWindow(editor_);
    if (modal) {
        editor_->exec();
        // The dialog has already closed by now, so there is no open window to hand back.
        return nullptr;
    }
    editor_->show();
    return editor_;
}

void AllocationEditing::deleteCursorAssignment()
{
    AllocationGrid *g = grid();
    const int row = g->currentRow();
    const int column = g->currentColumn();
    if (row < 1 || column < 0)
        return;
    if (column == 0) {
        g->setText(row, 0, QString()); // the next teacher-view save skips the row
        context_.assignments.gAllocationModified = true;
        return;
    }
    // Parsed before any cell changes; the copy still names the removed class and subject when the
    // lessons are unscheduled at the end. A blank cell or a total does not parse, and nothing
    // happens.
    const auto item = AssignmentItem::parse(WithoutPartTimeMarker(g->text(row, column)));
    if (!item)
        return;
    context_.assignments.gAssignedPairs =
        RemoveListEntry(context_.assignments.gAssignedPairs, QLatin1Char(','), item->pair());
    // The total falls by the item's periods: 12 with an item of 4 removed leaves 8.
    g->setText(row, 1, QString::number(TextToInt(g->text(row, 1)) - item->periods));
    // Moves the later items one column left: deleting B from A, B, C, D gives A, C, D, D, and the
    // write after the loop blanks the last one.
    const int last = g->columnCount() - 1;
    for (int c = column; c < last; ++c)
        g->setText(row, c, g->text(row, c + 1));
    g->setText(row, last, QString());
    setFreeCell(row);
    trimEmptyColumns();
    updateTotals();
    if (masterGridReady())
        UnscheduleClassSubjectLessons(context_.document, context_.grid, context_.scheduler, context_.assignments,
                                      context_.host, item->className, item->subject);
    context_.assignments.gAllocationModified = true;
}

// Drops blank columns from the right and stops at the first that has text in some row. With 7
// columns and the last two blank, 5 remain; the name, the total and one item column are always
// kept.
void AllocationEditing::trimEmptyColumns()
{
    AllocationGrid *g = grid();
    constexpr int FewestColumns = 3;
    while (g->columnCount() > FewestColumns) {
        const int last = g->columnCount() - 1;
        // Starts below the header, whose text would otherwise keep an empty column alive.
        for (int r = 1; r < g->rowCount(); ++r)
            if (!g->text(r, last).isEmpty())
                return;
        g->removeColumn(last);
    }
}

// Reads the pairs from the cells, so it has to run before the row is cleared or removed. Cells
// that do not parse as an item are passed over.
void AllocationEditing::removeRowPairs(int row)
{
    for (int c = FirstAssignmentColumn; c < grid()->columnCount(); ++c) {
        if (const auto item = AssignmentItem::parse(WithoutPartTimeMarker(grid()->text(row, c))))
            context_.assignments.gAssignedPairs =
        RemoveListEntry(context_.assignments.gAssignedPairs, QLatin1Char(','), item->pair());
    }
}

void AllocationEditing::deleteTeacherAssignments()
{
    AllocationGrid *g = grid();
    const int row = g->currentRow();
    if (row < 1 || !teacherViewShown())
        return;
    g->setText(row, 1, QStringLiteral("0"));
    removeRowPairs(row);
    for (int c = FirstAssignmentColumn; c < g->columnCount(); ++c)
        g->setText(row, c, QString());
    const QString name = g->text(row, 0);
    // The row keeps its name; a row without one has no lessons that could be looked up by teacher.
    if (!name.isEmpty() && masterGridReady())
        UnscheduleTeacherLessons(context_.document, context_.grid, context_.scheduler, context_.assignments,
                                 context_.host, name);
    updateTotals();
    context_.assignments.gAllocationModified = true;
}

void AllocationEditing::clearAssignmentCells()
{
    AllocationGrid *g = grid();
    const bool teacherView = teacherViewShown();
    // The teacher view: column 1 the totals, columns 2 on the items. The class view: every
    // column from 1 on holds the teacher of its class and the row's subject.
    const int first = teacherView ? FirstAssignmentColumn : 1;
    for (int r = 1; r < g->rowCount(); ++r) {
        if (teacherView)
            g->setText(r, 1, QStringLiteral("0"));
        for (int c = first; c < g->columnCount(); ++c) {
            if (!g->text(r, c).isEmpty())
                g->setText(r, c, QString());
        }
    }
    // No item is left in the table, so the list is emptied as a whole instead of pair by pair.
    context_.assignments.gAssignedPairs.clear();
}

// Returns false when the question is declined, with nothing changed. After a yes the table is
// cleared even if the master grid is not ready for unscheduling.
bool AllocationEditing::deleteEveryAssignment()
{
    if (!context_.prompts.ask(editingtext::DeleteEveryQuestion, MessageIcon::Information))
        return false;
    clearAssignmentCells();
    if (masterGridReady())
        UnscheduleEveryLesson(context_.document, context_.grid, context_.scheduler, context_.assignments,
                              context_.host);
    updateTotals();
    context_.assignments.gAllocationModified = true;
    return true;
}

// Unlike deleteEveryAssignment, this asks nothing and works on the allocation table alone;
// scheduled lessons stay where they are.
void AllocationEditing::clearAllAssignments()
{
    clearAssignmentCells();
    updateTotals();
    context_.assignments.gAllocationModified = true;
}

void AllocationEditing::deleteAllocationRow()
{
    AllocationGrid *g = grid();
    const int row = g->currentRow();
    if (row < 1)
        return;
    // Copied before removeRow, because the question and the unscheduling both need it.
    const QString name = g->text(row, 0);
    const QString question = name.isEmpty() ? editingtext::DeleteRowQuestion.arg(row)
                                            : editingtext::DeleteNamedRowQuestion.arg(name);
    if (!context_.prompts.ask(question, MessageIcon::Information))
        return;
    const bool teacherView = teacherViewShown();
    // Class view cells hold teachers, not items, so there are no pairs to read from them.
    if (teacherView)
        removeRowPairs(row);
    g->removeRow(row);
    if (teacherView && !name.isEmpty() && masterGridReady())
        UnscheduleTeacherLessons(context_.document, context_.grid, context_.scheduler, context_.assignments,
                                 context_.host, name);
    // The cursor stays at the same position, or goes to the new last row: deleting row 5 of rows 0
    // to 5 puts it on row 4. With just the header left it is not set.
    if (g->rowCount() > 1)
        setCursor(std::min(row, g->rowCount() - 1), 0);
    updateTotals();
    context_.assignments.gAllocationModified = true;
}

void AllocationEditing::onEditAssignmentsButton()
{
    const AllocationSetupGap gap = FindAllocationSetupGap(context_.document.gDocumentPath, false);
    if (gap != AllocationSetupGap::None) {
        // The allocation window closes first, asking about its changes; while it keeps them
        // (a save that did not happen) no other window opens beside it.
        ReportAllocationSetupGap(gap, context_.prompts, context_.openers, context_.gates,
                                 [this] { return window_.close(); });
        return;
    }
    // The editor works on a teacher's row, so it does not open unless the teacher view is showing.
    if (!window_.showTeacherAllocationView())
        return;
    openEditorWindow(false);
}

// Exchanges the texts of all columns, name and total included. Colours stay with their rows until
// the callers' cursor move repaints them.
void AllocationEditing::swapRows(int first, int second)
{
    AllocationGrid *g = grid();
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString text = g->text(first, c);
        g->setText(first, c, g->text(second, c));
        g->setText(second, c, text);
    }
}

void AllocationEditing::moveAllocationRowDown()
{
    const int row = grid()->currentRow();
    if (row < 1 || row >= grid()->rowCount() - 1)
        return;
    swapRows(row, row + 1);
    // The cursor follows the moved teacher, so pressing the button again carries the same row
    // further.
    setCursor(row + 1, 0);
}

void AllocationEditing::moveAllocationRowUp()
{
    const int row = grid()->currentRow();
    // Row 2 is the first that can move up; row 1 would change places with the header.
    if (row < 2 || row >= grid()->rowCount())
        return;
    swapRows(row, row - 1);
    setCursor(row - 1, 0);
}

void AllocationEditing::onAllocationTutorialButton()
{
    context_.openers.openAssignmentTutorial();
    window_.tutorialButton()->setEnabled(false);
}

} // namespace kelvor
