/*
 * Lets the user mark single periods of a teacher's week in a table and stores them as one
 * condition row of the teacher grid. The constructor builds the table, looks up the teacher's
 * present row and turns its list into marked cells. Clicks then toggle cell texts, which are the
 * sole record of the marks. Confirming collects them into a new list that takes the old row's
 * place. Table rows are periods and columns weekdays, both from 1, as row 0 and column 0 hold
 * labels.
 */
#include "conditions/DesignateNoLessonWindow.h"

#include "conditions/ConditionGrid.h"
#include "conditions/TeacherConditionHelp.h"
#include "document/GridLayouts.h"
#include "platform/Colour.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvor {
namespace {

constexpr int CellWidth = 76;
constexpr int CellHeight = 34;

// The item is enabled but neither selectable nor editable, so its text changes through code and
// not by typing.
QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

// Written into cells and also compared by markedSlots() to recognise a mark.
const QString DesignateNoLessonWindow::MarkText = QStringLiteral("不排");

DesignateNoLessonWindow::DesignateNoLessonWindow(const DesignationRequest &request,
                                                 ConditionGrid &teacherGrid, QWidget *parent)
    : QDialog(parent), request_(request), teacherGrid_(teacherGrid)
{
    setObjectName(QStringLiteral("DesignateNoLessonWindow"));
    setWindowTitle(QStringLiteral("指定不排"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    caption_ = new QLabel(request_.teacher + teachertext::DesignationCaptionTail, this);
    caption_->setObjectName(QStringLiteral("标签1"));
    layout->addWidget(caption_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("高级表格1"));
    layout->addWidget(table_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    confirm_ = new QPushButton(QStringLiteral("确定"), this);
    confirm_->setObjectName(QStringLiteral("按钮1"));
    confirm_->setAutoDefault(false);
    buttons->addWidget(confirm_);
    layout->addLayout(buttons);

    // Has to come before markSlots(), which writes through table_->item() without a null test.
    buildTable();
    // The index counts condition rows without the header, so index 0 is grid row 1; hence the + 1
    // below.
    const int designated = FindDesignatedRow(teacherGrid_.conditionRows(), request_.teacher);
    if (designated >= 0)
        markSlots(ParseDesignatedSlotList(teacherGrid_.cellText(designated + 1, ConditionGrid::ReferenceColumn)));

    connect(table_, &QTableWidget::cellClicked, this, &DesignateNoLessonWindow::OnDesignationCellClicked);
    connect(confirm_, &QPushButton::clicked, this, &DesignateNoLessonWindow::OnConfirmDesignation);
    // With 5 days and 8 periods this gives 6 * 76 + 40 = 496 wide and 9 * 34 + 110 = 416 high.
    resize(std::max(360, (request_.days + 1) * CellWidth + 40),
           std::min(720, (request_.day.PeriodsPerDay + 1) * CellHeight + 110));
}

void DesignateNoLessonWindow::buildTable()
{
    const int periods = std::max(0, request_.day.PeriodsPerDay);
    const int days = std::max(0, request_.days);
    table_->setRowCount(periods + 1);
    table_->setColumnCount(days + 1);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setDefaultSectionSize(CellWidth);
    table_->verticalHeader()->setDefaultSectionSize(CellHeight);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);

    table_->setItem(0, 0, fixedItem(QStringLiteral("节次")));
    for (int d = 1; d <= days; ++d)
        table_->setItem(0, d, fixedItem(DayName(d)));
    // With 9 periods, 4 in the morning and 2 in the evening, afternoonEnd is 7: labels 1 to 4 are
    // red, 5 to 7 blue, 8 and 9 keep the default colour.
    const int morning = request_.day.MorningPeriods;
    const int afternoonEnd = periods - request_.day.EveningPeriods;
    for (int p = 1; p <= periods; ++p) {
        QTableWidgetItem *label = fixedItem(PeriodLabel(p));
        if (p <= morning)
            label->setForeground(toQColor(colours::Red));
        else if (p <= afternoonEnd)
            label->setForeground(toQColor(colours::Blue));
        table_->setItem(p, 0, label);
    }

    QFont bodyFont(QStringLiteral("黑体"));
    bodyFont.setPointSize(18);
    for (int p = 1; p <= periods; ++p) {
        for (int d = 1; d <= days; ++d) {
            QTableWidgetItem *cell = fixedItem(QString());
            cell->setFont(bodyFont);
            // The click handler ignores cells that are not white, so this background also makes
            // the cell editable.
            cell->setBackground(toQColor(colours::White));
            table_->setItem(p, d, cell);
        }
    }
}

// Tests upper bounds alone; that day and period are at least 1 is ensured by
// ParseDesignatedSlotList().
void DesignateNoLessonWindow::markSlots(const QList<DesignatedSlot> &marks)
{
    // Periods that the week no longer has cannot be shown; they are left out.
    for (const DesignatedSlot &slot : marks)
        if (slot.period < table_->rowCount() && slot.day < table_->columnCount())
            table_->item(slot.period, slot.day)->setText(MarkText);
}

QList<DesignatedSlot> DesignateNoLessonWindow::markedSlots() const
{
    QList<DesignatedSlot> marks;
    for (int p = 1; p < table_->rowCount(); ++p)
        for (int d = 1; d < table_->columnCount(); ++d)
            if (table_->item(p, d)->text() == MarkText)
                marks.append({d, p});
    return marks;
}

void DesignateNoLessonWindow::OnDesignationCellClicked(int row, int column)
{
    if (row < 1 || column < 1)
        return;
    QTableWidgetItem *cell = table_->item(row, column);
    if (!cell || fromQColor(cell->background().color()) != colours::White)
        return;
    // A mark can be cleared whatever the request's reference is, but setting one needs the
    // reference Designate.
    if (!cell->text().isEmpty())
        cell->setText(QString());
    else if (request_.reference == teachertext::Designate)
        cell->setText(MarkText);
}

// The old row is looked up again and removed before the new one is appended at the end. With a
// reference other than Designate the list stays empty, so an existing row goes and none replaces
// it.
void DesignateNoLessonWindow::OnConfirmDesignation()
{
    const int designated = FindDesignatedRow(teacherGrid_.conditionRows(), request_.teacher);
    if (designated >= 0) {
        teacherGrid_.removeRow(designated + 1);
        changedGrid_ = true;
    }
    const QString list = request_.reference == teachertext::Designate ? BuildDesignatedSlotList(markedSlots())
                                                                      : QString();
    if (!list.isEmpty()) {
        const int row = teacherGrid_.appendConditionRow({request_.teacher, request_.kind, list, request_.adopt});
        teacherGrid_.setCurrentCell(row, 0);
        changedGrid_ = true;
    }
    accept();
}

} // namespace kelvor
