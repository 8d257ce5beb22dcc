#include "timetable/MasterGridView.h"

#include "timetable/MasterGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <functional>

namespace kelvor {
namespace {

// Draws a merged cell's text inside the part of the cell that is in sight (the view's clear
// area, which the frozen panes do not cover), so that a day's caption over sixty classes stays
// readable wherever the grid is scrolled.
class SpanDelegate final : public QStyledItemDelegate {
public:
    SpanDelegate(QTableView &view, std::function<QRect()> clearArea)
        : QStyledItemDelegate(&view), view_(view), clearArea_(std::move(clearArea))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect inSight = option.rect.intersected(clearArea_());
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
    std::function<QRect()> clearArea_;
};

// The cells of a grid that a scroll draws again: a merged cell's text moves with its part in
// sight.
void RedrawOnScroll(QAbstractScrollArea &area)
{
    for (QScrollBar *bar : {area.horizontalScrollBar(), area.verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, area.viewport(), qOverload<>(&QWidget::update));
}

// What the grid and its panes show alike: cells on several lines that are not edited, the
// model's colours and never a selection highlight of the view's own (the swap engine's green
// marks a clicked lesson), no headers of Qt's own, scrolling by pixels (so that a body cell can
// stand right beside the frozen rows and columns).
void ShowCellsOnly(QTableView &view)
{
    view.setWordWrap(true);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    RedrawOnScroll(view);
}

} // namespace

MasterGridView::MasterGridView(MasterGrid &grid, QWidget *parent)
    : QTableView(parent), grid_(grid), model_(new MasterGridModel(grid, this)),
      frozen_(new FrozenPanes(*this, [this](int row, int column) { return anchorOf(row, column); }))
{
    setObjectName(QStringLiteral("总课表表格"));
    setModel(model_);
    ShowCellsOnly(*this);
    setItemDelegate(new SpanDelegate(*this, [this] {
        const QSize frozen = frozen_->size();
        return viewport()->rect().adjusted(frozen.width(), frozen.height(), 0, 0);
    }));
    connect(model_, &MasterGridModel::structureChanged, this, &MasterGridView::applyStructure);
    connect(model_, &MasterGridModel::currentCellMoved, this, &MasterGridView::followCurrentCell);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        grid_.setCurrentCell(index.row(), index.column());
        emit cellClicked(index.row(), index.column());
    });
    applyStructure();
}

void MasterGridView::setFrozen(int rows, int columns)
{
    const bool first = frozen_->panes().isEmpty();
    frozen_->setFrozen(rows, columns);
    const QList<QTableView *> panes = frozen_->panes();
    if (first && !panes.isEmpty()) {
        // Each pane draws a merged cell's text inside the part of it that no other pane covers.
        QTableView *corner = panes[0], *top = panes[1], *left = panes[2];
        corner->setItemDelegate(new SpanDelegate(*corner, [corner] { return corner->viewport()->rect(); }));
        top->setItemDelegate(new SpanDelegate(*top, [this, top] {
            return top->viewport()->rect().adjusted(frozen_->size().width(), 0, 0, 0);
        }));
        left->setItemDelegate(new SpanDelegate(*left, [this, left] {
            return left->viewport()->rect().adjusted(0, frozen_->size().height(), 0, 0);
        }));
        for (QTableView *pane : panes)
            RedrawOnScroll(*pane);
    }
    applyStructure();
}

void MasterGridView::applyStructure()
{
    QList<QTableView *> views = frozen_->panes();
    views.prepend(this);
    for (QTableView *view : views) {
        view->clearSpans();
        for (const GridSpan &span : grid_.spans())
            view->setSpan(span.row, span.column, span.rowSpan, span.columnSpan);
        view->horizontalHeader()->setDefaultSectionSize(MasterGrid::DefaultColumnWidth);
        for (int c = 0; c < grid_.columnCount(); ++c)
            view->setColumnWidth(c, grid_.columnWidth(c));
        view->verticalHeader()->setDefaultSectionSize(grid_.defaultRowHeight());
        for (int r = 0; r < grid_.rowCount(); ++r)
            if (grid_.rowHeight(r) != grid_.defaultRowHeight())
                view->setRowHeight(r, grid_.rowHeight(r));
    }
    followCurrentCell(grid_.currentRow(), grid_.currentColumn());
    frozen_->place();
}

void MasterGridView::followCurrentCell(int row, int column)
{
    const QModelIndex index = model_->index(row, column);
    if (index.isValid() && currentIndex() != index)
        setCurrentIndex(index);
}

void MasterGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    frozen_->place();
}

void MasterGridView::updateGeometries()
{
    QTableView::updateGeometries();
    frozen_->place();
}

QModelIndex MasterGridView::anchorOf(int row, int column) const
{
    if (const std::optional<GridSpan> span = grid_.spanAt(row, column))
        return model_->index(span->row, span->column);
    return model_->index(row, column);
}

QModelIndex MasterGridView::indexAt(const QPoint &point) const
{
    if (const std::optional<QModelIndex> frozen = frozen_->frozenIndexAt(point))
        return *frozen;
    return QTableView::indexAt(point);
}

QRect MasterGridView::visualRect(const QModelIndex &index) const
{
    return frozen_->shownRect(index, QTableView::visualRect(index));
}

void MasterGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!frozen_->any() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const QModelIndex anchor = anchorOf(index.row(), index.column());
    frozen_->bringIntoSight(anchor, QTableView::visualRect(anchor));
}

} // namespace kelvor
