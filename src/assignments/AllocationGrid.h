#pragma once

#include "assignments/AllocationTable.h"
#include "platform/Colour.h"

#include <QTableWidget>

class QTableView;

namespace kelvor {

// The allocation grid 高级表格1: a table whose row 0 is its header row, every cell centred,
// with leading columns that stay in view while the grid scrolls sideways.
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
    int frozenColumnCount() const { return frozenColumns_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void placeFrozenView();
    void syncFrozenColumns();

    QTableView *frozen_ = nullptr;
    int frozenColumns_ = 0;
};

} // namespace kelvor
