#include "timetable/MasterGridView.h"

#include "timetable/MasterGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kelvor {
namespace {

// Draws a merged cell's text inside the part of the cell that is in sight, so that a day's
// caption over sixty classes stays readable wherever the grid is scrolled.
class SpanDelegate final : public QStyledItemDelegate {
public:
    explicit SpanDelegate(QTableView &view) : QStyledItemDelegate(&view), view_(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect inSight = option.rect.intersected(view_.viewport()->rect());
        const bool merged = view_.columnSpan(index.row(), index.column()) > 1
                            || view_.rowSpan(index.row(), index.column()) > 1;
        if (!merged || inSight.isEmpty() || inSight == option.rect) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem whole = option;
        initStyleOption(&whole, index);
        QStyleOptionViewItem text = whole;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        whole.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, widget);
        text.rect = inSight;
        text.backgroundBrush = Qt::NoBrush;
        text.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);
    }

private:
    QTableView &view_;
};

} // namespace

MasterGridView::MasterGridView(MasterGrid &grid, QWidget *parent)
    : QTableView(parent), grid_(grid), model_(new MasterGridModel(grid, this))
{
    setObjectName(QStringLiteral("总课表表格"));
    setModel(model_);
    setWordWrap(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A clicked cell shows the colours of the model (the swap engine's green), never the
    // view's own selection highlight.
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemDelegate(new SpanDelegate(*this));
    // A scroll moves the part of a merged cell in sight: its text is drawn again.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(model_, &MasterGridModel::structureChanged, this, &MasterGridView::applyStructure);
    connect(model_, &MasterGridModel::currentCellMoved, this, &MasterGridView::followCurrentCell);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        grid_.setCurrentCell(index.row(), index.column());
        emit cellClicked(index.row(), index.column());
    });
    applyStructure();
}

void MasterGridView::applyStructure()
{
    clearSpans();
    for (const GridSpan &span : grid_.spans())
        setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
    horizontalHeader()->setDefaultSectionSize(MasterGrid::DefaultColumnWidth);
    for (int c = 0; c < grid_.columnCount(); ++c)
        setColumnWidth(c, grid_.columnWidth(c));
    verticalHeader()->setDefaultSectionSize(grid_.defaultRowHeight());
    for (int r = 0; r < grid_.rowCount(); ++r)
        if (grid_.rowHeight(r) != grid_.defaultRowHeight())
            setRowHeight(r, grid_.rowHeight(r));
    followCurrentCell(grid_.currentRow(), grid_.currentColumn());
}

void MasterGridView::followCurrentCell(int row, int column)
{
    const QModelIndex index = model_->index(row, column);
    if (index.isValid() && currentIndex() != index)
        setCurrentIndex(index);
}

} // namespace kelvor
