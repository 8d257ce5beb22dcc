/*
 * Turns the choices in the editor boxes into rows of the teacher grid, and a selected row back
 * into those choices. The boxes feed one another: a chosen kind refills the reference list, and a
 * chosen reference sets the adopt flag and leads to the explanation. The conditions live in the
 * grid; the page keeps beside it only the entries that the grid does not show. Code that moves the
 * cursor or takes rows out sets movingCursor_ first, so that the selection handler leaves the
 * editors alone. Changes to the grid are announced with conditionsChanged().
 */
#include "conditions/TeacherConditionsPage.h"

#include "conditions/ConditionExplanations.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionGridMenu.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"
#include "conditions/DesignateNoLessonWindow.h"
#include "conditions/TeacherConditionHelp.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace kelvor {


QString conditiontext::KeptTeacherEntriesNote(int count)
{
    return QStringLiteral("另有%1条教师条件未在表格中显示(其老师已不在教师名单中,或为“所有教师”),"
                          "保存时将原样保留。")
        .arg(count);
}

QString conditiontext::DropKeptTeacherEntriesQuestion(int count)
{
    return QStringLiteral("要删除这%1条未显示的教师条件吗?保存后将不能恢复。").arg(count);
}

// The path, both states and the prompts are held by reference, so they must outlive the page, and
// later changes to them are seen without another call.
TeacherConditionsPage::TeacherConditionsPage(const QString &documentPath,
                                             const SchoolStructureState &structure,
                                             const ConditionState &constraints, Prompts &prompts,
                                             QWidget *parent)
    : QWidget(parent), documentPath_(documentPath), structure_(structure), constraints_(constraints),
      prompts_(prompts)
{
    setObjectName(QStringLiteral("教师条件"));
    auto *layout = new QVBoxLayout(this);
    buildEditors(layout);
    grid_ = new ConditionGrid(QStringLiteral("高级表格2"), TeacherGridHeader(), this);
    layout->addWidget(grid_, 1);
    connect(grid_, &ConditionGrid::currentCellChanged, this,
            [this](int row) { OnTeacherRowSelected(row); });
    connect(grid_, &ConditionGrid::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit menuRequested(grid_->viewport()->mapToGlobal(pos)); });

    auto *noteRow = new QHBoxLayout;
    keptNote_ = new QLabel(this);
    keptNote_->setObjectName(QStringLiteral("保留条件说明"));
    keptNote_->setWordWrap(true);
    dropKept_ = new QPushButton(QStringLiteral("删除这些条件"), this);
    dropKept_->setObjectName(QStringLiteral("删除保留条件"));
    // In a dialog an auto default button can be pressed by Enter; dropping entries should not
    // happen that way.
    dropKept_->setAutoDefault(false);
    connect(dropKept_, &QPushButton::clicked, this, &TeacherConditionsPage::dropKeptEntries);
    noteRow->addWidget(keptNote_, 1);
    noteRow->addWidget(dropKept_);
    layout->addLayout(noteRow);
    // Hides the note and its button until there are entries; both widgets must exist by now.
    setKeptEntries({});
}

void TeacherConditionsPage::buildEditors(QVBoxLayout *layout)
{
    editorRow_ = new QHBoxLayout;
    teacherBox_ = AddCaptionedBox(editorRow_, QStringLiteral("教师"), QStringLiteral("组合框5"), this);
    kindBox_ = AddCaptionedBox(editorRow_, QStringLiteral("条件"), QStringLiteral("组合框6"), this);
    kindBox_->addItems(TeacherConditionKinds());
    // No kind is chosen at the start. AddTeacherCondition recognises a missing choice by the empty
    // text of the box.
    kindBox_->setCurrentIndex(-1);
    referenceBox_ = AddCaptionedBox(editorRow_, QStringLiteral("参照值"), QStringLiteral("组合框7"), this);
    referenceBox_->setMinimumWidth(150);
    MakePickList(kindBox_);
    MakePickList(referenceBox_);
    unitLabel_ = new QLabel(QStringLiteral("节"), this);
    unitLabel_->setObjectName(QStringLiteral("标签3"));
    unitLabel_->setMinimumWidth(36);
    editorRow_->addWidget(unitLabel_);
    adoptBox_ = AddCaptionedBox(editorRow_, QStringLiteral("调课时采用"), QStringLiteral("组合框8"), this);
    adoptBox_->setMinimumWidth(60);
    FillChoiceBox(adoptBox_, conditions::Yes, {conditions::No});
    editorRow_->addStretch();
    layout->addLayout(editorRow_);

    auto *buttonRow = new QHBoxLayout;
    const std::pair<const char *, void (TeacherConditionsPage::*)()> buttons[] = {
        {"添加条件", &TeacherConditionsPage::AddTeacherCondition},
        {"删除条件", &TeacherConditionsPage::DeleteTeacherCondition},
        {"修改条件", &TeacherConditionsPage::ModifyTeacherCondition},
        {"删除所有", &TeacherConditionsPage::DeleteAllTeacherConditions},
    };
    // Each caption serves both as the object name and as the text of its button.
    for (const auto &[caption, command] : buttons) {
        const QString text = QString::fromUtf8(caption);
        connect(AddNamedButton(buttonRow, text, text, this), &QPushButton::clicked, this, command);
    }
    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("标签12"));
    explanation_->setWordWrap(true);
    buttonRow->addWidget(explanation_, 1);
    layout->addLayout(buttonRow);

    // QComboBox sends activated only for a choice by the user, so the boxes can be set from code
    // without running these handlers again.
    connect(kindBox_, &QComboBox::activated, this, &TeacherConditionsPage::OnTeacherKindChosen);
    connect(referenceBox_, &QComboBox::activated, this, &TeacherConditionsPage::OnTeacherReferenceChosen);
}

void TeacherConditionsPage::setTeachers(const QStringList &teachers)
{
    FillChoiceBox(teacherBox_, conditions::AllTeachers, teachers);
}

QStringList TeacherConditionsPage::listedTeachers() const
{
    QStringList teachers;
    // Item 0 is "所有教师" and no teacher, so the list starts at 1; a box not yet filled gives an
    // empty list.
    for (int i = 1; i < teacherBox_->count(); ++i)
        teachers << teacherBox_->itemText(i);
    return teachers;
}

// The one place that changes kept_, so that the list, the count in the note and the visibility of
// the button agree.
void TeacherConditionsPage::setKeptEntries(const QStringList &entries)
{
    kept_ = entries;
    const int count = int(kept_.size());
    keptNote_->setText(count > 0 ? conditiontext::KeptTeacherEntriesNote(count) : QString());
    keptNote_->setVisible(count > 0);
    dropKept_->setVisible(count > 0);
}

void TeacherConditionsPage::dropKeptEntries()
{
    if (!prompts_.ask(conditiontext::DropKeptTeacherEntriesQuestion(int(kept_.size())),
                      MessageIcon::Question))
        return;
    setKeptEntries({});
    emit keptEntriesDropped();
}

void TeacherConditionsPage::moveCursor(int row)
{
    // The cursor change leads to OnTeacherRowSelected, which returns at once while the flag is
    // set. The guard puts back the former value, so it can be nested in another one.
    const QScopedValueRollback guard(movingCursor_, true);
    grid_->setCurrentCell(row, 0);
}

// Tests the four boxes from left to right; the first empty one gets its message and the focus, and
// nothing is added. Otherwise one row is made for each target, and the first refused target ends
// the run.
void TeacherConditionsPage::AddTeacherCondition()
{
    const std::pair<QComboBox *, const QString *> tests[] = {{teacherBox_, &teachertext::NoTeacher},
                                                             {kindBox_, &teachertext::NoKind},
                                                             {referenceBox_, &teachertext::NoReference},
                                                             {adoptBox_, &teachertext::NoAdopt}};
    for (const auto &[box, message] : tests) {
        if (box->currentText().isEmpty()) {
            prompts_.message(*message, MessageIcon::Information);
            box->setFocus();
            return;
        }
    }
    const QString teacher = teacherBox_->currentText();
    const QString kind = kindBox_->currentText();
    const QString reference = referenceBox_->currentText();
    const QString adopt = adoptBox_->currentText();
    // This catches a single teacher only. For "所有教师" the loop below passes over the teacher named
    // by the reference instead.
    if (kind == conditionkind::StaggerTeacher && reference == teacher) {
        prompts_.message(teachertext::SameTeacher, MessageIcon::Information);
        return;
    }

    const bool everyTeacher = teacher == conditions::AllTeachers;
    // "所有教师" is never stored as a row of its own here but spread over the list: with teachers A, B
    // and C, staggering against B makes rows for A and C.
    const QStringList targets = everyTeacher ? listedTeachers() : QStringList{teacher};
    bool added = false;
    for (const QString &target : targets) {
        if (everyTeacher)
            ShowInBox(teacherBox_, target);
        // A teacher is never staggered against himself.
        if (kind == conditionkind::StaggerTeacher && reference == target)
            continue;
        // The rows are read from the grid again for each target, so the check also sees those
        // added earlier in this run.
        if (const auto refusal = CheckTeacherAdd(grid_->conditionRows(), target, kind, reference)) {
            // The refusal counts condition rows from 0, while row 0 of the grid is the header:
            // refusal row 2 is grid row 3. The cursor thus shows the user the row in the way.
            moveCursor(refusal->row + 1);
            // Rows added before the refusal stay in the grid, so the change is announced even
            // though the run stops here.
            if (added)
                emit conditionsChanged();
            prompts_.message(refusal->message, MessageIcon::Information);
            return;
        }
        moveCursor(grid_->appendConditionRow({target, kind, reference, adopt}));
        added = true;
    }
    emit conditionsChanged();
}

void TeacherConditionsPage::ModifyTeacherCondition()
{
    const int row = grid_->currentRow();
    // Row 0 is the header, so a cursor above row 1 means that no condition is selected.
    if (row < 1) {
        prompts_.message(teachertext::NoRowToModify, MessageIcon::Information);
        return;
    }
    grid_->setCellText(row, 0, teacherBox_->currentText());
    grid_->setCellText(row, 1, kindBox_->currentText());
    grid_->setCellText(row, ConditionGrid::ReferenceColumn, referenceBox_->currentText());
    grid_->setAdoptCell(row, adoptBox_->currentText());
    emit conditionsChanged();
}

void TeacherConditionsPage::DeleteTeacherCondition()
{
    const int row = grid_->currentRow();
    if (row < 1)
        return;
    // Taking a row out can move the cursor to a neighbour; the guard keeps that row from
    // overwriting the editors.
    const QScopedValueRollback guard(movingCursor_, true);
    grid_->removeRow(row);
    emit conditionsChanged();
}

void TeacherConditionsPage::DeleteAllTeacherConditions()
{
    const QScopedValueRollback guard(movingCursor_, true);
    grid_->setConditionRows({});
    emit conditionsChanged();
}

// Only hands back the reference to show and leaves the choice to the caller: a newly chosen kind
// takes it, a selected row ignores it in favour of its own. For an unknown kind the list is
// emptied and the unit label stays as it was.
QString TeacherConditionsPage::FillTeacherReferenceList()
{
    const auto choice = TeacherReferenceList(kindBox_->currentText(), listedTeachers());
    SetBoxItems(referenceBox_, choice ? choice->items : QStringList());
    if (!choice)
        return {};
    unitLabel_->setText(choice->unit);
    return choice->shown;
}

void TeacherConditionsPage::OnTeacherKindChosen()
{
    const QString shown = FillTeacherReferenceList();
    const QString teacher = teacherBox_->currentText();
    // The preset depends on the teacher as well as the kind, so without a teacher the default of
    // the reference list is shown, as for the other kinds.
    if (kindBox_->currentText() == conditionkind::DailyLimit && !teacher.isEmpty()) {
        // "所有教师" has no assignment record: its limit is left for the officer to choose.
        const auto preset = teacher == conditions::AllTeachers
                                ? std::nullopt
                                : PresetDailyLimit(DocumentSnapshot(documentPath_, ProgramDocumentPassword()),
                                                   teacher, constraints_.gRecommendedLimitFloor);
        // Without a preset the box is given an empty text, and an add then asks for the reference.
        ShowInBox(referenceBox_, preset ? QString::number(*preset) : QString());
    } else {
        ShowInBox(referenceBox_, shown);
    }
    // Comes last because the explanation is made from what the boxes now show.
    explain();
}

void TeacherConditionsPage::OnTeacherReferenceChosen()
{
    const QString teacher = teacherBox_->currentText();
    if (teacher.isEmpty())
        return;
    // A newly chosen reference sets the flag back to yes, also when the user had picked no before.
    ShowInBox(adoptBox_, conditions::Yes);
    const QString reference = referenceBox_->currentText();
    if (kindBox_->currentText() == conditionkind::StaggerTeacher && reference == teacher)
        prompts_.message(teachertext::SameTeacher, MessageIcon::Information);
    else if (reference == teachertext::Designate)
        openDesignation();
    else
        explainFully();
}

void TeacherConditionsPage::openDesignation()
{
    const DesignationRequest request{teacherBox_->currentText(), kindBox_->currentText(),
                                     referenceBox_->currentText(), adoptBox_->currentText(),
                                     structure_.gMaxDailyPeriods, EffectiveDaysPerWeek(structure_)};
    // The window works on the grid itself, so the guard spans the whole of exec(). The change is
    // announced once, after the window has closed and the guard is gone.
    DesignateNoLessonWindow window(request, *grid_, this);
    {
        const QScopedValueRollback guard(movingCursor_, true);
        window.exec();
    }
    if (window.changedGrid())
        emit conditionsChanged();
}

// Takes the row into the editors. Moves made by the page's own commands, the header and rows
// outside the grid are passed over.
void TeacherConditionsPage::OnTeacherRowSelected(int row)
{
    if (movingCursor_ || row < 1 || row >= grid_->rowCount())
        return;
    const QString teacher = grid_->cellText(row, 0);
    const QString kind = grid_->cellText(row, 1);
    const QString reference = grid_->cellText(row, ConditionGrid::ReferenceColumn);
    ShowInBox(teacherBox_, teacher);
    ShowInBox(kindBox_, kind);
    ShowInBox(adoptBox_, grid_->cellText(row, ConditionGrid::AdoptColumn));
    // The reference is shown twice for a reason: explainFully reads it from the box, and
    // FillTeacherReferenceList then replaces the items of that box, so the row's own value has to
    // be put back afterwards.
    ShowInBox(referenceBox_, reference);
    explainFully();
    FillTeacherReferenceList();
    ShowInBox(referenceBox_, reference);
    emit summaryRequested();
}

void TeacherConditionsPage::explain()
{
    const QString teacher = teacherBox_->currentText();
    if (!teacher.isEmpty() && !referenceBox_->currentText().isEmpty()) {
        explainFully();
        return;
    }
    // Reached when the teacher or the reference is still missing, so the teacher passed on may be
    // empty.
    if (const auto text = GeneralTeacherExplanation(teacher, kindBox_->currentText()))
        explanation_->setText(*text);
}

// Takes its input from the boxes, so they must show the condition before the call.
void TeacherConditionsPage::explainFully()
{
    if (const auto text = ExplainTeacherCondition(teacherBox_->currentText(), kindBox_->currentText(),
                                                  referenceBox_->currentText()))
        explanation_->setText(*text);
}

// Worked out anew at each call, so the answer holds only for the row that is current at that
// moment.
QStringList TeacherConditionsPage::gridMenuItems() const
{
    QStringList items = {menutext::FillDown, menutext::FillUp};
    const int row = grid_->currentConditionRow();
    if (row >= 0 && grid_->cellText(row, 1) == conditionkind::DailyLimit)
        items << menutext::SetRecommended << menutext::SetAllRecommended;
    return items;
}

} // namespace kelvor
