/*
 * Holds the timetable cells in one row-by-row array and tells listeners what changed. The cell
 * setters go through change(), which raises the revision and reports only when a value really
 * differs. Changes of size, spans, widths or heights run between structureChanging() and
 * structureChanged(), with the old content still in place at the first call. While batchDepth_ is
 * above 0, news collects in the pending flags and one dirty rectangle, and the outermost
 * endUpdate() hands it out through flush().
 */
#include "document/MasterGrid.h"

#include <algorithm>

namespace kelvor {
namespace {

// One shared empty cell, so that cell() can return a reference even for a position outside the
// grid.
const GridCell &emptyCell()
{
    static const GridCell cell;
    return cell;
}

} // namespace

// Listeners, batch depth and pending flags keep their defaults, so a copy taken in the middle of a
// batch starts outside any batch. The revision number is copied along.
MasterGrid::MasterGrid(const MasterGrid &other)
    : rows_(other.rows_), columns_(other.columns_), cells_(other.cells_), spans_(other.spans_),
      columnWidths_(other.columnWidths_), rowHeights_(other.rowHeights_),
      defaultRowHeight_(other.defaultRowHeight_), currentRow_(other.currentRow_),
      currentColumn_(other.currentColumn_), revision_(other.revision_)
{
}

MasterGrid &MasterGrid::operator=(const MasterGrid &other)
{
    if (this == &other)
        return *this;
    // Has to come before the first assignment, since listeners may still read the old grid during
    // this call.
    structureChanging();
    rows_ = other.rows_;
    columns_ = other.columns_;
    cells_ = other.cells_;
    spans_ = other.spans_;
    columnWidths_ = other.columnWidths_;
    rowHeights_ = other.rowHeights_;
    defaultRowHeight_ = other.defaultRowHeight_;
    currentRow_ = other.currentRow_;
    currentColumn_ = other.currentColumn_;
    // The other grid's revision is not taken over: this grid's own number moves on by one, so a
    // reader comparing it sees the change.
    structureChanged();
    return *this;
}

void MasterGrid::setSize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == rows_ && columns == columns_)
        return;
    structureChanging();
    // A cell's index depends on the column count, so the cells move to a new array. Going from 3
    // to 2 columns, cell (1, 0) moves from index 1 * 3 + 0 = 3 to 1 * 2 + 0 = 2.
    std::vector<GridCell> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    const int keepRows = std::min(rows, rows_);
    const int keepColumns = std::min(columns, columns_);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            cells[static_cast<size_t>(r) * columns + c] =
                std::move(cells_[static_cast<size_t>(r) * columns_ + c]);
    cells_ = std::move(cells);
    rows_ = rows;
    columns_ = columns;
    // Tests against rows_ and columns_, so both must hold the new size by now. A block that sticks
    // out is dropped whole, not cut: one at row 3 with rowSpan 2 needs 5 rows and goes when 4 are
    // left.
    spans_.removeIf([&](const GridSpan &s) {
        return s.row + s.rowSpan > rows_ || s.column + s.columnSpan > columns_;
    });
    columnWidths_.resize(static_cast<size_t>(columns), 0);
    rowHeights_.resize(static_cast<size_t>(rows), 0);
    // std::clamp needs a lower bound that is not above the upper one; the inner max gives 0 to 0
    // for an empty grid.
    currentRow_ = std::clamp(currentRow_, 0, std::max(rows_ - 1, 0));
    currentColumn_ = std::clamp(currentColumn_, 0, std::max(columns_ - 1, 0));
    structureChanged();
}

// The default row height and the listeners stay.
void MasterGrid::clear()
{
    structureChanging();
    rows_ = 0;
    columns_ = 0;
    cells_.clear();
    spans_.clear();
    columnWidths_.clear();
    rowHeights_.clear();
    currentRow_ = 0;
    currentColumn_ = 0;
    structureChanged();
}

const GridCell &MasterGrid::cell(int row, int column) const
{
    if (!contains(row, column))
        return emptyCell();
    return cells_[static_cast<size_t>(row) * columns_ + column];
}

// The pointer leads into cells_ and holds only until setSize(), clear() or an assignment replaces
// the content.
GridCell *MasterGrid::at(int row, int column)
{
    if (!contains(row, column))
        return nullptr;
    return &cells_[static_cast<size_t>(row) * columns_ + column];
}

namespace {

// Sets a field of a cell; true when it changed.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void MasterGrid::setCell(int row, int column, const GridCell &value)
{
    change(row, column, [&](GridCell &c) { return assign(c, value); });
}

void MasterGrid::setText(int row, int column, const QString &text)
{
    change(row, column, [&](GridCell &c) { return assign(c.text, text); });
}

void MasterGrid::setBackground(int row, int column, ColorRef colour)
{
    change(row, column, [&](GridCell &c) { return assign(c.background, colour); });
}

void MasterGrid::setTextColour(int row, int column, ColorRef colour)
{
    change(row, column, [&](GridCell &c) { return assign(c.textColour, colour); });
}

void MasterGrid::setFont(int row, int column, const QString &name, int size)
{
    // The single | runs both assignments; with || a changed name would leave the size unset.
    change(row, column, [&](GridCell &c) { return assign(c.fontName, name) | assign(c.fontSize, size); });
}

void MasterGrid::setWrap(int row, int column, bool wrap)
{
    change(row, column, [&](GridCell &c) { return assign(c.wrap, wrap); });
}

void MasterGrid::setCentred(int row, int column, bool centred)
{
    change(row, column, [&](GridCell &c) { return assign(c.centred, centred); });
}

void MasterGrid::setTextAndBackground(int row, int column, const QString &text, ColorRef colour)
{
    change(row, column,
           [&](GridCell &c) { return assign(c.text, text) | assign(c.background, colour); });
}

void MasterGrid::setFontRange(int top, int left, int bottom, int right, const QString &name,
                              int size)
{
    // forEachIn() opens a batch, so the single-cell calls reach the listeners as one rectangle.
    forEachIn(top, left, bottom, right, [&](int r, int c) { setFont(r, c, name, size); });
}

void MasterGrid::setWrapRange(int top, int left, int bottom, int right, bool wrap)
{
    forEachIn(top, left, bottom, right, [&](int r, int c) { setWrap(r, c, wrap); });
}

void MasterGrid::setCentredRange(int top, int left, int bottom, int right, bool centred)
{
    forEachIn(top, left, bottom, right, [&](int r, int c) { setCentred(r, c, centred); });
}

void MasterGrid::merge(int row, int column, int rowSpan, int columnSpan)
{
    if (!contains(row, column) || rowSpan < 1 || columnSpan < 1)
        return;
    // Cuts the block at the grid's edge: rowSpan 5 from row 8 of 10 rows becomes 2.
    rowSpan = std::min(rowSpan, rows_ - row);
    columnSpan = std::min(columnSpan, columns_ - column);
    const GridSpan span{row, column, rowSpan, columnSpan};
    // Two ranges meet when each starts before the other ends. A block on rows 2 and 3 does not
    // meet one starting at row 4, because 4 < 2 + 2 is false.
    const auto overlaps = [&](const GridSpan &s) {
        return s.row < row + rowSpan && row < s.row + s.rowSpan && s.column < column + columnSpan
               && column < s.column + s.columnSpan;
    };
    const bool block = rowSpan > 1 || columnSpan > 1;
    // A 1 x 1 request still undoes a block that covers the cell; it does nothing only when there
    // is none.
    if (!block && std::none_of(spans_.cbegin(), spans_.cend(), overlaps))
        return;
    structureChanging();
    spans_.removeIf(overlaps);
    if (block)
        spans_.append(span);
    structureChanged();
}

void MasterGrid::unmerge(int row, int column)
{
    const auto covers = [&](const GridSpan &s) { return s.covers(row, column); };
    if (std::none_of(spans_.cbegin(), spans_.cend(), covers))
        return;
    structureChanging();
    spans_.removeIf(covers);
    structureChanged();
}

std::optional<GridSpan> MasterGrid::spanAt(int row, int column) const
{
    // At most one block can match, because merge() removes overlapping blocks before it adds one.
    for (const GridSpan &s : spans_)
        if (s.covers(row, column))
            return s;
    return std::nullopt;
}

namespace {

// Widths and heights: 0 stands for the default.
int sizeAt(const std::vector<int> &sizes, int index, int fallback)
{
    // An index outside the grid gives 0; the fallback is only for existing rows or columns without
    // a size of their own.
    if (index < 0 || static_cast<size_t>(index) >= sizes.size())
        return 0;
    const int size = sizes[static_cast<size_t>(index)];
    return size > 0 ? size : fallback;
}

// Compares with the size in effect, not the stored number: width 85 for a column that still stores
// 0 changes nothing. The setters index the vector unchecked and rely on the range test here.
bool sizeChanges(const std::vector<int> &sizes, int index, int size, int fallback)
{
    return index >= 0 && static_cast<size_t>(index) < sizes.size()
           && sizeAt(sizes, index, fallback) != size;
}

} // namespace

int MasterGrid::columnWidth(int column) const
{
    return sizeAt(columnWidths_, column, DefaultColumnWidth);
}

void MasterGrid::setColumnWidth(int column, int width)
{
    if (!sizeChanges(columnWidths_, column, width, DefaultColumnWidth))
        return;
    structureChanging();
    // At least 1, because a stored 0 would mean the default width.
    columnWidths_[static_cast<size_t>(column)] = std::max(width, 1);
    structureChanged();
}

int MasterGrid::rowHeight(int row) const
{
    return sizeAt(rowHeights_, row, defaultRowHeight_);
}

void MasterGrid::setRowHeight(int row, int height)
{
    if (!sizeChanges(rowHeights_, row, height, defaultRowHeight_))
        return;
    structureChanging();
    rowHeights_[static_cast<size_t>(row)] = std::max(height, 1);
    structureChanged();
}

void MasterGrid::setDefaultRowHeight(int height)
{
    structureChanging();
    defaultRowHeight_ = std::max(height, 1);
    std::fill(rowHeights_.begin(), rowHeights_.end(), 0);
    structureChanged();
}

void MasterGrid::setCurrentCell(int row, int column)
{
    if (!contains(row, column) || (row == currentRow_ && column == currentColumn_))
        return;
    currentRow_ = row;
    currentColumn_ = column;
    ++revision_;
    if (batchDepth_ > 0) {
        // Only a flag is kept. flush() reads the position at the end, so several moves in a batch
        // give one call with the last cell.
        pendingCurrent_ = true;
        return;
    }
    for (MasterGridListener *l : listeners_)
        l->currentCellChanged(row, column);
}

void MasterGrid::addListener(MasterGridListener *listener)
{
    // The list holds plain pointers and does not own them, so a listener must be removed before it
    // is destroyed.
    if (listener && !listeners_.contains(listener))
        listeners_.append(listener);
}

void MasterGrid::removeListener(MasterGridListener *listener)
{
    listeners_.removeAll(listener);
}

void MasterGrid::beginUpdate()
{
    ++batchDepth_;
}

void MasterGrid::endUpdate()
{
    // The depth test makes an endUpdate() without a matching beginUpdate() do nothing.
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        flush();
}

void MasterGrid::cellChanged(int row, int column)
{
    rangeChanged(row, column, row, column);
}

void MasterGrid::rangeChanged(int top, int left, int bottom, int right)
{
    // Counted before the early return, so revision() moves even when nobody listens.
    ++revision_;
    if (listeners_.isEmpty())
        return;
    if (batchDepth_ > 0) {
        if (!pendingCells_) {
            pendingCells_ = true;
            dirtyTop_ = top;
            dirtyLeft_ = left;
            dirtyBottom_ = bottom;
            dirtyRight_ = right;
        } else {
            // The rectangle grows to enclose all changes: cells (1, 4) and (3, 2) give rows 1 to 3
            // and columns 2 to 4, unchanged cells included.
            dirtyTop_ = std::min(dirtyTop_, top);
            dirtyLeft_ = std::min(dirtyLeft_, left);
            dirtyBottom_ = std::max(dirtyBottom_, bottom);
            dirtyRight_ = std::max(dirtyRight_, right);
        }
        return;
    }
    for (MasterGridListener *l : listeners_)
        l->cellsChanged(top, left, bottom, right);
}

void MasterGrid::structureChanging()
{
    // When pendingReset_ is set, the listeners have had the announcement and still await
    // gridReset(), so it is not repeated.
    if (listeners_.isEmpty() || pendingReset_)
        return;
    pendingReset_ = true;
    // Walks a copy, so a listener may add or remove listeners during the call without disturbing
    // the loop.
    const auto listeners = listeners_;
    for (MasterGridListener *l : listeners)
        l->gridAboutToReset();
}

void MasterGrid::structureChanged()
{
    ++revision_;
    // Inside a batch pendingReset_ stays set and flush() sends the gridReset().
    if (batchDepth_ > 0 || !pendingReset_)
        return;
    pendingReset_ = false;
    const auto listeners = listeners_;
    for (MasterGridListener *l : listeners)
        l->gridReset();
}

void MasterGrid::flush()
{
    const bool reset = pendingReset_;
    const bool cells = pendingCells_;
    const bool current = pendingCurrent_;
    // Cleared before the calls, so that a change made by a listener during them is recorded afresh
    // and not wiped afterwards.
    pendingReset_ = pendingCells_ = pendingCurrent_ = false;
    const auto listeners = listeners_;
    for (MasterGridListener *l : listeners) {
        // A reset makes listeners read everything again, so the cell rectangle is not sent as
        // well.
        if (reset)
            l->gridReset();
        else if (cells)
            l->cellsChanged(dirtyTop_, dirtyLeft_, std::min(dirtyBottom_, rows_ - 1),
                            std::min(dirtyRight_, columns_ - 1));
        // Sent after a reset too, since setSize(), clear() and assignment can move the current
        // cell without setting pendingCurrent_.
        if (current || reset)
            l->currentCellChanged(currentRow_, currentColumn_);
    }
}

} // namespace kelvor
