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

// A pane laid over the grid that shows some of its cells in place. It takes no input (a click
// reaches the grid under it) and moves only when the grid moves it.
class FrozenPane final : public QTableView {
public:
    FrozenPane(QAbstractItemModel *model, QWidget *parent) : QTableView(parent)
    {
        setModel(model);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setFrameStyle(QFrame::NoFrame);
        setAutoScroll(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ShowCellsOnly(*this);
        // The grid's sections may be narrower than a header's usual minimum (the zoom).
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
    }

    void scrollTo(const QModelIndex &, ScrollHint) override {}
};

// Keeps a pane's scroll bar at the grid's value, also when the pane's range is not yet
// settled.
void FollowBar(QScrollBar &pane, const QScrollBar &grid)
{
    if (pane.maximum() < grid.maximum())
        pane.setRange(grid.minimum(), grid.maximum());
    pane.setValue(grid.value());
}

} // namespace

MasterGridView::MasterGridView(MasterGrid &grid, QWidget *parent)
    : QTableView(parent), grid_(grid), model_(new MasterGridModel(grid, this))
{
    setObjectName(QStringLiteral("总课表表格"));
    setModel(model_);
    ShowCellsOnly(*this);
    setItemDelegate(new SpanDelegate(*this, [this] {
        const QSize frozen = frozenSize();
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
    frozenRows_ = std::max(0, rows);
    frozenColumns_ = std::max(0, columns);
    if (!cornerPane_ && (frozenRows_ > 0 || frozenColumns_ > 0)) {
        leftPane_ = new FrozenPane(model_, this);
        topPane_ = new FrozenPane(model_, this);
        cornerPane_ = new FrozenPane(model_, this);
        leftPane_->setObjectName(QStringLiteral("frozenColumns"));
        topPane_->setObjectName(QStringLiteral("frozenRows"));
        cornerPane_->setObjectName(QStringLiteral("frozenCorner"));
        leftPane_->setItemDelegate(new SpanDelegate(*leftPane_, [this] {
            return leftPane_->viewport()->rect().adjusted(0, frozenSize().height(), 0, 0);
        }));
        topPane_->setItemDelegate(new SpanDelegate(*topPane_, [this] {
            return topPane_->viewport()->rect().adjusted(frozenSize().width(), 0, 0, 0);
        }));
        cornerPane_->setItemDelegate(new SpanDelegate(*cornerPane_, [this] { return cornerPane_->viewport()->rect(); }));
        viewport()->stackUnder(leftPane_);
        cornerPane_->raise();
        // Sizes changed on the grid's own sections (the zoom, a layout build) reach the panes.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            for (QTableView *pane : {cornerPane_, topPane_, leftPane_})
                pane->setColumnWidth(column, size);
            placePanes();
        });
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
            for (QTableView *pane : {cornerPane_, topPane_, leftPane_})
                pane->setRowHeight(row, size);
            placePanes();
        });
        for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &MasterGridView::followScroll);
            connect(bar, &QScrollBar::rangeChanged, this, &MasterGridView::followScroll);
        }
        for (QScrollBar *bar : {topPane_->horizontalScrollBar(), leftPane_->verticalScrollBar()})
            connect(bar, &QScrollBar::rangeChanged, this, &MasterGridView::followScroll);
    }
    applyStructure();
}

void MasterGridView::applyStructure()
{
    const QList<QTableView *> views = cornerPane_ ? QList<QTableView *>{this, cornerPane_, topPane_, leftPane_}
                                                  : QList<QTableView *>{this};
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
    placePanes();
}

void MasterGridView::followCurrentCell(int row, int column)
{
    const QModelIndex index = model_->index(row, column);
    if (index.isValid() && currentIndex() != index)
        setCurrentIndex(index);
}

QSize MasterGridView::frozenSize() const
{
    int width = 0;
    for (int c = 0; c < std::min(frozenColumns_, model_->columnCount()); ++c)
        width += columnWidth(c);
    int height = 0;
    for (int r = 0; r < std::min(frozenRows_, model_->rowCount()); ++r)
        height += rowHeight(r);
    return QSize(std::min(width, viewport()->width()), std::min(height, viewport()->height()));
}

void MasterGridView::placePanes()
{
    if (!cornerPane_)
        return;
    const QRect area = viewport()->geometry();
    const QSize frozen = frozenSize();
    cornerPane_->setGeometry(area.x(), area.y(), frozen.width(), frozen.height());
    topPane_->setGeometry(area.x(), area.y(), area.width(), frozen.height());
    leftPane_->setGeometry(area.x(), area.y(), frozen.width(), area.height());
    cornerPane_->setVisible(frozen.width() > 0 && frozen.height() > 0);
    topPane_->setVisible(frozen.height() > 0);
    leftPane_->setVisible(frozen.width() > 0);
    followScroll();
}

void MasterGridView::followScroll()
{
    if (!cornerPane_)
        return;
    FollowBar(*topPane_->horizontalScrollBar(), *horizontalScrollBar());
    topPane_->verticalScrollBar()->setValue(0);
    FollowBar(*leftPane_->verticalScrollBar(), *verticalScrollBar());
    leftPane_->horizontalScrollBar()->setValue(0);
    cornerPane_->horizontalScrollBar()->setValue(0);
    cornerPane_->verticalScrollBar()->setValue(0);
}

void MasterGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placePanes();
}

void MasterGridView::updateGeometries()
{
    QTableView::updateGeometries();
    placePanes();
}

int MasterGridView::frozenSectionAt(int position, Qt::Orientation orientation) const
{
    const bool across = orientation == Qt::Horizontal;
    const int count = std::min(across ? frozenColumns_ : frozenRows_,
                               across ? model_->columnCount() : model_->rowCount());
    int edge = 0;
    for (int i = 0; i < count; ++i) {
        edge += across ? columnWidth(i) : rowHeight(i);
        if (position < edge)
            return i;
    }
    return -1;
}

QModelIndex MasterGridView::anchorOf(int row, int column) const
{
    if (row < 0 || column < 0)
        return {};
    if (const std::optional<GridSpan> span = grid_.spanAt(row, column))
        return model_->index(span->row, span->column);
    return model_->index(row, column);
}

QModelIndex MasterGridView::indexAt(const QPoint &point) const
{
    const QSize frozen = frozenSize();
    const bool inFrozenColumns = point.x() >= 0 && point.x() < frozen.width();
    const bool inFrozenRows = point.y() >= 0 && point.y() < frozen.height();
    if (!inFrozenColumns && !inFrozenRows)
        return QTableView::indexAt(point);
    const int row = inFrozenRows ? frozenSectionAt(point.y(), Qt::Vertical) : rowAt(point.y());
    const int column = inFrozenColumns ? frozenSectionAt(point.x(), Qt::Horizontal) : columnAt(point.x());
    return anchorOf(row, column);
}

QRect MasterGridView::visualRect(const QModelIndex &index) const
{
    QRect rect = QTableView::visualRect(index);
    if (!index.isValid() || rect.isEmpty())
        return rect;
    const QModelIndex anchor = anchorOf(index.row(), index.column());
    if (anchor.column() < frozenColumns_)
        rect.translate(horizontalOffset(), 0);
    if (anchor.row() < frozenRows_)
        rect.translate(0, verticalOffset());
    return rect;
}

void MasterGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!cornerPane_ || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const QModelIndex anchor = anchorOf(index.row(), index.column());
    const QSize frozen = frozenSize();
    // Along one direction: the cell from `start`, `size` long, between the frozen strip and
    // the viewport's end.
    const auto bringIn = [](QScrollBar *bar, int start, int size, int strip, int room) {
        int value = bar->value();
        if (start - value < strip)
            value = start - strip;
        else if (start + size - value > room)
            value = std::min(start - strip, start + size - room);
        bar->setValue(value);
    };
    // The cell (its whole merged block) where it lies on the unscrolled grid.
    const QRect cell = QTableView::visualRect(anchor).translated(horizontalOffset(), verticalOffset());
    if (anchor.column() >= frozenColumns_)
        bringIn(horizontalScrollBar(), cell.left(), cell.width(), frozen.width(), viewport()->width());
    if (anchor.row() >= frozenRows_)
        bringIn(verticalScrollBar(), cell.top(), cell.height(), frozen.height(), viewport()->height());
}

} // namespace kelvor
