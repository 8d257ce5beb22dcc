#include "conditions/ClassConditionsPage.h"

#include "conditions/ConditionGridMenu.h"

#include "conditions/ClassCheckList.h"
#include "conditions/ClassConditionHelp.h"
#include "conditions/ClassConditionRules.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"
#include "conditions/WeekdayConditionWindow.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {
namespace {

constexpr int NarrowBoxWidth = 80;

void chooseText(QComboBox *box, const QString &text)
{
    if (box->isEditable())
        box->setCurrentText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

void refill(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

} // namespace

ClassConditionsPage::ClassConditionsPage(const QString &documentPath,
                                         const SchoolStructureState &structure,
                                         const MasterGridState &masterGrid, Prompts &prompts,
                                         QWidget *parent)
    : QWidget(parent), documentPath_(documentPath), structure_(structure), masterGrid_(masterGrid),
      prompts_(prompts)
{
    setObjectName(QStringLiteral("班级条件"));
    auto *layout = new QVBoxLayout(this);
    editorRow_ = new QHBoxLayout;
    editorRow_->addWidget(new QLabel(QStringLiteral("班级"), this));
    classes_ = new ClassCheckList(this, this);
    classes_->setDoubleClickToggles(true);
    editorRow_->addWidget(classes_);
    subjectBox_ = AddCaptionedBox(editorRow_, QStringLiteral("科目"), QStringLiteral("组合框13"), this);
    kindBox_ = AddCaptionedBox(editorRow_, QStringLiteral("条件"), QStringLiteral("组合框10"), this);
    weekdayBox_ = AddCaptionedBox(editorRow_, QStringLiteral("星期"), QStringLiteral("组合框12"), this);
    periodBox_ = new QComboBox(this);
    periodBox_->setObjectName(QStringLiteral("组合框11"));
    periodBox_->setEditable(true);
    periodBox_->setInsertPolicy(QComboBox::NoInsert);
    editorRow_->addWidget(periodBox_);
    editorRow_->addWidget(new QLabel(QStringLiteral("节"), this));
    adoptBox_ = AddCaptionedBox(editorRow_, QStringLiteral("调课时采用"), QStringLiteral("组合框9"), this);
    for (QComboBox *box : {kindBox_, weekdayBox_, periodBox_, adoptBox_})
        box->setMinimumWidth(NarrowBoxWidth);
    editorRow_->addStretch();
    layout->addLayout(editorRow_);

    kindBox_->addItems(ClassConditionKinds());
    kindBox_->setCurrentIndex(-1);
    weekdayBox_->addItems(WeekdayChoices());
    weekdayBox_->setCurrentIndex(-1);
    refill(periodBox_, InitialPeriodChoices());
    adoptBox_->addItems({conditions::Yes, conditions::No});
    adoptBox_->setCurrentIndex(0);
    connect(kindBox_, &QComboBox::activated, this, &ClassConditionsPage::OnClassKindChosen);
    connect(periodBox_, &QComboBox::activated, this, &ClassConditionsPage::OnClassPeriodChosen);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const char *name, const char *caption, void (ClassConditionsPage::*command)()) {
        connect(AddNamedButton(buttons, QString::fromUtf8(name), QString::fromUtf8(caption), this),
                &QPushButton::clicked, this, command);
    };
    addButton("按钮15", "添加条件", &ClassConditionsPage::OnAddClassConditions);
    addButton("按钮14", "删除条件", &ClassConditionsPage::OnDeleteClassCondition);
    addButton("按钮13", "修改条件", &ClassConditionsPage::OnModifyClassCondition);
    addButton("按钮12", "删除所有", &ClassConditionsPage::OnDeleteAllClassConditions);
    buttons->addStretch();
    layout->addLayout(buttons);

    grid_ = new ConditionGrid(QStringLiteral("高级表格3"), ClassGridHeader(), this);
    layout->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { loadRow(row); });
    classes_->list()->raise();

    classMenu_ = classes_->addMenu({{QStringLiteral("全部勾上"), [this] { TickClassesTaught(); }},
                                    {QStringLiteral("全部取消"), [this] { UntickAllClasses(); }},
                                    {QStringLiteral("反选"), [this] { InvertClassTicks(); }}});
}

QListWidget *ClassConditionsPage::classList() const
{
    return classes_->list();
}

void ClassConditionsPage::setClasses(const QStringList &classLabels)
{
    classes_->setLabels(classLabels);
}

void ClassConditionsPage::setSubjects(const QStringList &subjects)
{
    FillChoiceBox(subjectBox_, conditions::AllSubjects, subjects);
}

QString ClassConditionsPage::weekdayText() const
{
    return weekdayBox_->isEnabled() ? weekdayBox_->currentText() : QString();
}

QString ClassConditionsPage::editorReference() const
{
    return ClassConditionReference(kindBox_->currentText(), weekdayText(), periodBox_->currentText());
}

bool ClassConditionsPage::refuse(const QString &message, QWidget *focus)
{
    prompts_.message(message, MessageIcon::Information);
    focus->setFocus();
    return false;
}

bool ClassConditionsPage::validateEditors(bool withTargets)
{
    using namespace classconditiontext;
    if (withTargets && classes_->tickedLabels().isEmpty())
        return refuse(NoClassMessage, classList());
    if (withTargets && subjectBox_->currentText().isEmpty())
        return refuse(NoSubjectMessage, subjectBox_);
    const QString kind = kindBox_->currentText();
    if (kind.isEmpty())
        return refuse(NoKindMessage, kindBox_);
    if (weekdayBox_->isEnabled() && weekdayBox_->currentText().isEmpty())
        return refuse(NoWeekdayMessage, weekdayBox_);
    if (adoptBox_->currentText().isEmpty())
        return refuse(NoAdoptMessage, adoptBox_);
    // A period-order condition needs its period: an empty one would be stored as period 0.
    if (IsPeriodOrderKind(kind) && TextToInt(periodBox_->currentText()) == 0)
        return refuse(NotANumberMessage, periodBox_);
    return true;
}

ClassAddResult ClassConditionsPage::AddClassConditions()
{
    ClassAddResult result;
    if (!validateEditors(true))
        return result;
    result.validated = true;

    const QString subject = subjectBox_->currentText();
    const QString kind = kindBox_->currentText();
    const QString reference = editorReference();
    const QString adopt = adoptBox_->currentText();
    const QString weekday = weekdayBox_->currentText();
    const QString period = periodBox_->currentText();
    const DayColumnsCells cells = masterCells();
    QList<QStringList> rows = grid_->conditionRows();
    int first = -1;
    for (const QString &label : classes_->tickedLabels()) {
        const QStringList row = {ClassConditionTarget{label, subject}.text(), kind, reference, adopt};
        if (IsSlotKind(kind) && IsClosedForClass(cells, label, weekday, period)) {
            prompts_.message(ClosedSlotMessage(label, weekday, period), MessageIcon::Information);
            break;
        }
        if (rows.contains(row)) {
            result.duplicates << row.mid(0, 3).join(QLatin1Char(' '));
            continue;
        }
        const int at = grid_->appendConditionRow(row);
        if (first < 0)
            first = at;
        rows << row;
        ++result.added;
    }

    grid_->clearSelection();
    grid_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (first > 0) {
        const int last = grid_->rowCount() - 1;
        grid_->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, grid_->columnCount() - 1), true);
        grid_->scrollToItem(grid_->item(last, 0));
    }
    return result;
}

void ClassConditionsPage::reportAdded(const ClassAddResult &result)
{
    if (!result.duplicates.isEmpty())
        prompts_.message(DuplicateConditionsMessage(result.duplicates), MessageIcon::Information);
    if (result.added > 0) {
        emit modified();
        prompts_.message(classconditiontext::AddedMessage, MessageIcon::Information);
    }
}

void ClassConditionsPage::OnAddClassConditions()
{
    const ClassAddResult result = AddClassConditions();
    if (result.validated)
        reportAdded(result);
}

void ClassConditionsPage::OnModifyClassCondition()
{
    const int row = grid_->currentRow();
    if (row < 1) {
        prompts_.message(classconditiontext::NoRowToModifyMessage, MessageIcon::Information);
        return;
    }
    if (!validateEditors(false))
        return;
    grid_->setCellText(row, 1, kindBox_->currentText());
    grid_->setCellText(row, ConditionGrid::ReferenceColumn, editorReference());
    grid_->setAdoptCell(row, adoptBox_->currentText());
    emit modified();
}

void ClassConditionsPage::OnDeleteClassCondition()
{
    const int row = grid_->currentRow();
    if (row < 1)
        return;
    grid_->removeRow(row);
    if (row < grid_->rowCount())
        grid_->setCurrentCell(row, 1);
    emit modified();
}

void ClassConditionsPage::OnDeleteAllClassConditions()
{
    // Marks the conditions changed also on an empty grid, as the other pages do.
    for (int row = grid_->rowCount() - 1; row >= 1; --row)
        grid_->removeRow(row);
    emit modified();
}

void ClassConditionsPage::applyKind(const QString &kind)
{
    kindBox_->setCurrentIndex(kindBox_->findText(kind));
    const bool periodOrder = IsPeriodOrderKind(kind);
    if (periodOrder)
        weekdayBox_->setCurrentIndex(-1);
    weekdayBox_->setEnabled(!periodOrder);
    refill(periodBox_, PeriodChoices(kind));
}

void ClassConditionsPage::OnClassKindChosen()
{
    const QString kind = kindBox_->currentText();
    applyKind(kind);
    if (IsSlotKind(kind))
        openWeekdayWindow();
}

void ClassConditionsPage::OnClassPeriodChosen()
{
    if (IsPeriodOrderKind(kindBox_->currentText()) && TextToInt(periodBox_->currentText()) == 0) {
        prompts_.message(classconditiontext::NotANumberMessage, MessageIcon::Information);
        chooseText(periodBox_, QStringLiteral("1"));
    }
}

void ClassConditionsPage::loadRow(int row)
{
    if (row < 1 || row >= grid_->rowCount())
        return;
    applyKind(grid_->cellText(row, 1));
    const ClassReferenceParts parts =
        SplitClassConditionReference(grid_->cellText(row, ConditionGrid::ReferenceColumn));
    chooseText(weekdayBox_, parts.weekday);
    chooseText(periodBox_, parts.period);
    const auto target = ClassConditionTarget::parse(grid_->cellText(row, 0));
    chooseText(subjectBox_, target ? target->subject : QString());
    showSummary(row);
}

void ClassConditionsPage::showSummary(int row)
{
    summary_ = ClassConditionSummary(grid_->conditionRows(), row - 1);
    emit summaryRequested();
}

void ClassConditionsPage::useGridMenu(ConditionGridMenu *menu)
{
    const QStringList items{menutext::CheckAll, menutext::UncheckAll, menutext::Invert};
    delete classMenu_;
    classMenu_ = menu;
    connect(menu->item(menutext::CheckAll), &QAction::triggered, this, [this] { TickClassesTaught(); });
    connect(menu->item(menutext::UncheckAll), &QAction::triggered, this, [this] { UntickAllClasses(); });
    connect(menu->item(menutext::Invert), &QAction::triggered, this, [this] { InvertClassTicks(); });
    QListWidget *list = classes_->list();
    list->disconnect(SIGNAL(customContextMenuRequested(QPoint)));
    connect(list, &QWidget::customContextMenuRequested, menu, [menu, list, items](const QPoint &at) {
        menu->popupWith(items, list->viewport()->mapToGlobal(at));
    });
    menu->showItems(items);
}

DayColumnsCells ClassConditionsPage::masterCells() const
{
    return DayColumnsCells(structure_, masterGrid_);
}

void ClassConditionsPage::TickClassesTaught()
{
    classes_->tickClassesTaught(DocumentSnapshot(documentPath_, ProgramDocumentPassword()),
                                subjectBox_->currentText());
}

void ClassConditionsPage::UntickAllClasses()
{
    classes_->untickAll();
}

void ClassConditionsPage::InvertClassTicks()
{
    classes_->invertTicks();
}

void ClassConditionsPage::openWeekdayWindow()
{
    WeekdayConditionWindow window(*this, this);
    window.exec();
}

} // namespace kelvor
