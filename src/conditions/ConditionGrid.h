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
    // Replaces the cells of a condition row, the adopt cell with its colour.
    void setConditionRow(int row, const QStringList &cells);
    // The row of the cursor when it is a condition row; -1 otherwise.
    int currentConditionRow() const;
    // The texts of every condition row, one cell per column.
    QList<QStringList> conditionRows() const;

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    // Sets the adopt cell's text and colour.
    void setAdoptCell(int row, const QString &flag);
    // Copies the text of the cell at (row, column) into that column of every row below it
    // (down) or of every condition row above it (up). Each written cell gets the adopt
    // colour of its text, whatever the column. False when the cell is not in a condition row.
    enum class Fill { Down, Up };
    bool fillColumnFrom(int row, int column, Fill direction);
    // Text colour of a cell as COLORREF (black when the cell has none).
    int cellTextColour(int row, int column) const;

private:
    QTableWidgetItem *itemAt(int row, int column);
    void writeRow(int row, const QStringList &cells);
};

} // namespace kelvor
