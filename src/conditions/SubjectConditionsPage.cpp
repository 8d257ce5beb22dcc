/*
 * Connects the editors, buttons and grid of the subject conditions page to the rules that decide
 * what may be stored. Edits go from the boxes through draft() into a check, then into the grid,
 * and end with changed(). Selecting a grid row runs the other way and loads its cells into the
 * boxes. The grid counts its header as row 0, while the rule functions count condition rows from
 * 0, so indexes are converted between the two. Moving the grid cursor in code also triggers the
 * selection handler, which overwrites the editors.
 */
#include "conditions/SubjectConditionsPage.h"

#include "conditions/ConditionExplanations.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {
namespace {

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

SubjectConditionsPage::SubjectConditionsPage(Prompts &prompts, QWidget *parent)
    : QWidget(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("课程条件"));
    auto *layout = new QVBoxLayout(this);

    editorRow_ = new QHBoxLayout;
    subjectBox_ = AddCaptionedBox(editorRow_, QStringLiteral("科目"), QStringLiteral("组合框1"), this);
    kindBox_ = AddCaptionedBox(editorRow_, QStringLiteral("条件"), QStringLiteral("组合框2"), this);
    kindBox_->setMinimumWidth(140);
    referenceBox_ = AddCaptionedBox(editorRow_, QStringLiteral("参照值"), QStringLiteral("组合框3"), this);
    unitLabel_ = new QLabel(subjecttext::Unit, this);
    unitLabel_->setObjectName(QStringLiteral("标签4"));
    editorRow_->addWidget(unitLabel_);
    adoptBox_ = AddCaptionedBox(editorRow_, QStringLiteral("调课时采用"), QStringLiteral("组合框4"), this);
    priorityBox_ = AddCaptionedBox(editorRow_, QStringLiteral("优先级"), QStringLiteral("组合框14"), this);
    for (QComboBox *box : {subjectBox_, kindBox_, referenceBox_, adoptBox_, priorityBox_})
        MakePickList(box);
    adoptBox_->setMinimumWidth(60);
    priorityBox_->setMinimumWidth(60);
    editorRow_->addStretch();
    layout->addLayout(editorRow_);

    SetBoxItems(kindBox_, SubjectConditionKinds());
    // Starts with the numeric list and a visible unit label, the state FillSubjectReferenceList()
    // keeps for numeric kinds.
    SetBoxItems(referenceBox_, SubjectNumberItems());
    SetBoxItems(adoptBox_, {conditions::Yes, conditions::No});
    SetBoxItems(priorityBox_, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // A new condition starts with priority 0.
    ShowInBox(priorityBox_, QStringLiteral("0"));

    auto *buttonRow = new QHBoxLayout;
    const auto button = [&](const QString &caption) { return AddNamedButton(buttonRow, caption, caption, this); };
    QPushButton *add = button(QStringLiteral("添加条件"));
    QPushButton *remove = button(QStringLiteral("删除条件"));
    QPushButton *modify = button(QStringLiteral("修改条件"));
    QPushButton *removeAll = button(QStringLiteral("删除所有"));
    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("标签11"));
    explanation_->setWordWrap(true);
    explanation_->setStyleSheet(QStringLiteral("color: #0000c0;"));
    buttonRow->addSpacing(12);
    buttonRow->addWidget(explanation_, 1);
    layout->addLayout(buttonRow);

    grid_ = new ConditionGrid(QStringLiteral("高级表格1"), SubjectGridHeader(), this);
    layout->addWidget(grid_, 1);

    connect(add, &QPushButton::clicked, this, &SubjectConditionsPage::AddSubjectCondition);
    connect(remove, &QPushButton::clicked, this, &SubjectConditionsPage::DeleteSubjectCondition);
    connect(modify, &QPushButton::clicked, this, &SubjectConditionsPage::ModifySubjectCondition);
    connect(removeAll, &QPushButton::clicked, this, &SubjectConditionsPage::DeleteAllSubjectConditions);
    // activated is emitted for a user's pick and not for changes made in code, so loading a row
    // into the boxes does not run these three handlers.
    connect(kindBox_, &QComboBox::activated, this, &SubjectConditionsPage::OnSubjectKindChosen);
    connect(subjectBox_, &QComboBox::activated, this, &SubjectConditionsPage::OnSubjectChosen);
    connect(referenceBox_, &QComboBox::activated, this, &SubjectConditionsPage::OnSubjectReferenceChosen);
    // The signal carries four numbers; the lambda takes the first, the new current row. It also
    // fires when code moves the cursor, as AddSubjectCondition() does.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row) { OnSubjectRowSelected(row); });
    // A scroll area reports this position in viewport coordinates, so the viewport and not the
    // grid has to map it to the screen.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit menuRequested(grid_->viewport()->mapToGlobal(pos)); });
}

void SubjectConditionsPage::setSubjects(const QStringList &subjects)
{
    FillChoiceBox(subjectBox_, conditions::AllSubjects, subjects);
}

// Relies on setSubjects() placing "所有科目" first; mid(1) drops that entry and gives an empty list
// for an empty box.
QStringList SubjectConditionsPage::listedSubjects() const
{
    return itemsOf(subjectBox_).mid(1);
}

SubjectConditionDraft SubjectConditionsPage::draft() const
{
    return {subjectBox_->currentText(), kindBox_->currentText(), referenceBox_->currentText(),
            adoptBox_->currentText(), priorityBox_->currentText()};
}

// Without a text the previous explanation stays on display.
void SubjectConditionsPage::showExplanation(const std::optional<QString> &text)
{
    if (text)
        explanation_->setText(*text);
}

void SubjectConditionsPage::explainCondition()
{
    const SubjectConditionDraft editors = draft();
    showExplanation(SubjectConditionExplanation(editors.subject, editors.kind, editors.reference));
}

// Editor::None leaves the focus alone; it marks problems that lie in the combination of editors
// rather than in a single one.
void SubjectConditionsPage::refuse(const SubjectDraftProblem &problem)
{
    prompts_.message(problem.message, MessageIcon::Information);
    using Editor = SubjectDraftProblem::Editor;
    switch (problem.focus) {
    case Editor::Subject: subjectBox_->setFocus(); break;
    case Editor::Kind: kindBox_->setFocus(); break;
    case Editor::Reference: referenceBox_->setFocus(); break;
    case Editor::Adopt: adoptBox_->setFocus(); break;
    case Editor::None: break;
    }
}

void SubjectConditionsPage::AddSubjectCondition()
{
    // A copy taken before the grid changes. Moving the cursor below reloads the editors from the
    // new row, so the later test for "所有科目" could not read the box.
    const SubjectConditionDraft editors = draft();
    if (const auto problem = CheckSubjectAdd(editors)) {
        refuse(*problem);
        return;
    }
    const QStringList listed = listedSubjects();
    const QList<QStringList> rows = SubjectRowsToAdd(grid_->conditionRows(), editors, listed);
    // Stays -1 when all rows were skipped, and then the cursor does not move. Row 0 is the header,
    // so an appended row is above 0.
    int last = -1;
    for (const QStringList &row : rows)
        last = grid_->appendConditionRow(row);
    if (last > 0)
        grid_->setCurrentCell(last, 0);
    // "所有科目" leaves the subject editor on the last subject it went through, also when
    // that subject was skipped.
    if (editors.subject == conditions::AllSubjects && !listed.isEmpty())
        ShowInBox(subjectBox_, listed.last());
    emit changed();
}

void SubjectConditionsPage::ModifySubjectCondition()
{
    const int row = grid_->currentConditionRow();
    if (row < 0) {
        prompts_.message(subjecttext::ChooseRowToModify, MessageIcon::Information);
        return;
    }
    const SubjectConditionDraft editors = draft();
    // The check wants an index among the condition rows, so grid row 3 is passed as 2, whereas
    // setConditionRow() below takes the grid row itself.
    if (const auto problem = CheckSubjectModify(grid_->conditionRows(), row - 1, editors)) {
        refuse(*problem);
        return;
    }
    // Here the draft's own subject is the target, since CheckSubjectModify() has already refused
    // "所有科目".
    grid_->setConditionRow(row, editors.cells(editors.subject));
    emit changed();
}

// Without a current condition row nothing happens: unlike modifying, deleting shows no message and
// emits no signal.
void SubjectConditionsPage::DeleteSubjectCondition()
{
    const int row = grid_->currentConditionRow();
    if (row < 0)
        return;
    grid_->removeRow(row);
    emit changed();
}

void SubjectConditionsPage::DeleteAllSubjectConditions()
{
    grid_->setConditionRows({});
    emit changed();
}

// Reads the kind from its box, so callers must have set that first. The unit label is updated even
// when the list is kept.
void SubjectConditionsPage::FillSubjectReferenceList()
{
    const QString kind = kindBox_->currentText();
    const SubjectReferenceChoices choices = SubjectReferenceList(kind, listedSubjects());
    // Numeric kinds share one list, so switching between two of them keeps the number: 3 chosen
    // for "一天不超过" is still shown after picking "排在前". Coming from a weekday or subject list, the
    // items differ and are rebuilt.
    const bool keep = IsNumericSubjectKind(kind) && itemsOf(referenceBox_) == SubjectNumberItems();
    if (!keep) {
        SetBoxItems(referenceBox_, choices.items);
        if (!choices.shown.isEmpty())
            ShowInBox(referenceBox_, choices.shown);
    }
    using Unit = SubjectReferenceChoices::Unit;
    // "不连排" and unknown kinds report Unchanged, so the label stays as the previous kind left it.
    if (choices.unit != Unit::Unchanged)
        unitLabel_->setVisible(choices.unit == Unit::Shown);
}

void SubjectConditionsPage::OnSubjectKindChosen()
{
    // Must run before draft(), because the rebuild can change the reference that decides between
    // the full and the general explanation.
    FillSubjectReferenceList();
    const SubjectConditionDraft editors = draft();
    if (!editors.subject.isEmpty() && !editors.reference.isEmpty())
        explainCondition();
    else
        showExplanation(SubjectGeneralExplanation(editors.subject, editors.kind));
}

void SubjectConditionsPage::OnSubjectChosen()
{
    if (!kindBox_->currentText().isEmpty() && !referenceBox_->currentText().isEmpty())
        explainCondition();
}

void SubjectConditionsPage::OnSubjectReferenceChosen()
{
    // Index 0 is conditions::Yes, so picking a reference resets the adopt flag to yes, even while
    // no subject is chosen.
    adoptBox_->setCurrentIndex(0);
    const SubjectConditionDraft editors = draft();
    if (editors.subject.isEmpty())
        return;
    // The pick stays in the box after the message; CheckSubjectAdd() refuses the same combination
    // if the user goes on to add it.
    if (IsStaggerSubjectKind(editors.kind) && editors.reference == editors.subject) {
        prompts_.message(subjecttext::SameSubjectStagger, MessageIcon::Information);
        return;
    }
    explainCondition();
}

void SubjectConditionsPage::OnSubjectRowSelected(int row)
{
    // Filters out the header row and the -1 that Qt reports when there is no current cell.
    if (row < 1 || row >= grid_->rowCount())
        return;
    ShowInBox(subjectBox_, grid_->cellText(row, 0));
    ShowInBox(kindBox_, grid_->cellText(row, 1));
    // Set before the rebuild because explainCondition() reads the reference from this box.
    ShowInBox(referenceBox_, grid_->cellText(row, 2));
    ShowInBox(adoptBox_, grid_->cellText(row, 3));
    ShowInBox(priorityBox_, grid_->cellText(row, 4));
    explainCondition();
    // Needs the kind shown above. The rebuild may replace the reference items, so the row's
    // reference is put back afterwards; without that the box could differ from the selected row.
    FillSubjectReferenceList();
    ShowInBox(referenceBox_, grid_->cellText(row, 2));
    emit summaryRequested();
}

} // namespace kelvor
