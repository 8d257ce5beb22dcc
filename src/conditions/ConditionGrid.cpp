/*
 * Keeps condition rows as centred text cells under a header that is itself row 0 of the table.
 * Writing goes through itemAt, which creates a missing cell, while reading takes a missing cell as
 * empty text and black. Whole rows pass through writeRow, which clears old colours before
 * setAdoptCell colours the adopt column, so that order must stay.
 */
#include "conditions/ConditionGrid.h"

#include "conditions/ConditionRecords.h"
#include "platform/Colour.h"

#include <QHeaderView>

namespace kelvor {

ConditionGrid::ConditionGrid(const QString &name, const QStringList &header, QWidget *parent)
    : QTableWidget(1, int(header.size()), parent)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The reference column takes the room left; designated periods make it long.
    horizontalHeader()->setDefaultSectionSize(110);
    // The section must already exist, so the header list needs at least three texts.
    horizontalHeader()->setSectionResizeMode(ReferenceColumn, QHeaderView::Stretch);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < header.size(); ++c) {
        QTableWidgetItem *item = itemAt(0, c);
        item->setText(header[c]);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(palette().button());
    }
}

// Takes a row and a column, unlike the QTableWidget functions of this name, which take a position
// in pixels and are hidden by it.
QTableWidgetItem *ConditionGrid::itemAt(int row, int column)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    }
    return cell;
}

void ConditionGrid::writeRow(int row, const QStringList &cells)
{
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem *cell = itemAt(row, c);
        // value() gives empty text past the end of a short row, so a row of three cells blanks the
        // adopt cell, and the next line removes its old colour.
        cell->setText(cells.value(c));
        cell->setData(Qt::ForegroundRole, QVariant());
    }
    if (cells.size() > AdoptColumn)
        setAdoptCell(row, cells[AdoptColumn]);
}

void ConditionGrid::setConditionRows(const QList<QStringList> &rows)
{
    // Shrinking to the header first discards the old cells, and with them the selection of a
    // condition row.
    setRowCount(1);
    setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        writeRow(r + 1, rows[r]);
}

int ConditionGrid::appendConditionRow(const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    writeRow(row, cells);
    return row;
}

QList<QStringList> ConditionGrid::conditionRows() const
{
    QList<QStringList> rows;
    for (int r = 1; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << cellText(r, c);
        rows << cells;
    }
    return rows;
}

QString ConditionGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Positions outside the grid are ignored. The colour stays as it was, so a changed adopt flag must
// go through setAdoptCell.
void ConditionGrid::setCellText(int row, int column, const QString &text)
{
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        itemAt(row, column)->setText(text);
}

void ConditionGrid::setAdoptCell(int row, const QString &flag)
{
    if (row < 1 || row >= rowCount() || columnCount() <= AdoptColumn)
        return;
    QTableWidgetItem *cell = itemAt(row, AdoptColumn);
    cell->setText(flag);
    cell->setForeground(toQColor(AdoptFlagColour(flag)));
}

bool ConditionGrid::fillFromCurrentCell(Fill direction)
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 1 || row >= rowCount() || column < 0)
        return false;
    const QString text = cellText(row, column);
    // With 7 table rows and row 4 current, Down writes rows 5 to 6 and Up rows 1 to 3. From the
    // last row Down writes nothing and still returns true.
    const int first = direction == Fill::Down ? row + 1 : 1;
    const int last = direction == Fill::Down ? rowCount() - 1 : row - 1;
    for (int r = first; r <= last; ++r) {
        QTableWidgetItem *cell = itemAt(r, column);
        cell->setText(text);
        cell->setForeground(toQColor(AdoptFlagColour(text)));
    }
    return true;
}

int ConditionGrid::cellTextColour(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell || !cell->data(Qt::ForegroundRole).isValid())
        return colours::Black;
    return fromQColor(cell->foreground().color());
}

} // namespace kelvor
