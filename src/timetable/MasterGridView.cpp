#include "timetable/MasterGridView.h"

#include "timetable/MasterGridModel.h"

#include <QHeaderView>

namespace kelvor {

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
