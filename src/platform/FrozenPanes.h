#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QTableView;

namespace kelvor {

// Leading rows and columns of a table view that stay in place while its body scrolls under
// them. Three panes laid over the view's viewport show them: the frozen rows of the frozen
// columns ("frozenCorner"), the frozen rows ("frozenRows", following the body sideways) and the
// frozen columns ("frozenColumns", following it up and down). The panes share the view's model
// and selection, copy its section sizes and only paint: the view answers every click, so a
// click on a frozen cell is a click on the cell shown there.
//
// The view asks the panes where its cells are: its indexAt, visualRect and scrollTo consult
// frozenIndexAt, shownRect and bringIntoSight, and its resizeEvent and updateGeometries call
// place(). The view scrolls by pixels.
class FrozenPanes final : public QObject {
public:
    // The top-left cell of the merged block that holds a cell.
    using Anchor = std::function<QModelIndex(int row, int column)>;

    // Without an anchor every cell stands alone.
    explicit FrozenPanes(QTableView &view, Anchor anchor = {});

    // The first `rows` rows and `columns` columns stay in view; 0 and 0 frees them.
    void setFrozen(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool any() const { return rows_ > 0 || columns_ > 0; }

    // The corner, top and left panes; none before anything was frozen.
    QList<QTableView *> panes() const;

    // The width of the frozen columns and the height of the frozen rows, as far as the
    // viewport holds them.
    QSize size() const;

    // Lays the panes over the viewport and brings them to the body's scroll.
    void place();

    // The cell a frozen strip shows at a point of the viewport; nothing on the body.
    std::optional<QModelIndex> frozenIndexAt(const QPoint &point) const;
    // Where a cell is shown, from where the view places it scrolled.
    QRect shownRect(const QModelIndex &index, const QRect &scrolled) const;
    // Whether a cell (its merged block) starts in a frozen row or column.
    bool inFrozenRows(const QModelIndex &index) const;
    bool inFrozenColumns(const QModelIndex &index) const;
    // Scrolls the body so that a cell, placed at `scrolled` by the view, stands in sight
    // beside the frozen strips, along each direction in which it is not frozen.
    void bringIntoSight(const QModelIndex &index, const QRect &scrolled) const;

    QModelIndex anchorOf(int row, int column) const;

private:
    void createPanes();
    void followScroll();
    // The row (or column) at a position of the unscrolled frozen strip; -1 past it.
    int sectionAt(int position, Qt::Orientation orientation) const;

    QTableView &view_;
    Anchor anchor_;
    int rows_ = 0;
    int columns_ = 0;
    QTableView *corner_ = nullptr;
    QTableView *top_ = nullptr;
    QTableView *left_ = nullptr;
};

} // namespace kelvor
