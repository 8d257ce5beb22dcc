/*
 * Runs the subject settings dialog: a table widget displays a SubjectGrid, and the grid holds the
 * real contents. Edits, menu commands and buttons change the grid first, then afterChange runs the
 * capacity check and refresh copies the grid back into the widgets. While that copying runs,
 * updating_ is set so that the table's own signals are not taken for typing or cursor moves.
 * Saving, moving on to the next window and closing meet in the modified flag of the grid, and
 * done() asks about unsaved edits. The free functions at the end check the document's state, open
 * the window, or first copy the settings from another document.
 */
#include "setup/SubjectSettingsWindow.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/LockState.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/GridColumnFit.h"
#include "platform/NamedControls.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "setup/SubjectStore.h"
#include "setup/SubjectWorkbook.h"

#include <QAbstractItemDelegate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace kelvor {
namespace {

constexpr int Gap = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 28;
constexpr int GridLeft = 12;
constexpr int GridTop = 12;

// No length is passed, so fromUtf16 reads up to the terminating zero; the constant has to be
// zero-terminated.
QString workbookFilter()
{
    return QString::fromUtf16(kWorkbookFilter);
}

// The name and caption are decoded as UTF-8, and the object name lets the button be found by name.
// The parent owns the button, so nothing here deletes it.
QPushButton *makeButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->resize(ButtonWidth, ButtonHeight);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = ui::NamedLabel(parent, QString::fromUtf8(name), text);
    label->resize(ButtonWidth + 10, 20);
    return label;
}

} // namespace

// build() has to come first because refresh() writes to the table, labels and buttons it creates.
// The grid is then filled from the document, and OnSubjectCursorMoved is called explicitly: the
// first refresh sets the current cell with updating_ on, so the table's signal would not reach the
// grid.
SubjectSettingsWindow::SubjectSettingsWindow(const SubjectSettingsContext &context, QWidget *parent)
    : QDialog(parent), document_(context.document), structure_(context.structure), masterGrid_(context.grid),
      scheduler_(context.scheduler), prompts_(context.prompts), host_(context.host), desktop_(context.desktop),
      links_(context.links), documentPath_(context.document.gDocumentPath)
{
    build();

    // OnSubjectSettingsCreated with LoadSubjectGrid.
    host_.setBusy(true);
    host_.setStatusText(0, subjectwindow::ReadingStatus);
    const DocumentSnapshot document(document_.gDocumentPath, ProgramDocumentPassword());
    BuildSubjectGrid(structure_, grid_, document);
    grid_.setCursor(1, 0);
    grid_.OnSubjectCursorMoved(1, 0);
    refresh();
    fitColumns();
    host_.setStatusText(0, subjectwindow::ReadDoneStatus);
    host_.setBusy(false);
}

void SubjectSettingsWindow::build()
{
    setObjectName(QStringLiteral("SubjectSettingsWindow"));
    setWindowTitle(subjecttext::Caption);
    resize(717, 519);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("高级表格1"));
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    table_->setToolTip(subjectwindow::GridTip);
    // Qt delivers key presses to the table but mouse events to its viewport, so eventFilter needs
    // to be installed on both.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    // itemChanged is also raised when code changes an item's text, colour, alignment or flags, not
    // only when the user types. onItemChanged tells the two apart by updating_.
    connect(table_, &QTableWidget::itemChanged, this, &SubjectSettingsWindow::onItemChanged);
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentCellChanged(row, column); });
    // Enter that ends an edit: the delegate closes the editor with SubmitModelCache.
    connect(table_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // Qt commits the typed text before it closes the editor, so editCell has already
                // run here. The zero timer postpones the cursor move until the view has finished
                // closing the editor. Ending an edit by Tab, Escape or loss of focus carries
                // another hint and does not move the cursor this way.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, &SubjectSettingsWindow::OnSubjectGridEnter);
            });

    insertAbove_ = makeButton(this, "科目_上插一行", "上插一行");
    insertAtEnd_ = makeButton(this, "科目_下插一行", "下插一行");
    save_ = makeButton(this, "科目_保存", "保存");
    export_ = makeButton(this, "科目_导出", "导出");
    import_ = makeButton(this, "导入科目", "导入");
    next_ = makeButton(this, "科目_下一步", "下一步");
    connect(insertAbove_, &QPushButton::clicked, this, &SubjectSettingsWindow::InsertSubjectRowAbove);
    connect(insertAtEnd_, &QPushButton::clicked, this, &SubjectSettingsWindow::InsertSubjectRowAtEnd);
    connect(save_, &QPushButton::clicked, this, &SubjectSettingsWindow::OnSaveSubjectSettings);
    connect(export_, &QPushButton::clicked, this, &SubjectSettingsWindow::ShowSubjectExportMenu);
    connect(import_, &QPushButton::clicked, this, &SubjectSettingsWindow::ImportSubjectWorkbook);
    connect(next_, &QPushButton::clicked, this, &SubjectSettingsWindow::OnSubjectSettingsNext);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them. In this window Enter belongs to the grid.
    for (QPushButton *button : {insertAbove_, insertAtEnd_, save_, export_, import_, next_})
        button->setAutoDefault(false);

    label3_ = makeLabel(this, "标签3", QStringLiteral("全校总课时:"));
    label4_ = makeLabel(this, "标签4", QStringLiteral("0"));
    label6_ = makeLabel(this, "标签6", QStringLiteral("平均课时量:"));
    label5_ = makeLabel(this, "标签5", QString());
    label2_ = makeLabel(this, "标签2", QStringLiteral("视频："));
    label2_->resize(40, 20);
    tutorial_ = ui::TutorialButton(this);
    tutorial_->resize(24, 24);
    connect(tutorial_, &QToolButton::clicked, this, &SubjectSettingsWindow::OnSubjectTutorialButton);

    group_ = new QGroupBox(QStringLiteral("说明"), this);
    group_->setObjectName(QStringLiteral("分组框1"));
    label1_ = new QLabel(subjectwindow::Explanation, group_);
    label1_->setObjectName(QStringLiteral("标签1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    editMenu_ = new QMenu(QStringLiteral("编辑"), this);
    editMenu_->setObjectName(QStringLiteral("编辑"));
    // Each entry pairs a caption with the slot it triggers; the caption also becomes the action's
    // object name. Several entries share their slot with a button, so a change to such a slot
    // affects both ways in.
    const QList<QPair<QString, void (SubjectSettingsWindow::*)()>> items = {
        {QStringLiteral("删除行"), &SubjectSettingsWindow::DeleteSubjectRow},
        {QStringLiteral("插入行"), &SubjectSettingsWindow::InsertSubjectRowAbove},
        {QStringLiteral("向右填充"), &SubjectSettingsWindow::FillSubjectCellRight},
        {QStringLiteral("向下填充"), &SubjectSettingsWindow::FillSubjectCellDown},
        {QStringLiteral("本行不排入课表"), &SubjectSettingsWindow::MarkRowPartTime},
        {QStringLiteral("恢复本行排入课表"), &SubjectSettingsWindow::UnmarkRowPartTime},
        {QStringLiteral("导出科目设置"), &SubjectSettingsWindow::ShowSubjectExportMenu},
        {QStringLiteral("导出科目模板表"), &SubjectSettingsWindow::ExportSubjectTemplate},
        {QStringLiteral("导入科目设置"), &SubjectSettingsWindow::ImportSubjectWorkbook},
        {QStringLiteral("清除课时设置"), &SubjectSettingsWindow::ClearSubjectPeriods},
    };
    for (const auto &item : items) {
        QAction *action = editMenu_->addAction(item.first);
        action->setObjectName(item.first);
        connect(action, &QAction::triggered, this, item.second);
    }

    exportMenu_ = new QMenu(QStringLiteral("科目菜单_导出"), this);
    exportMenu_->setObjectName(QStringLiteral("科目菜单_导出"));
    QAction *templateAction = exportMenu_->addAction(QStringLiteral("模板"));
    templateAction->setObjectName(QStringLiteral("模板"));
    connect(templateAction, &QAction::triggered, this, &SubjectSettingsWindow::ExportSubjectTemplate);
    QAction *tableAction = exportMenu_->addAction(QStringLiteral("科目表"));
    tableAction->setObjectName(QStringLiteral("科目表"));
    connect(tableAction, &QAction::triggered, this, &SubjectSettingsWindow::ExportSubjectTable);

    // The window is still hidden, so the resize at the top of build() delivers its resize event
    // only when the window is shown. This call gives the children their places before that.
    LayoutSubjectSettingsWindow();
}

// Copies the whole grid into the widgets, in that direction only. With 3 grades and 2 subjects the
// table gets 7 columns and 4 rows, of which rows 1 and 2 can be edited. updating_ is a plain flag
// and not a counter: a nested refresh or fitColumns would clear it too early, so the two have to
// run one after the other.
void SubjectSettingsWindow::refresh()
{
    updating_ = true;
    const int rows = grid_.rowCount();
    const int columns = grid_.columnCount();
    table_->setColumnCount(columns);
    table_->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem *item = table_->item(r, c);
            // Cells added by a larger row or column count have no item yet. Once handed over by
            // setItem, the item belongs to the table and is reused by later refreshes.
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(r, c, item);
            }
            const SubjectCell &cell = grid_.cell(r, c);
            if (item->text() != cell.text)
                item->setText(cell.text);
            item->setBackground(toQColor(cell.background));
            item->setForeground(toQColor(cell.textColour));
            item->setTextAlignment(Qt::AlignCenter);
            // The header and the computed totals row are not typed into.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (grid_.isSubjectRow(r))
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
        }
    // Setting the current cell raises currentCellChanged, whose handler calls refresh again.
    // updating_ is still on here, which stops that loop.
    if (table_->currentRow() != grid_.cursorRow() || table_->currentColumn() != grid_.cursorColumn())
        table_->setCurrentCell(grid_.cursorRow(), grid_.cursorColumn());

    QPalette palette = table_->palette();
    const ColorRef selection = grid_.selectionColour();
    palette.setColor(QPalette::Highlight, toQColor(selection));
    // White text would vanish on a white selection, so that one colour gets black text and the
    // others get white.
    palette.setColor(QPalette::HighlightedText,
                     toQColor(selection == colours::White ? colours::Black : colours::White));
    table_->setPalette(palette);

    insertAtEnd_->setEnabled(grid_.insertAtEndEnabled());
    label4_->setText(grid_.schoolTotalText());
    // An empty average leaves the label with the text it already shows.
    if (!grid_.averageText().isEmpty())
        label5_->setText(grid_.averageText());
    updating_ = false;
}

// The guard keeps item signals raised during the fitting from being handled as edits. It measures
// what the table shows, so call it after refresh().
void SubjectSettingsWindow::fitColumns()
{
    updating_ = true;
    AutoFitGridColumns(*table_);
    updating_ = false;
}

// The common end of the commands that change the grid. The check comes before the refresh so that
// whatever it alters in the grid is drawn in the same pass.
void SubjectSettingsWindow::afterChange()
{
    grid_.CheckSubjectCapacity(0);
    refresh();
}

// Hands an edit to the grid and carries out what the grid asks for in return. The refresh comes
// before the message, so the table already shows the text the grid kept, which may differ from
// what was typed, while the message is open. Column fitting is last because it depends on the
// refreshed texts.
void SubjectSettingsWindow::editCell(int row, int column, const QString &text)
{
    const SubjectEditResult result = grid_.OnSubjectCellEdited(row, column, text);
    afterChange();
    if (!result.message.isEmpty())
        prompts_.message(result.message, MessageIcon::Information);
    // The pair holds the old name first and the new name second; without a rename the optional is
    // empty and the timetable is not touched.
    if (result.rename)
        RenameSubjectInTimetable(document_, masterGrid_, scheduler_, result.rename->first, result.rename->second);
    if (result.fitColumns)
        fitColumns();
}

// setCurrentCell raises no signal when the cell is already current, so in that case the handler is
// called directly. Either way the grid's cursor ends up on the requested cell.
void SubjectSettingsWindow::moveCursor(int row, int column)
{
    if (table_->currentRow() == row && table_->currentColumn() == column)
        onCurrentCellChanged(row, column);
    else
        table_->setCurrentCell(row, column);
}

void SubjectSettingsWindow::onItemChanged(QTableWidgetItem *item)
{
    if (updating_ || !item)
        return;
    editCell(item->row(), item->column(), item->text());
}

// Qt reports row and column −1 when the table has no current cell; such a position is never passed
// to the grid. The refresh is needed because a cursor move can change the selection colour.
void SubjectSettingsWindow::onCurrentCellChanged(int row, int column)
{
    if (updating_ || row < 0 || column < 0)
        return;
    grid_.OnSubjectCursorMoved(row, column);
    refresh();
}

// Returns true only when the settings were stored; done() relies on this to decide whether the
// window may close. Both checks run before rows are dropped, and if the document check fails the
// second one is not made.
bool SubjectSettingsWindow::OnSaveSubjectSettings()
{
    // A save that is refused changes nothing, not even the rows without periods.
    if (!EditorDocumentStillOpen(document_, documentPath_, prompts_) || !SubjectSaveAllowed(document_, prompts_, grid_)) {
        refresh();
        return false;
    }
    // Looks for a subject row whose total is 0; an empty total counts too, since value() reads it
    // as 0. With totals 12, 0 and empty, the flag becomes true and the notice appears once, before
    // the rows are removed. Row 0 and the last row, the header and the totals, are left out of the
    // search.
    bool anyWithoutPeriods = false;
    for (int r = 1; r <= grid_.rowCount() - 2; ++r)
        anyWithoutPeriods = anyWithoutPeriods || grid_.value(r, grid_.totalColumn()) == 0;
    if (anyWithoutPeriods) {
        prompts_.message(subjectdoc::DropRowsMessage);
        grid_.DropSubjectRowsWithoutPeriods();
        refresh();
    }
    const bool saved = SaveSubjectSettings(document_, masterGrid_, scheduler_, prompts_, host_, grid_, true);
    refresh();
    return saved;
}

// Moves on to course allocation. A school total of 0 stops it at once, and unmodified settings
// skip the save altogether.
void SubjectSettingsWindow::OnSubjectSettingsNext()
{
    if (TextToInt(grid_.schoolTotalText()) == 0) {
        prompts_.message(subjectwindow::NoPeriodsMessage, MessageIcon::Information);
        return;
    }
    // The conditions are evaluated in order: SaveSubjectSettings is called only if there are
    // changes and the document check passed.
    if (grid_.gSubjectSettingsModified
        && (!EditorDocumentStillOpen(document_, documentPath_, prompts_)
            || !SaveSubjectSettings(document_, masterGrid_, scheduler_, prompts_, host_, grid_, false))) {
        refresh();
        return; // a refused save keeps the window open
    }
    host_.setBusy(true);
    links_.showCourseAllocationWindow();
    host_.setBusy(false);
    // close() leads to done(), which asks its question only if the modified flag is still set at
    // that point.
    close();
}

// Accepting, rejecting and closing the dialog all end here, so this is the one place for the
// question about unsaved edits. closing_ marks that the question or the save is in progress: a
// second call arriving meanwhile goes straight to QDialog::done and does not ask again.
void SubjectSettingsWindow::done(int result)
{
    if (!closing_) {
        closing_ = true;
        // A save that does not happen keeps the window open with its edits; 否 drops them.
        if (grid_.gSubjectSettingsModified && prompts_.ask(subjectwindow::CloseQuestion, MessageIcon::Information)
            && !OnSaveSubjectSettings()) {
            // The mark has to be cleared when the window stays open, or the next attempt to close
            // would skip the question and lose the edits.
            closing_ = false;
            return;
        }
        // With WA_DeleteOnClose, Qt deletes the dialog later from the event loop, so the member
        // can still be written after this call.
        QDialog::done(result);
        closing_ = false;
        return;
    }
    QDialog::done(result);
}

// popup returns at once, and the chosen action runs later through its own connection. The menu
// opens at the lower left corner of the export button, even when the command came from the edit
// menu.
void SubjectSettingsWindow::ShowSubjectExportMenu()
{
    exportMenu_->popup(export_->mapToGlobal(QPoint(0, export_->height())));
}

// A cancelled file dialog ends this silently, whereas ExportSubjectTable answers it with a
// message. WriteSubjectWorkbook reports a failure as text, so an empty result means the file was
// written and can be opened.
void SubjectSettingsWindow::ExportSubjectTemplate()
{
    QString path = prompts_.saveFile(QString(), QString(), workbookFilter());
    if (path.isEmpty())
        return;
    path = withWorkbookExtension(path);
    const QString error = WriteSubjectWorkbook(path, SubjectWorkbookRows(grid_, true));
    if (!error.isEmpty()) {
        prompts_.message(error, MessageIcon::Information);
        return;
    }
    prompts_.message(subjectbook::ExportDoneMessage, MessageIcon::Information);
    desktop_.openFile(path);
}

void SubjectSettingsWindow::ExportSubjectTable()
{
    QString path = prompts_.saveFile(QString(), QString(), workbookFilter(), QString());
    if (path.isEmpty()) {
        prompts_.message(subjectbook::NoFileNameMessage, MessageIcon::Question);
        return;
    }
    path = withWorkbookExtension(path);
    host_.setBusy(true);
    const QString error = WriteSubjectWorkbook(path, SubjectWorkbookRows(grid_, false));
    // The busy state ends before the error is examined, so it is lifted on both paths and is not
    // on while a message waits for the user.
    host_.setBusy(false);
    if (!error.isEmpty()) {
        prompts_.message(error, MessageIcon::Information);
        return;
    }
    desktop_.revealFile(path);
}

// Reads the first sheet of a workbook into the grid. The document is not written here; that is
// left to a later save. A wrong header or refused names end the import with a message and without
// a redraw.
void SubjectSettingsWindow::ImportSubjectWorkbook()
{
    const QString path = prompts_.openFile(QString(), QString(), workbookFilter());
    if (path.isEmpty())
        return;
    const SheetReadResult sheet = readFirstSheet(path);
    if (!sheet.ok()) {
        prompts_.message(sheet.error, MessageIcon::Information);
        return;
    }
    QStringList refused;
    const SubjectImport outcome = ReadSubjectWorkbookRows(grid_, sheet.grid, &refused);
    if (outcome == SubjectImport::HeaderMismatch) {
        prompts_.message(subjectbook::HeaderMismatchMessage, MessageIcon::Information);
        return;
    }
    if (outcome == SubjectImport::RefusedNames) {
        prompts_.message(RefusedSubjectNamesMessage(refused), MessageIcon::Information);
        return;
    }
    afterChange();
    // An import that needed a correction shows two messages: first the one about the correction,
    // then the usual completion message.
    if (outcome == SubjectImport::ImportedWithFix)
        prompts_.message(subjectbook::PartTimeFixedMessage, MessageIcon::Information);
    prompts_.message(subjectbook::ImportDoneMessage, MessageIcon::Information);
}

void SubjectSettingsWindow::InsertSubjectRowAbove()
{
    grid_.InsertSubjectRowAbove();
    afterChange();
}

// The cursor routine is run again for the place where the cursor now stands, so that the selection
// colour fits it before afterChange redraws the table.
void SubjectSettingsWindow::InsertSubjectRowAtEnd()
{
    grid_.InsertSubjectRowAtEnd();
    grid_.OnSubjectCursorMoved(grid_.cursorRow(), grid_.cursorColumn());
    afterChange();
}

// Reached in two ways: from eventFilter when no editor is open, and from the delegate's timer
// after Enter has ended an edit.
void SubjectSettingsWindow::OnSubjectGridEnter()
{
    grid_.OnSubjectGridEnter();
    afterChange();
}

// The condition tests whether the optional holds a value, not whether the name has any text, so a
// returned empty name also passes. Only then is the cursor routine run for the new position; the
// check and the redraw follow in either case.
void SubjectSettingsWindow::DeleteSubjectRow()
{
    // The subject's lessons leave the timetable only when the deletion is saved.
    if (grid_.DeleteSubjectRow())
        grid_.OnSubjectCursorMoved(grid_.cursorRow(), grid_.cursorColumn());
    afterChange();
}

void SubjectSettingsWindow::FillSubjectCellRight()
{
    grid_.FillSubjectCellRight();
    afterChange();
}

void SubjectSettingsWindow::FillSubjectCellDown()
{
    grid_.FillSubjectCellDown();
    afterChange();
}

void SubjectSettingsWindow::MarkRowPartTime()
{
    grid_.MarkRowPartTime();
    afterChange();
}

void SubjectSettingsWindow::UnmarkRowPartTime()
{
    grid_.UnmarkRowPartTime();
    afterChange();
}

void SubjectSettingsWindow::ClearSubjectPeriods()
{
    grid_.ClearSubjectPeriods();
    afterChange();
}

// The button is disabled after the click, so clicking it again does not open the tutorial a second
// time.
void SubjectSettingsWindow::OnSubjectTutorialButton()
{
    links_.openSubjectTutorial();
    tutorial_->setEnabled(false);
}

void SubjectSettingsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutSubjectSettingsWindow();
}

// Places the controls by hand from the window size. At 717 × 519 the grid is 597 × 369, its lower
// edge is at 381 and the button column starts at x = 627. Buttons follow every 40 pixels from y =
// 12, so import sits at 172 and the first label at 212. The next button is measured from the
// grid's lower edge instead, 381 − 28 = 353.
void SubjectSettingsWindow::LayoutSubjectSettingsWindow()
{
    const int w = width();
    const int h = height();
    // The lower limits keep the grid at 100 × 100 or more, since the subtraction could go negative
    // in a very small window.
    table_->setGeometry(GridLeft, GridTop, std::max(100, w - 120), std::max(100, h - 150));
    const int left = w - 90;
    const int step = ButtonHeight + Gap;
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge
    // itself. The same holds for right() in the width of the group box.
    const int gridBottom = table_->geometry().bottom() + 1;
    insertAbove_->move(left, table_->y());
    insertAtEnd_->move(left, insertAbove_->y() + step);
    save_->move(left, insertAtEnd_->y() + step);
    export_->move(left, save_->y() + step);
    import_->move(left, export_->y() + step);
    next_->move(left, gridBottom - next_->height());
    label3_->move(left, import_->y() + step);
    label4_->move(left, label3_->y() + 20);
    label6_->move(left, label4_->y() + 24);
    label5_->move(left, label6_->y() + 20);
    label2_->move(left, next_->y() - step);
    tutorial_->move(label2_->x() + tutorial_->width() + 16, label2_->y());
    const int groupTop = gridBottom + 10;
    group_->setGeometry(GridLeft, groupTop, next_->geometry().right() + 1 - GridLeft,
                        std::max(40, h - groupTop - Gap));
    const int inner = 8;
    label1_->setGeometry(inner, 18, group_->width() - 2 * inner, group_->height() - 22);
}

// Handles right clicks on the cells and Enter and Delete on the grid. Returning true consumes the
// event; whatever is not handled goes on to QDialog. The key part is skipped while the current
// cell has an editor, which indexWidget returns.
bool SubjectSettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // The old cursor position has to be stored before moveCursor, which overwrites it.
                gSubjectGridClickRow = grid_.cursorRow();
                gSubjectGridClickColumn = grid_.cursorColumn();
                const QModelIndex index = table_->indexAt(mouse->position().toPoint());
                // The press moves the cursor to the clicked cell, so the menu opened on release
                // works on that cell. A click beside the cells leaves the cursor where it was, and
                // the menu still opens.
                if (index.isValid())
                    moveCursor(index.row(), index.column());
                return true; // a right click opens no editor
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                editMenu_->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    } else if (watched == table_ && event->type() == QEvent::KeyPress
               && !table_->indexWidget(table_->currentIndex())) {
        // Keys of the grid itself; an open editor handles its own (its Enter ends the edit
        // and reaches OnSubjectGridEnter through the delegate).
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnSubjectGridEnter();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            // Delete takes the same route as typing an empty text, with the same checks and
            // messages. On the header and the totals row the key is consumed without effect.
            if (grid_.isSubjectRow(grid_.cursorRow()))
                editCell(grid_.cursorRow(), grid_.cursorColumn(), QString());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// The window is modeless and deletes itself after closing. Callers must not delete it, and the
// returned pointer becomes invalid once the window has closed.
SubjectSettingsWindow *showWindow(const SubjectSettingsContext &context, QWidget *parent)
{
    auto *window = new SubjectSettingsWindow(context, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace

// Returns null when no window was opened. The gates are asked in order, and the second is not
// asked if the first refuses. Without a teacher list the user gets a message and is taken to the
// teacher settings instead.
SubjectSettingsWindow *OpenSubjectSettings(const SubjectSettingsContext &context, QWidget *parent)
{
    if (!context.gates.requireDocument() || !context.gates.requireGradeNames())
        return nullptr;
    const DocumentSnapshot document(context.document.gDocumentPath, ProgramDocumentPassword());
    if (document.read(sections::Teachers, sections::TeacherListKey).isEmpty()) {
        context.prompts.message(documenttext::NoTeachersMessage);
        context.links.openTeacherSettings();
        return nullptr;
    }
    return showWindow(context, parent);
}

// The window lives on the stack and exec() returns when it is closed. It must not get
// WA_DeleteOnClose, because Qt would then delete an object it does not own on the heap. None of
// the checks in OpenSubjectSettings are made here.
void ShowSubjectSettingsModal(const SubjectSettingsContext &context, QWidget *parent)
{
    SubjectSettingsWindow window(context, parent);
    window.exec();
}

// Copies the subject settings of a chosen file into the open document, then opens the window on
// the result. A locked timetable, a cancelled file dialog or a failed copy gives null, and the
// lock is checked before the user has to pick a file.
SubjectSettingsWindow *CopySubjectSettingsFromDocument(const SubjectSettingsContext &context, QWidget *parent)
{
    Prompts &prompts = context.prompts;
    const QString &documentPath = context.document.gDocumentPath;
    if (!context.gates.requireDocument())
        return nullptr;
    if (IsTimetableLocked(context.document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return nullptr;
    }
    if (!context.gates.requireGradeNames())
        return nullptr;
    const QString source =
        prompts.openFile(documenttext::OtherDocumentTitle, timetableFolder(), documenttext::FileFilter);
    if (source.isEmpty())
        return nullptr;
    switch (CopySubjectSettings(documentPath, source)) {
    case SubjectCopy::SourceWithoutSubjects:
        prompts.message(subjectdoc::SourceWithoutSubjectsMessage);
        return nullptr;
    case SubjectCopy::WriteFailed:
        prompts.message(subjectdoc::SaveFailedMessage, MessageIcon::Information);
        return nullptr;
    case SubjectCopy::Copied:
        break;
    }
    // The window must be created after the copy, since its constructor reads the document. It is
    // also needed for the next step: the school total is taken from its grid. If writing that
    // total fails, a message appears but the window stays open and is returned.
    SubjectSettingsWindow *window = showWindow(context, parent);
    // Done only once the school's total is written too.
    if (WriteDocumentValue(documentPath, ProgramDocumentPassword(), sections::Subjects, sections::SubjectTotalKey,
                           window->grid().schoolTotalText())
        != 1)
        prompts.message(subjectdoc::SaveFailedMessage, MessageIcon::Information);
    else
        prompts.message(subjectdoc::CopyDoneMessage);
    return window;
}

} // namespace kelvor
