#pragma once

#include "document/MasterGrid.h"

#include <QAbstractTableModel>

namespace kelvor {

// Shows a MasterGrid to Qt views. It holds nothing of its own: every answer is read from
// the grid, and the grid's change notices become model signals (a batch of changes becomes
// one dataChanged or one reset; a reset begins before the grid changes).
class MasterGridModel final : public QAbstractTableModel, private MasterGridListener {
    Q_OBJECT
public:
    explicit MasterGridModel(MasterGrid &grid, QObject *parent = nullptr);
    ~MasterGridModel() override;

    MasterGrid &grid() const { return grid_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The text as a view shows it: line ends as single line breaks.
    static QString displayText(const QString &text);

signals:
    // Spans, widths or heights may have changed (after every reset).
    void structureChanged();
    void currentCellMoved(int row, int column);

private:
    void gridAboutToReset() override;
    void gridReset() override;
    void cellsChanged(int top, int left, int bottom, int right) override;
    void currentCellChanged(int row, int column) override;

    MasterGrid &grid_;
};

} // namespace kelvor
