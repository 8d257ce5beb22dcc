#pragma once

#include "platform/Colour.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace kelvor {

// One cell of the master grid.
struct GridCell {
    QString text;
    ColorRef background = colours::White;
    ColorRef textColour = colours::Black;
    QString fontName; // empty: the view's font
    int fontSize = 0; // 0 or less: the view's size
    bool wrap = false; // shown on several lines
    bool centred = false;

    bool operator==(const GridCell &) const = default;
};

// A merged block: the anchor cell and how many rows and columns it covers.
struct GridSpan {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;

    bool covers(int r, int c) const
    {
        return r >= row && r < row + rowSpan && c >= column && c < column + columnSpan;
    }
    bool operator==(const GridSpan &) const = default;
};

// Hears about changes of a MasterGrid. Inside an update batch nothing is heard until the
// outermost batch ends; then one call tells what changed. A change of structure is the one
// exception: it is announced before the grid changes (once per batch), so that a listener
// can still read the old grid, and told again when the outermost batch ends.
class MasterGridListener {
public:
    virtual ~MasterGridListener() = default;
    // Size, spans, widths or heights are about to change; the grid is still as it was.
    virtual void gridAboutToReset() = 0;
    // Size, spans, widths or heights changed: read everything again.
    virtual void gridReset() = 0;
    // Some cells inside the rectangle changed (text, colours, font, wrap, alignment).
    virtual void cellsChanged(int top, int left, int bottom, int right) = 0;
    virtual void currentCellChanged(int /*row*/, int /*column*/) {}
};

// The school-wide master timetable as a plain model: rows, columns, cells with text,
// background and text colour (COLORREF), font and wrap; merged blocks; column widths and row
// heights; the current cell. Rows and columns count from 0. Reads outside the grid give an
// empty white cell; writes outside it are ignored.
//
// Bulk changes (loading, the scheduler, a layout build) belong inside an UpdateBatch, so that
// a view hears about them once.
class MasterGrid {
public:
    static constexpr int DefaultColumnWidth = 85;
    static constexpr int DefaultRowHeight = 60;

    MasterGrid() = default;
    // A copy takes the content, never the listeners.
    MasterGrid(const MasterGrid &other);
    // Takes the content of the other grid, keeps its own listeners and tells them.
    MasterGrid &operator=(const MasterGrid &other);
    ~MasterGrid() = default;

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    bool contains(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < rows_ && column < columns_;
    }

    // Changes the size as a grid control does: cells that still fit keep their content,
    // new cells are empty and white; merged blocks that no longer fit are dropped, and so
    // are widths and heights of removed columns and rows.
    void setSize(int rows, int columns);
    // No rows, no columns, no merges, no widths or heights.
    void clear();

    const GridCell &cell(int row, int column) const;
    void setCell(int row, int column, const GridCell &cell);

    const QString &text(int row, int column) const { return cell(row, column).text; }
    void setText(int row, int column, const QString &text);
    ColorRef background(int row, int column) const { return cell(row, column).background; }
    void setBackground(int row, int column, ColorRef colour);
    ColorRef textColour(int row, int column) const { return cell(row, column).textColour; }
    void setTextColour(int row, int column, ColorRef colour);
    void setFont(int row, int column, const QString &name, int size);
    void setWrap(int row, int column, bool wrap);
    void setCentred(int row, int column, bool centred);
    // Text and background together (the commonest change of a body cell).
    void setTextAndBackground(int row, int column, const QString &text, ColorRef colour);

    // Ranges, inclusive; parts outside the grid are ignored.
    void setFontRange(int top, int left, int bottom, int right, const QString &name, int size);
    void setWrapRange(int top, int left, int bottom, int right, bool wrap);
    void setCentredRange(int top, int left, int bottom, int right, bool centred);

    // Merges a block; blocks that overlap it are undone first. A 1 x 1 block is no merge.
    void merge(int row, int column, int rowSpan, int columnSpan);
    // Undoes the merged block that covers the cell, when there is one.
    void unmerge(int row, int column);
    const QList<GridSpan> &spans() const { return spans_; }
    std::optional<GridSpan> spanAt(int row, int column) const;

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // The height of a row: its own when one was set, else the default height.
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    int defaultRowHeight() const { return defaultRowHeight_; }
    // Sets the default height and drops the heights of single rows.
    void setDefaultRowHeight(int height);

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrentCell(int row, int column);

    // Change notification.
    void addListener(MasterGridListener *listener);
    void removeListener(MasterGridListener *listener);
    // Grows by one at every change; a reader can tell that its copy is stale.
    quint64 revision() const { return revision_; }

    void beginUpdate();
    void endUpdate();
    class UpdateBatch {
    public:
        explicit UpdateBatch(MasterGrid &grid) : grid_(grid) { grid_.beginUpdate(); }
        ~UpdateBatch() { grid_.endUpdate(); }
        UpdateBatch(const UpdateBatch &) = delete;
        UpdateBatch &operator=(const UpdateBatch &) = delete;

    private:
        MasterGrid &grid_;
    };

private:
    template <typename Visit>
    void forEachIn(int top, int left, int bottom, int right, Visit visit)
    {
        UpdateBatch batch(*this);
        for (int r = top < 0 ? 0 : top; r <= bottom && r < rows_; ++r)
            for (int c = left < 0 ? 0 : left; c <= right && c < columns_; ++c)
                visit(r, c);
    }
    GridCell *at(int row, int column);
    // Applies a change to a cell; the change tells whether anything changed.
    template <typename Apply>
    void change(int row, int column, Apply apply)
    {
        if (GridCell *c = at(row, column); c && apply(*c))
            cellChanged(row, column);
    }
    void cellChanged(int row, int column);
    void rangeChanged(int top, int left, int bottom, int right);
    // Before and after a change of size, spans, widths or heights.
    void structureChanging();
    void structureChanged();
    void flush();

    int rows_ = 0;
    int columns_ = 0;
    std::vector<GridCell> cells_; // row by row
    QList<GridSpan> spans_;
    std::vector<int> columnWidths_; // 0: default width
    std::vector<int> rowHeights_;   // 0: default height
    int defaultRowHeight_ = DefaultRowHeight;
    int currentRow_ = 0;
    int currentColumn_ = 0;

    QList<MasterGridListener *> listeners_;
    quint64 revision_ = 0;
    int batchDepth_ = 0;
    bool pendingReset_ = false; // announced to the listeners, not yet told as done
    bool pendingCells_ = false;
    int dirtyTop_ = 0, dirtyLeft_ = 0, dirtyBottom_ = 0, dirtyRight_ = 0;
    bool pendingCurrent_ = false;
};

} // namespace kelvor
