#pragma once

#include "document/MasterGrid.h"

#include <QTableView>

namespace kelvor {

class MasterGridModel;

// The grid 总课表表格: a table view of a MasterGrid with its merged cells, widths and heights.
// It keeps no state of its own; a click moves the grid's current cell and is announced.
// The grid (MasterGridState::gMasterGrid) must outlive the view.
//
// Header rows and columns can be frozen: they stay in place while the body scrolls under
// them. They are shown by panes laid over the grid that share its model and only paint; the
// grid itself answers every click, so a click on a frozen cell is a click on that cell.
class MasterGridView final : public QTableView {
    Q_OBJECT
public:
    explicit MasterGridView(MasterGrid &grid, QWidget *parent = nullptr);

    MasterGridModel *gridModel() const { return model_; }

    // The first `rows` rows and `columns` columns stay in view; 0 and 0 frees them.
    void setFrozen(int rows, int columns);
    int frozenRows() const { return frozenRows_; }
    int frozenColumns() const { return frozenColumns_; }

    // A frozen cell is where its pane shows it, whatever the scroll.
    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    // Brings a body cell into sight beside the frozen rows and columns; a frozen cell only
    // moves the body along it.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // A cell was clicked (after the grid's current cell moved there).
    void cellClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void applyStructure();
    void followCurrentCell(int row, int column);
    // The width of the frozen columns and the height of the frozen rows, as far as the
    // viewport holds them.
    QSize frozenSize() const;
    void placePanes();
    void followScroll();
    // The row (or column) at a position of the unscrolled frozen strip; -1 past it.
    int frozenSectionAt(int position, Qt::Orientation orientation) const;
    QModelIndex anchorOf(int row, int column) const;

    MasterGrid &grid_;
    MasterGridModel *model_;
    int frozenRows_ = 0;
    int frozenColumns_ = 0;
    QTableView *cornerPane_ = nullptr; // the frozen rows of the frozen columns
    QTableView *topPane_ = nullptr;    // the frozen rows, scrolling sideways with the body
    QTableView *leftPane_ = nullptr;   // the frozen columns, scrolling up and down with it
};

} // namespace kelvor
