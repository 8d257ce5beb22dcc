/*
 * Lets the user mark periods of a week in a table and adds class conditions for each marked cell
 * by way of the conditions page. It does not check or store conditions itself: for each mark it
 * sets the page's weekday and period boxes and calls the page's AddClassConditions. Class ticks
 * and the subject are copied to the page as they change, so that the page works with what is shown
 * here. The background of a cell is state as well as decoration: only a white cell takes a click,
 * so the shading has to follow the ticks.
 */
#include "conditions/WeekdayConditionWindow.h"

#include "conditions/ClassCheckList.h"
#include "conditions/ClassConditionRules.h"
#include "conditions/ClassConditionsPage.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvor {
namespace {

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

bool isMark(const QString &text)
{
    return text == classconditiontext::DesignatedMark || text == classconditiontext::NoLessonMark;
}

} // namespace

WeekdayConditionWindow::WeekdayConditionWindow(ClassConditionsPage &page, QWidget *parent)
    : QDialog(parent), page_(page)
{
    setObjectName(QStringLiteral("WeekdayConditionWindow"));
    setWindowTitle(QStringLiteral("按星期设置条件"));
    setModal(true);
    resize(620, 420);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    kindLabel_ = new QLabel(this);
    kindLabel_->setObjectName(QStringLiteral("标签2"));
    top->addWidget(kindLabel_);
    top->addWidget(new QLabel(QStringLiteral("班级"), this));
    classes_ = new ClassCheckList(this, this);
    top->addWidget(classes_);
    top->addWidget(new QLabel(QStringLiteral("科目"), this));
    subjectBox_ = new QComboBox(this);
    subjectBox_->setObjectName(QStringLiteral("组合框1"));
    subjectBox_->setMinimumWidth(100);
    top->addWidget(subjectBox_);
    QPushButton *add = AddNamedButton(top, QStringLiteral("按钮2"), QStringLiteral("添加"), this);
    QPushButton *clear = AddNamedButton(top, QStringLiteral("按钮3"), QStringLiteral("清除表格"), this);
    top->addStretch();
    layout->addLayout(top);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("高级表格1"));
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(table_, 1);

    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("操作说明:请在表格内点击"), this);
    hint->setObjectName(QStringLiteral("标签1"));
    bottom->addWidget(hint);
    bottom->addStretch();
    QPushButton *close = AddNamedButton(bottom, QStringLiteral("按钮1"), QStringLiteral("关闭"), this);
    layout->addLayout(bottom);
    // Widgets made later lie above earlier ones, so the class list is lifted over the table once
    // everything else exists.
    classes_->list()->raise();

    menu_ = classes_->addMenu({{QStringLiteral("全选"), [this] { TickClassesTaught(); }},
                               {QStringLiteral("全部取消"), [this] { UntickAllClasses(); }},
                               {QStringLiteral("反选"), [this] { InvertClassTicks(); }}});
    QListWidget *list = classes_->list();

    connect(table_, &QTableWidget::cellClicked, this, &WeekdayConditionWindow::OnSlotClicked);
    connect(add, &QPushButton::clicked, this, &WeekdayConditionWindow::OnAddMarkedSlots);
    connect(clear, &QPushButton::clicked, this, &WeekdayConditionWindow::ClearMarks);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Runs before the signals of the list are connected; otherwise filling in the page's ticks
    // would send each one straight back to the page and shade the table each time.
    buildTable();

    connect(list, &QListWidget::currentItemChanged, this, [this] { reshade(); });
    connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem *item) {
        // Each tick is copied to the page, also during a bulk change; only the shading waits then,
        // so that it is not worked out once for every class.
        copyTick(list->row(item));
        if (!bulkChange_)
            reshade();
    });
    // The page reads the subject from its own box when it adds, so a choice here has to be carried
    // over. The items were copied from that box, so findText finds them.
    connect(subjectBox_, &QComboBox::activated, this, [this] {
        page_.subjectBox()->setCurrentIndex(page_.subjectBox()->findText(subjectBox_->currentText()));
    });
}

void WeekdayConditionWindow::buildTable()
{
    const SchoolStructureState &structure = page_.structure();
    const int days = EffectiveDaysPerWeek(structure);
    table_->setColumnCount(days + 1);
    const QString kind = page_.kindBox()->currentText();
    // Any other kind leaves the table without rows, so the loops over the slots have nothing to
    // visit.
    if (!IsSlotKind(kind))
        return;

    kindLabel_->setText(kind + QStringLiteral(":"));
    const QComboBox *pageSubjects = page_.subjectBox();
    for (int i = 0; i < pageSubjects->count(); ++i)
        subjectBox_->addItem(pageSubjects->itemText(i));
    subjectBox_->setCurrentIndex(pageSubjects->currentIndex());

    // A negative number of periods counts as none, which leaves the header row alone.
    const int periods = std::max(structure.gMaxDailyPeriods.PeriodsPerDay, 0);
    // Row 0 holds the weekdays and column 0 the periods, so 8 periods on 5 days make 9 rows by 6
    // columns, and cell (3, 2) is period 3 of day 2. The other methods rely on this and start at
    // 1.
    table_->setRowCount(periods + 1);
    for (int r = 0; r <= periods; ++r)
        for (int c = 0; c <= days; ++c) {
            QString text;
            if (r == 0)
                text = c == 0 ? QStringLiteral("节次") : DayName(c);
            else if (c == 0)
                text = PeriodLabel(r);
            QTableWidgetItem *item = centredItem(text);
            if (r > 0 && c > 0) {
                item->setBackground(toQColor(colours::White));
            } else {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(palette().button());
            }
            table_->setItem(r, c, item);
        }

    // The labels come from the page in its own order; copyTick later matches the two lists by
    // index alone.
    classes_->setLabels(page_.classCheckList()->labels());
    classes_->setTicks(page_.classCheckList()->ticks());
    // Slots closed for the classes already ticked take no marks from the start.
    ShadeWeekdayCells();
}

QString WeekdayConditionWindow::mark(int period, int day) const
{
    const QTableWidgetItem *item = table_->item(period, day);
    return item ? item->text() : QString();
}

// A cell without an item counts as white, so OnSlotClicked still has to test for the item itself.
ColorRef WeekdayConditionWindow::background(int period, int day) const
{
    const QTableWidgetItem *item = table_->item(period, day);
    return item ? fromQColor(item->background().color()) : colours::White;
}

// A click sets a mark or takes it away again. Which mark is set follows the kind chosen on the
// page; header cells and shaded cells do not react.
void WeekdayConditionWindow::OnSlotClicked(int row, int column)
{
    if (row < 1 || column < 1 || background(row, column) != colours::White)
        return;
    QTableWidgetItem *item = table_->item(row, column);
    if (!item)
        return;
    if (!item->text().isEmpty())
        item->setText(QString());
    else if (page_.kindBox()->currentText() == conditionkind::Designated)
        item->setText(classconditiontext::DesignatedMark);
    else
        item->setText(classconditiontext::NoLessonMark);
}

// Goes through the marks period by period and, within a period, day by day. The first result that
// is not validated ends both loops, the inner one by break and the outer one by its condition; no
// total is reported then. The marks are cleared in every case.
void WeekdayConditionWindow::OnAddMarkedSlots()
{
    ClassAddResult total;
    bool marked = false;
    bool failed = false;
    for (int p = 1; p < table_->rowCount() && !failed; ++p)
        for (int d = 1; d < table_->columnCount(); ++d) {
            if (!isMark(mark(p, d)))
                continue;
            marked = true;
            QComboBox *weekday = page_.weekdayBox();
            // The header text is the key to the weekday: it is looked up among the items of the
            // page's box, so both must use the same day names.
            weekday->setCurrentIndex(weekday->findText(table_->item(0, d)->text()));
            // The period goes over as the bare row number, not as the label in column 0.
            page_.periodBox()->setCurrentText(QString::number(p));
            const ClassAddResult result = page_.AddClassConditions();
            if (!result.validated) {
                failed = true;
                break;
            }
            // The results are summed for a single report: 3 added with no duplicate, then 2 added
            // with 1 duplicate, are reported as 5 and 1.
            total.added += result.added;
            total.duplicates += result.duplicates;
        }
    if (!failed) {
        if (marked)
            page_.reportAdded(total);
        else
            page_.prompts().message(classconditiontext::NoMarkedSlotMessage, MessageIcon::Information);
    }
    ClearMarks();
}

void WeekdayConditionWindow::ClearMarks()
{
    for (int r = 1; r < table_->rowCount(); ++r)
        for (int c = 1; c < table_->columnCount(); ++c)
            if (QTableWidgetItem *item = table_->item(r, c))
                item->setText(QString());
}

// Changes the background only; the marks in the cells stay.
void WeekdayConditionWindow::ClearWeekdayShading()
{
    for (int r = 1; r < table_->rowCount(); ++r)
        for (int c = 1; c < table_->columnCount(); ++c)
            if (QTableWidgetItem *item = table_->item(r, c))
                item->setBackground(toQColor(colours::White));
}

// Only lays colours on and never turns a cell white again, so ClearWeekdayShading has to run first
// when the ticks have changed.
void WeekdayConditionWindow::ShadeWeekdayCells()
{
    const int periods = table_->rowCount() - 1;
    const int days = table_->columnCount() - 1;
    const QList<QList<ColorRef>> shading =
        WeekdayShading(page_.masterCells(), classes_->tickedLabels(), periods, days);
    for (int p = 1; p <= periods; ++p)
        for (int d = 1; d <= days; ++d) {
            // The shading counts from 0 without the headers: cell (1, 1) takes its colour from
            // shading[0][0].
            const ColorRef colour = shading[p - 1][d - 1];
            QTableWidgetItem *item = table_->item(p, d);
            if (item && colour != colours::White)
                item->setBackground(toQColor(colour));
        }
}

void WeekdayConditionWindow::reshade()
{
    ClearWeekdayShading();
    ShadeWeekdayCells();
}

void WeekdayConditionWindow::copyTick(int index)
{
    QListWidgetItem *from = classes_->list()->item(index);
    QListWidgetItem *to = page_.classList()->item(index);
    // An index that one of the lists does not have is passed over.
    if (from && to)
        to->setCheckState(from->checkState());
}

template <typename Change>
void WeekdayConditionWindow::changeTicks(Change change)
{
    // Item signals sent while change() runs find the flag set and skip the shading. The caller
    // therefore has to bring the shading up to date itself.
    bulkChange_ = true;
    change();
    bulkChange_ = false;
}

// Ticks according to the subject shown in this window, looked up in a snapshot of the document.
// The shading is drawn last because it is worked out from the new ticks.
void WeekdayConditionWindow::TickClassesTaught()
{
    ClearWeekdayShading();
    changeTicks([this] {
        classes_->tickClassesTaught(
            DocumentSnapshot(page_.documentPath(), ProgramDocumentPassword()),
            subjectBox_->currentText());
    });
    ShadeWeekdayCells();
}

void WeekdayConditionWindow::UntickAllClasses()
{
    changeTicks([this] { classes_->untickAll(); });
    ClearWeekdayShading();
}

// Inverting can change the tick of every class, so the old shading is dropped as a whole and drawn
// anew from the result.
void WeekdayConditionWindow::InvertClassTicks()
{
    ClearWeekdayShading();
    changeTicks([this] { classes_->invertTicks(); });
    ShadeWeekdayCells();
}

} // namespace kelvor
