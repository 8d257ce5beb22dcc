#pragma once

#include "document/MasterGrid.h"

#include <QTableView>

namespace kelvor {

class MasterGridModel;

// The grid 总课表表格: a table view of a MasterGrid with its merged cells, widths and heights.
// It keeps no state of its own; a click moves the grid's current cell and is announced.
// The grid (MasterGridState::gMasterGrid) must outlive the view.
class MasterGridView final : public QTableView {
    Q_OBJECT
public:
    explicit MasterGridView(MasterGrid &grid, QWidget *parent = nullptr);

    MasterGridModel *gridModel() const { return model_; }

signals:
    // A cell was clicked (after the grid's current cell moved there).
    void cellClicked(int row, int column);

private:
    void applyStructure();
    void followCurrentCell(int row, int column);

    MasterGrid &grid_;
    MasterGridModel *model_;
};

} // namespace kelvor
