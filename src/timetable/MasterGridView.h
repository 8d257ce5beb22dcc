#pragma once

#include "document/MasterGrid.h"
#include "platform/FrozenPanes.h"

#include <QTableView>

namespace kelvor {

class MasterGridModel;

// The grid 总课表表格: a table view of a MasterGrid with its merged cells, widths and heights.
// It keeps no state of its own; a click moves the grid's current cell and is announced.
// The grid (MasterGridState::gMasterGrid) must outlive the view.
//
// Header rows and columns can be frozen (FrozenPanes): they stay in place while the body
// scrolls under them, and a click on a frozen cell is a click on that cell.
class MasterGridView final : public QTableView {
    Q_OBJECT
public:
    explicit MasterGridView(MasterGrid &grid, QWidget *parent = nullptr);

    MasterGridModel *gridModel() const { return model_; }

    // The first `rows` rows and `columns` columns stay in view; 0 and 0 frees them.
    void setFrozen(int rows, int columns);
    int frozenRows() const { return frozen_->rows(); }
    int frozenColumns() const { return frozen_->columns(); }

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
    QModelIndex anchorOf(int row, int column) const;

    MasterGrid &grid_;
    MasterGridModel *model_;
    FrozenPanes *frozen_;
};

} // namespace kelvor
