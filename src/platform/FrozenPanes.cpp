/*
 * Holds leading rows and columns still by laying input-less table views over the real one and
 * mirroring its section sizes and scroll values into them. setFrozen() creates these panes on
 * first need; from then on the signals of the view's headers and scroll bars lead to place() and
 * followScroll(). The lookup methods convert between the scrolled viewport and the unscrolled
 * table, which differ by the header offsets. A merged block counts as frozen by its top-left cell.
 */
#include "platform/FrozenPanes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace kelvor {
namespace {

// A pane laid over the view that shows some of its cells in place. It takes no input (a click
// reaches the view under it) and moves only when the view moves it.
class Pane final : public QTableView {
public:
    // The pane is a child of the view, not of its viewport, so the view owns it and its geometry
    // is in the view's coordinates. Model and selection are taken over once, here, so the view
    // needs its model before anything is frozen.
    Pane(QTableView &view, const QString &name) : QTableView(&view)
    {
        setObjectName(name);
        setModel(view.model());
        // Must follow setModel(), which gives the pane a new selection model of its own.
        setSelectionModel(view.selectionModel());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setFrameStyle(QFrame::NoFrame);
        setAutoScroll(false);
        setEditTriggers(NoEditTriggers);
        setWordWrap(view.wordWrap());
        setShowGrid(view.showGrid());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // The view's sections may be narrower than a header's usual minimum (a zoom).
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
    }

    // The selection is shared, so a change of the current cell reaches the pane too. Doing nothing
    // here keeps it from scrolling away from the position followScroll() gave it.
    void scrollTo(const QModelIndex &, ScrollHint) override {}
};

// Keeps a pane's scroll bar at the view's value, also when the pane's range is not yet
// settled.
void FollowBar(QScrollBar &pane, const QScrollBar &view)
{
    // setValue() clamps to the range: with a pane maximum of 0 and the view at 300, the pane would
    // stay at 0. The range is therefore widened first.
    if (pane.maximum() < view.maximum())
        pane.setRange(view.minimum(), view.maximum());
    pane.setValue(view.value());
}

// The pane takes the view's section sizes.
void CopySizes(const QTableView &view, QTableView &pane)
{
    // The defaults go first, so that the size set for each section below has the last word.
    pane.horizontalHeader()->setDefaultSectionSize(view.horizontalHeader()->defaultSectionSize());
    pane.verticalHeader()->setDefaultSectionSize(view.verticalHeader()->defaultSectionSize());
    for (int c = 0; c < view.model()->columnCount(); ++c)
        pane.setColumnWidth(c, view.columnWidth(c));
    for (int r = 0; r < view.model()->rowCount(); ++r)
        pane.setRowHeight(r, view.rowHeight(r));
}

} // namespace

FrozenPanes::FrozenPanes(QTableView &view, Anchor anchor)
    : QObject(&view), view_(view), anchor_(std::move(anchor))
{
}

void FrozenPanes::setFrozen(int rows, int columns)
{
    rows_ = std::max(0, rows);
    columns_ = std::max(0, columns);
    // The three panes are created together and kept, so corner_ stands for all of them in the null
    // checks. Freeing everything with 0 and 0 does not delete them; place() hides them because
    // their size is zero.
    if (!corner_ && any())
        createPanes();
    for (QTableView *pane : panes())
        CopySizes(view_, *pane);
    place();
}

void FrozenPanes::createPanes()
{
    left_ = new Pane(view_, QStringLiteral("frozenColumns"));
    top_ = new Pane(view_, QStringLiteral("frozenRows"));
    corner_ = new Pane(view_, QStringLiteral("frozenCorner"));
    // The viewport goes under the pane created first, and so under all three. The corner is raised
    // because both strips also cover its area.
    view_.viewport()->stackUnder(left_);
    corner_->raise();
    // Sizes changed on the view's own sections (a zoom, a layout, a fitted column) reach the
    // panes.
    connect(view_.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        for (QTableView *pane : panes())
            pane->setColumnWidth(column, size);
        place();
    });
    connect(view_.verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView *pane : panes())
            pane->setRowHeight(row, size);
        place();
    });
    for (QScrollBar *bar : {view_.horizontalScrollBar(), view_.verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &FrozenPanes::followScroll);
        connect(bar, &QScrollBar::rangeChanged, this, &FrozenPanes::followScroll);
    }
    // A pane that lays itself out may reset its own range and lose its position, so this brings it
    // back. FollowBar() can raise the same signal by widening the range, but the nested call finds
    // the range wide enough and the chain ends.
    for (QScrollBar *bar : {top_->horizontalScrollBar(), left_->verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &FrozenPanes::followScroll);
}

QList<QTableView *> FrozenPanes::panes() const
{
    if (!corner_)
        return {};
    return {corner_, top_, left_};
}

// Counts beyond the model's are cut to what exists, and the sum is cut to the viewport: three
// columns of 60 in a viewport 150 wide give 150, not 180.
QSize FrozenPanes::size() const
{
    int width = 0;
    for (int c = 0; c < std::min(columns_, view_.model()->columnCount()); ++c)
        width += view_.columnWidth(c);
    int height = 0;
    for (int r = 0; r < std::min(rows_, view_.model()->rowCount()); ++r)
        height += view_.rowHeight(r);
    const QWidget *area = view_.viewport();
    return QSize(std::min(width, area->width()), std::min(height, area->height()));
}

void FrozenPanes::place()
{
    if (!corner_)
        return;
    // The viewport's place within the view, so the panes start beside the view's headers and not
    // over them.
    const QRect area = view_.viewport()->geometry();
    const QSize frozen = size();
    corner_->setGeometry(area.x(), area.y(), frozen.width(), frozen.height());
    top_->setGeometry(area.x(), area.y(), area.width(), frozen.height());
    left_->setGeometry(area.x(), area.y(), frozen.width(), area.height());
    // A strip without extent is hidden: with 2 rows and 0 columns frozen, only the top pane shows.
    corner_->setVisible(frozen.width() > 0 && frozen.height() > 0);
    top_->setVisible(frozen.height() > 0);
    left_->setVisible(frozen.width() > 0);
    // Comes last because the new geometry can change the panes' scroll ranges.
    followScroll();
}

void FrozenPanes::followScroll()
{
    if (!corner_)
        return;
    FollowBar(*top_->horizontalScrollBar(), *view_.horizontalScrollBar());
    top_->verticalScrollBar()->setValue(0);
    FollowBar(*left_->verticalScrollBar(), *view_.verticalScrollBar());
    left_->horizontalScrollBar()->setValue(0);
    corner_->horizontalScrollBar()->setValue(0);
    corner_->verticalScrollBar()->setValue(0);
}

// Adds up sizes until the running edge passes the position. With frozen widths 50 and 70, position
// 49 gives 0, 50 gives 1 and 120 gives -1.
int FrozenPanes::sectionAt(int position, Qt::Orientation orientation) const
{
    const bool across = orientation == Qt::Horizontal;
    const int count = std::min(across ? columns_ : rows_,
                               across ? view_.model()->columnCount() : view_.model()->rowCount());
    int edge = 0;
    for (int i = 0; i < count; ++i) {
        edge += across ? view_.columnWidth(i) : view_.rowHeight(i);
        if (position < edge)
            return i;
    }
    return -1;
}

QModelIndex FrozenPanes::anchorOf(int row, int column) const
{
    // rowAt() and columnAt() give -1 past the last section; that becomes an invalid index, and the
    // anchor function is not called with it.
    if (row < 0 || column < 0)
        return {};
    return anchor_ ? anchor_(row, column) : view_.model()->index(row, column);
}

// Has three outcomes: no value on the body, an invalid index where a strip reaches past the last
// cell, and otherwise the anchor of the cell shown there.
std::optional<QModelIndex> FrozenPanes::frozenIndexAt(const QPoint &point) const
{
    const QSize frozen = size();
    const bool inColumns = point.x() >= 0 && point.x() < frozen.width();
    const bool inRows = point.y() >= 0 && point.y() < frozen.height();
    if (!inColumns && !inRows)
        return std::nullopt;
    // A direction inside a strip is looked up in unscrolled sizes, the other one through the
    // view's own scrolled lookup. A point in the frozen rows thus pairs a fixed row with the
    // column scrolled to that place.
    const int row = inRows ? sectionAt(point.y(), Qt::Vertical) : view_.rowAt(point.y());
    const int column = inColumns ? sectionAt(point.x(), Qt::Horizontal) : view_.columnAt(point.x());
    return anchorOf(row, column);
}

// The anchor decides, not the cell itself: with 2 rows frozen, a cell in row 3 of a block that
// starts in row 1 counts as frozen.
bool FrozenPanes::inFrozenRows(const QModelIndex &index) const
{
    return index.isValid() && anchorOf(index.row(), index.column()).row() < rows_;
}

bool FrozenPanes::inFrozenColumns(const QModelIndex &index) const
{
    return index.isValid() && anchorOf(index.row(), index.column()).column() < columns_;
}

QRect FrozenPanes::shownRect(const QModelIndex &index, const QRect &scrolled) const
{
    QRect rect = scrolled;
    if (!index.isValid() || rect.isEmpty())
        return rect;
    // Adding the offset undoes the scroll. A frozen column at 40 with the body scrolled by 300
    // comes in at -260 and goes out at 40.
    if (inFrozenColumns(index))
        rect.translate(view_.horizontalHeader()->offset(), 0);
    if (inFrozenRows(index))
        rect.translate(0, view_.verticalHeader()->offset());
    return rect;
}

void FrozenPanes::bringIntoSight(const QModelIndex &index, const QRect &scrolled) const
{
    const QSize frozen = size();
    // Along one direction: the cell from `start`, `length` long, between the frozen strip and
    // the viewport's end.
    const auto bringIn = [](QScrollBar *bar, int start, int length, int strip, int room) {
        // With a strip of 100, room 400 and value 0, a cell at 500 of length 80 ends at 580, so
        // the bar goes to min(400, 180) = 180. At length 350 it is min(400, 450) = 400: a cell too
        // long for the free space shows its start beside the strip.
        int value = bar->value();
        if (start - value < strip)
            value = start - strip;
        else if (start + length - value > room)
            value = std::min(start - strip, start + length - room);
        // The bar's valueChanged signal takes the panes along.
        bar->setValue(value);
    };
    // The cell (its whole merged block) where it lies on the unscrolled view.
    const QRect cell = scrolled.translated(view_.horizontalHeader()->offset(), view_.verticalHeader()->offset());
    if (!inFrozenColumns(index))
        bringIn(view_.horizontalScrollBar(), cell.left(), cell.width(), frozen.width(), view_.viewport()->width());
    if (!inFrozenRows(index))
        bringIn(view_.verticalScrollBar(), cell.top(), cell.height(), frozen.height(), view_.viewport()->height());
}

} // namespace kelvor
