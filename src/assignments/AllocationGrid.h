#pragma once

#include "assignments/AllocationTable.h"
#include "platform/Colour.h"
#include "platform/FrozenPanes.h"

#include <QTableWidget>

namespace kelvor {

// The allocation grid 高级表格1: a table whose row 0 is its header row, every cell centred,
// with leading columns that stay in view while the grid scrolls sideways (FrozenPanes): a click
// on a frozen cell is a click on the cell shown there.
class AllocationGrid : public QTableWidget {
    Q_OBJECT

public:
    static constexpr ColorRef HeaderBackground = 12632256;

    explicit AllocationGrid(QWidget *parent = nullptr);

    // Replaces the whole grid by the table: texts, column widths and frozen columns.
    void showTable(const AllocationTable &table);
    // The texts and column widths as the grid holds them now.
    AllocationTable table() const;

    QString text(int row, int column) const;
    // Sets a cell's text, centred; the cell must exist.
    void setText(int row, int column, const QString &text);

    void setFrozenColumnCount(int count);
    int frozenColumnCount() const { return frozen_->columns(); }

    // A frozen cell is where its pane shows it, whatever the scroll.
    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    // Brings a body cell into sight beside the frozen columns. A frozen cell brings its own
    // column into the body as well, so that the cell stays where it is shown when the columns
    // are freed (the cursor on the name column frees them).
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    // A frozen cell made current, by a click too, brings its column into the body at once.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    FrozenPanes *frozen_;
};

} // namespace kelvor
