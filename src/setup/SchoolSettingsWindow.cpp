/*
 * Shows the school settings as a modal dialog and passes the edited form on to be saved. The
 * constructor builds the controls and then fills them from the document; after that, edits set
 * modified_, which decides whether 下一步 has to save and whether closing asks first. Both ways of
 * saving run validateSchoolSettings, then the lock check, then the save gate, and they read the
 * form from the controls afresh for the gate. The grid keeps its headers in row 0, so grade i of
 * the form stands in row i + 1. Changes made by code are wrapped in signal blockers where they
 * must not count as edits or start another handler.
 */
#include "setup/SchoolSettingsWindow.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/LockState.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "setup/SetupControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace kelvor {
namespace {

constexpr ColorRef HeaderRowColour = 12632256; // silver
const QString VocationalCollege = QStringLiteral("职业院校");

using setupui::named;

QLabel *label(const QString &name, const QString &text, QWidget *parent, int left, int top)
{
    return setupui::label(name, text, parent, {left, top});
}

QComboBox *comboBox(const QString &name, QWidget *parent, int left, int top, int width)
{
    auto *box = named(new QComboBox(parent), name);
    box->setGeometry(left, top, width, 22);
    return box;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent, int left, int top,
                    int width)
{
    return setupui::button(name, text, parent, {left, top, width, 26});
}

void addNumbers(QComboBox *box, int first, int last)
{
    // Both ends are included.
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i));
}

void choose(QComboBox *box, const QString &text)
{
    // A text that is not in the list gives index -1, which leaves the box without a choice. An
    // unknown stored value thus shows as blank, and the checks before a save ask for it.
    box->setCurrentIndex(box->findText(text));
}

} // namespace

SchoolSettingsWindow::SchoolSettingsWindow(SetupContext &context)
    : QDialog(context.parent), context_(context)
{
    setObjectName(QStringLiteral("SchoolSettingsWindow"));
    setWindowTitle(schooltext::WindowCaption);
    setModal(true);
    setFixedSize(566, 422);
    // The controls have to exist before the height is fitted to them and before fill() writes into
    // them.
    buildControls();
    setupui::FitHeightToControls(*this);
    fill(ReadSchoolForm(context_.document.gDocumentPath, context_.clock.now().date()));
}

void SchoolSettingsWindow::buildControls()
{
    auto *basics = named(new QGroupBox(QStringLiteral("基础信息"), this), QStringLiteral("分组框1"));
    basics->setGeometry(16, 8, 534, 76);
    label(QStringLiteral("标签13"), QStringLiteral("学校类型"), basics, 12, 24);
    type_ = comboBox(QStringLiteral("组合框1"), basics, 68, 20, 112);
    type_->addItems(SchoolTypes());
    label(QStringLiteral("标签27"), QStringLiteral("年级数"), basics, 190, 24);
    gradeCount_ = comboBox(QStringLiteral("组合框2"), basics, 234, 20, 80);
    gradeCount_->setEditable(true);
    // Without this, Enter would add the typed number to the list of offered counts.
    gradeCount_->setInsertPolicy(QComboBox::NoInsert);
    // No completion, so that a typed digit is not extended to a number from the list, which would
    // change the rows of the grid.
    gradeCount_->setCompleter(nullptr);
    // The key presses go to the inner line edit and not to the box, so the filter sits there. The
    // line edit exists only once the box is editable.
    gradeCount_->lineEdit()->installEventFilter(this);
    addNumbers(gradeCount_, 1, 7);
    label(QStringLiteral("标签14"), QStringLiteral("每周上课天数"), basics, 336, 24);
    days_ = comboBox(QStringLiteral("组合框3"), basics, 424, 20, 96);
    addNumbers(days_, 1, schoollimits::MaxDaysPerWeek);

    label(QStringLiteral("标签4"), QStringLiteral("校名"), basics, 12, 50);
    schoolName_ = named(new QLineEdit(basics), QStringLiteral("编辑框1"));
    schoolName_->setGeometry(42, 46, 144, 22);
    startYear_ = comboBox(QStringLiteral("组合框9"), basics, 196, 46, 74);
    addNumbers(startYear_, schoollimits::FirstYear, schoollimits::LastStartYear);
    label(QStringLiteral("标签3"), QStringLiteral("至"), basics, 276, 50);
    endYear_ = comboBox(QStringLiteral("组合框10"), basics, 294, 46, 74);
    // The list runs one year ahead of the start years, so start + 1 can be chosen for the last
    // start year as well.
    addNumbers(endYear_, schoollimits::FirstYear + 1, schoollimits::LastStartYear + 1);
    label(QStringLiteral("标签2"), QStringLiteral("学年度第"), basics, 372, 50);
    semester_ = comboBox(QStringLiteral("组合框11"), basics, 428, 46, 52);
    semester_->addItems({schooltext::FirstSemester, schooltext::SecondSemester});
    label(QStringLiteral("标签1"), QStringLiteral("学期"), basics, 486, 50);

    auto *classes = named(new QGroupBox(QStringLiteral("班级与每天课时"), this), QStringLiteral("分组框2"));
    classes->setGeometry(16, 90, 534, 246);
    label(QStringLiteral("标签5"), QStringLiteral("请根据你校实际在下面的表格内修改相应的数值:"), classes, 14, 20);
    // Starts with the header row alone. The grid's own headers are hidden, and fill() writes the
    // titles into row 0 as ordinary cells.
    grid_ = named(new QTableWidget(1, 5, classes), QStringLiteral("高级表格1"));
    grid_->setGeometry(12, 42, 510, 194);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);

    tutorial_ = ui::TutorialButton(this);
    tutorial_->setGeometry(16, 344, 26, 26);
    save_ = button(QStringLiteral("按钮4"), QStringLiteral("保存"), this, 402, 344, 62);
    next_ = button(QStringLiteral("班级_下一步"), QStringLiteral("下一步"), this, 482, 344, 62);

    gridMenu_ = named(new QMenu(this), QStringLiteral("学校右键"));
    connect(gridMenu_->addAction(QStringLiteral("向上粘贴")), &QAction::triggered, this,
            &SchoolSettingsWindow::pasteGradeCellUp);
    connect(gridMenu_->addAction(QStringLiteral("向下粘贴")), &QAction::triggered, this,
            &SchoolSettingsWindow::pasteGradeCellDown);
    connect(gridMenu_->addAction(QStringLiteral("删除选择的行")), &QAction::triggered, this,
            &SchoolSettingsWindow::deleteGradeRow);
    for (QAction *action : gridMenu_->actions())
        action->setObjectName(action->text());

    // Tips in place of the main window's balloon tips.
    gradeCount_->setToolTip(QStringLiteral("也可以直接输入年级数"));
    grid_->setToolTip(QStringLiteral("右键可选择快速填充或删除表格行"));
    schoolName_->setToolTip(QStringLiteral("建议与学校公章上的校名一致"));

    // activated comes from a choice of the user and not from setCurrentIndex, so choose() does not
    // set modified_. The text and item signals connected below also come from changes made by
    // code, which is why those changes need blockers.
    connect(type_, &QComboBox::activated, this, &SchoolSettingsWindow::onSchoolTypeChosen);
    connect(gradeCount_, &QComboBox::activated, this, &SchoolSettingsWindow::onGradeCountChosen);
    // Choosing another count from the list changes the edit text too, so this slot adjusts the
    // rows first and onGradeCountChosen then fills them with defaults.
    connect(gradeCount_, &QComboBox::editTextChanged, this, &SchoolSettingsWindow::onGradeCountTyped);
    connect(startYear_, &QComboBox::activated, this, &SchoolSettingsWindow::onStartYearChosen);
    connect(schoolName_, &QLineEdit::textChanged, this, &SchoolSettingsWindow::markModified);
    connect(days_, &QComboBox::activated, this, &SchoolSettingsWindow::markModified);
    connect(endYear_, &QComboBox::activated, this, &SchoolSettingsWindow::markModified);
    connect(semester_, &QComboBox::activated, this, &SchoolSettingsWindow::markModified);
    connect(grid_, &QTableWidget::itemChanged, this, &SchoolSettingsWindow::markModified);
    connect(grid_, &QWidget::customContextMenuRequested, this, &SchoolSettingsWindow::showGridMenu);
    connect(save_, &QPushButton::clicked, this, &SchoolSettingsWindow::onSave);
    connect(next_, &QPushButton::clicked, this, &SchoolSettingsWindow::onNext);
    connect(tutorial_, &QToolButton::clicked, this, &SchoolSettingsWindow::onTutorialButton);
}

void SchoolSettingsWindow::fill(const SchoolForm &form)
{
    // Without this blocker the edit text set below would run onGradeCountTyped and resize the grid
    // in the middle of the filling.
    const QSignalBlocker blockCount(gradeCount_);
    const QSignalBlocker blockName(schoolName_);
    choose(type_, form.schoolType);
    choose(days_, form.days);
    gradeCount_->setEditText(form.gradeCount);
    schoolName_->setText(form.schoolName);
    choose(startYear_, form.startYear);
    choose(endYear_, form.endYear);
    choose(semester_, form.semester);

    // The rows must be there before the cells are written, and setGradeRows blocks the grid's
    // signals itself.
    setGradeRows(static_cast<int>(form.grades.size()));
    {
        const QSignalBlocker blockGrid(grid_);
        for (int column = 0; column < 5; ++column) {
            setCell(0, column, schooltext::GridHeaders[column]);
            QTableWidgetItem *header = grid_->item(0, column);
            // Row 0 is an ordinary row to the grid, so its cells have to be closed to editing one
            // by one.
            header->setFlags(header->flags() & ~Qt::ItemIsEditable);
            header->setBackground(toQColor(HeaderRowColour));
        }
        for (int i = 0; i < form.grades.size(); ++i)
            for (int column = 0; column < 5; ++column)
                setCell(i + 1, column, form.grades[i].cells[column]);
    }
    // Comes last, so that the freshly loaded form counts as unchanged.
    modified_ = false;
}

void SchoolSettingsWindow::setGradeRows(int rows)
{
    const QSignalBlocker block(grid_);
    // Existing rows keep their texts, and just the added ones are filled with blanks. Going from 3
    // to 5 grades, `before` is 4 and the loop fills rows 4 and 5; with fewer grades the surplus
    // rows are cut off at the bottom and the loop does not run.
    const int before = grid_->rowCount();
    grid_->setRowCount(rows + 1);
    for (int row = before; row <= rows; ++row)
        for (int column = 0; column < 5; ++column)
            setCell(row, column, QString());
}

void SchoolSettingsWindow::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid_->item(row, column);
    if (!item) {
        // Items are made on first use, which also gives new cells their centred text. The grid
        // owns the item after setItem.
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, column, item);
    }
    item->setText(text);
}

QString SchoolSettingsWindow::cellText(int row, int column) const
{
    const QTableWidgetItem *item = grid_->item(row, column);
    // A cell without an item reads as empty.
    return item ? item->text() : QString();
}

SchoolForm SchoolSettingsWindow::form() const
{
    SchoolForm form;
    form.schoolType = type_->currentText();
    form.gradeCount = gradeCount_->currentText();
    form.days = days_->currentText();
    form.schoolName = schoolName_->text();
    form.startYear = startYear_->currentText();
    form.endYear = endYear_->currentText();
    form.semester = semester_->currentText();
    // Starts at 1 to leave out the header row. The number of grades comes from the grid and
    // gradeCount from the box; ValidateSchoolForm checks that the two agree.
    for (int row = 1; row < grid_->rowCount(); ++row) {
        GradeRow grade;
        for (int column = 0; column < 5; ++column)
            grade.cells[column] = cellText(row, column);
        form.grades << grade;
    }
    return form;
}

void SchoolSettingsWindow::onSchoolTypeChosen()
{
    // clear() empties the edit text as well. Unblocked, that would run onGradeCountTyped on the
    // empty text and could cost the user the rows already filled in.
    const QSignalBlocker block(gradeCount_);
    const QString text = gradeCount_->currentText();
    gradeCount_->clear();
    addNumbers(gradeCount_, 1, GradeCountForType(type_->currentText()));
    // The old count is put back last, because clearing and refilling the list both change the edit
    // text. The rows stay as they are, even when the new list no longer offers that count.
    gradeCount_->setEditText(text);
    markModified();
}

void SchoolSettingsWindow::onGradeCountChosen(int index)
{
    const int count = gradeCount_->itemText(index).toInt();
    // Yields exactly `count` names, so names[row - 1] below stays in range.
    const QStringList names = DefaultGradeNames(type_->currentText(), count);
    setGradeRows(count);
    {
        const QSignalBlocker block(grid_);
        for (int row = 1; row <= count; ++row) {
            // A choice from the list overwrites every grade row with the defaults, including texts
            // typed before. Choosing the same count again does so too, since activated is also
            // sent for an unchanged choice. Typing a count instead leaves the texts of the
            // remaining rows alone.
            const GradeRow grade = DefaultGradeRow(names[row - 1]);
            for (int column = 0; column < 5; ++column)
                setCell(row, column, grade.cells[column]);
        }
    }
    markModified();
}

void SchoolSettingsWindow::onGradeCountTyped(const QString &text)
{
    const int count = TextToInt(text);
    // A count beyond the bounds leaves the rows alone; the checks before a save name it.
    if (count >= 0 && count <= schoollimits::MaxGrades)
        setGradeRows(count);
    markModified();
}

bool SchoolSettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gradeCount_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && type_->currentText() == VocationalCollege)
            onGradeCountTyped(gradeCount_->currentText());
    }
    // The key is passed on and not swallowed, so the line edit still handles Enter itself.
    return QDialog::eventFilter(watched, event);
}

void SchoolSettingsWindow::onStartYearChosen()
{
    // The end year follows the start year: 2023 selects 2024.
    choose(endYear_, QString::number(startYear_->currentText().toInt() + 1));
    markModified();
}

void SchoolSettingsWindow::markModified()
{
    modified_ = true;
}

void SchoolSettingsWindow::showGridMenu(const QPoint &position)
{
    // The position is relative to the grid's viewport, not to the grid widget, so the viewport has
    // to do the mapping.
    gridMenu_->popup(grid_->viewport()->mapToGlobal(position));
}

void SchoolSettingsWindow::pasteGradeCellDown()
{
    copyCurrentCell(false);
}

void SchoolSettingsWindow::pasteGradeCellUp()
{
    copyCurrentCell(true);
}

void SchoolSettingsWindow::copyCurrentCell(bool upwards)
{
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // Without a current cell both numbers are -1. Row 0 is refused because a header must not be
    // copied over the grades.
    if (row < 1 || column < 0)
        return;
    const QString text = cellText(row, column);
    // The range leaves out the current row and, upwards, the headers. With 5 grades and row 2
    // current, downwards fills rows 3 to 5 and upwards fills row 1. In the name column this
    // produces equal names, which the checks before a save refuse.
    const int first = upwards ? 1 : row + 1;
    const int last = upwards ? row - 1 : grid_->rowCount() - 1;
    {
        const QSignalBlocker block(grid_);
        for (int r = first; r <= last; ++r)
            setCell(r, column, text);
    }
    markModified();
}

void SchoolSettingsWindow::deleteGradeRow()
{
    const int row = grid_->currentRow();
    if (row < 1)
        return;
    // The row goes first and the count is updated after it. The new text runs onGradeCountTyped,
    // which then finds the right number of rows already. In the other order it would cut off the
    // last row as well. With 5 grades, removing one leaves 5 grid rows and the text "4".
    grid_->removeRow(row);
    gradeCount_->setEditText(QString::number(grid_->rowCount() - 1));
    markModified();
}

int SchoolSettingsWindow::validateSchoolSettings()
{
    // The check works on a copy. The zeros it fills in are written back to the grid, so that a
    // later form() returns the same cells that were checked, and this happens on a failed check
    // too.
    SchoolForm checked = form();
    const std::optional<SchoolCheckFailure> failure = ValidateSchoolForm(checked);
    {
        // The zeros put into empty count cells are no edit of the user's.
        const QSignalBlocker block(grid_);
        for (int i = 0; i < checked.grades.size(); ++i)
            for (int column = 1; column < 5; ++column)
                setCell(i + 1, column, checked.grades[i].cells[column]);
    }
    if (!failure)
        return 0;
    context_.prompts.message(failure->message, MessageIcon::Information);
    focusFailure(*failure);
    // 1 stands for a failed check that has already been reported, so the callers just stop without
    // a message of their own.
    return 1;
}

void SchoolSettingsWindow::focusFailure(const SchoolCheckFailure &failure)
{
    // GradeCell has no entry in the array below, so it must be handled before the value is used as
    // an index. A new SchoolField needs its control at the same position.
    if (failure.field == SchoolField::GradeCell) {
        grid_->setCurrentCell(failure.row, failure.column);
        grid_->setFocus();
        return;
    }
    // In the order of SchoolField.
    const std::array<QWidget *, 7> controls = {type_,      gradeCount_, days_,    schoolName_,
                                               startYear_, endYear_,    semester_};
    controls[static_cast<size_t>(failure.field)]->setFocus();
}

bool SchoolSettingsWindow::onSave()
{
    // The result tells reject() whether it may close. A refused check, a locked timetable and a
    // failed save all return false and leave modified_ as it was.
    if (validateSchoolSettings() != 0)
        return false;
    if (IsTimetableLocked(context_.document)) {
        context_.prompts.message(lockstate::SaveLockedMessage, MessageIcon::Information);
        return false;
    }
    if (!context_.gates.saveSchool(form()))
        return false;
    // Follows the save, so the height is shared among the rows the grid has afterwards.
    FitGridRowHeightAfterSchoolSave(context_.grid.gMasterGrid, context_.session.gScreenKind, context_.host);
    context_.prompts.message(schooltext::SavedMessage, MessageIcon::Information);
    modified_ = false;
    return true;
}

void SchoolSettingsWindow::onNext()
{
    // The checks run even when nothing was edited, so an incomplete stored form also keeps the
    // user on this step.
    if (validateSchoolSettings() != 0)
        return;
    // Without edits both the lock check and the save are skipped, so a locked timetable can still
    // be stepped through.
    if (modified_) {
        // Changes are never dropped without a word: on a locked timetable the window stays.
        if (IsTimetableLocked(context_.document)) {
            context_.prompts.message(lockstate::SaveLockedMessage, MessageIcon::Information);
            return;
        }
        if (!context_.gates.saveSchool(form()))
            return;
    }
    // Set before accept(), so that the next step is already known when the dialog reports that it
    // has finished.
    nextStep_ = SetupStep::Teacher;
    accept();
}

void SchoolSettingsWindow::onTutorialButton()
{
    context_.openers.openSchoolTutorial();
    // Nothing in this window enables the button again, so the tutorial opens once for each time
    // the window is shown.
    tutorial_->setEnabled(false);
}

void SchoolSettingsWindow::reject()
{
    // A save that does not happen keeps the window open with its edits; 否 drops them.
    if (modified_ && context_.prompts.ask(schooltext::CloseQuestion) && !onSave())
        return;
    // Reached with no edits, after a successful save or after No. None tells the caller that no
    // further setup step follows.
    nextStep_ = SetupStep::None;
    QDialog::reject();
}

} // namespace kelvor
