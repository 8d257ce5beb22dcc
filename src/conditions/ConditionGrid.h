#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace kelvor {

// A grid of the conditions window (高级表格1 to 高级表格3): row 0 holds the header texts,
// rows 1 onward one condition each, so that row numbers are those of the stored order
// counted from 1. Cells are not edited in place; the editors above the grid change them.
// Every cell is centred, and the text of an adopt cell (column 3, "调课时采用") is red when it
// reads "是" and blue otherwise.
class ConditionGrid final : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int ReferenceColumn = 2;
    static constexpr int AdoptColumn = 3;

    ConditionGrid(const QString &name, const QStringList &header, QWidget *parent = nullptr);

    // The condition rows (row 1 onward).
    int conditionRowCount() const { return rowCount() - 1; }
    // Replaces every condition row. A row with fewer cells than columns leaves the rest
    // empty; its adopt cell is coloured only when the row has one.
    void setConditionRows(const QList<QStringList> &rows);
    // Appends a row at the end; returns its row number.
    int appendConditionRow(const QStringList &cells);
    // The texts of every condition row, one cell per column.
    QList<QStringList> conditionRows() const;

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    // Sets the adopt cell's text and colour.
    void setAdoptCell(int row, const QString &flag);
    // Text colour of a cell as COLORREF (black when the cell has none).
    int cellTextColour(int row, int column) const;

    // 向下填充 / 向上填充: copies the current cell's text into its column in every condition
    // row below it (down) or above it (up, the header row left alone); every cell written
    // takes the adopt colours, whatever its column. False when no cell of a condition row is
    // current.
    enum class Fill { Down, Up };
    bool fillFromCurrentCell(Fill direction);

private:
    QTableWidgetItem *itemAt(int row, int column);
    void writeRow(int row, const QStringList &cells);
};

} // namespace kelvor
