/*
 * Fills a table widget from an AllocationTable, reads it back, and keeps leading columns in view
 * during sideways scrolling. FrozenPanes holds the frozen state: the overrides ask it which cell
 * lies under a point, where a cell is shown and how to reveal one, and have it placed again after
 * layout changes.
 */
#include "assignments/AllocationGrid.h"

#include <QHeaderView>

namespace kelvor {

AllocationGrid::AllocationGrid(QWidget *parent)
    : QTableWidget(parent), frozen_(new FrozenPanes(*this))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
}

void AllocationGrid::showTable(const AllocationTable &table)
{
    clear();
    // clear() drops the items but keeps the dimensions; going through zero rows also discards the
    // old row heights.
    setRowCount(0);
    setColumnCount(table.columnCount());
    setRowCount(table.rowCount());
    for (int c = 0; c < table.columnCount(); ++c)
        setColumnWidth(c, table.columnWidths.value(c));
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            // No item survives clear(), so setText creates one here; the header colouring below
            // relies on it.
            setText(r, c, table.cell(r, c));
            if (r == 0)
                item(r, c)->setBackground(toQColor(HeaderBackground));
        }
    setFrozenColumnCount(table.frozenColumns);
    setCurrentItem(nullptr);
}

AllocationTable AllocationGrid::table() const
{
    AllocationTable out(rowCount(), columnCount(), 0);
    for (int c = 0; c < columnCount(); ++c)
        out.columnWidths[c] = columnWidth(c);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            out.cells[r][c] = text(r, c);
    out.frozenColumns = frozen_->columns();
    return out;
}

QString AllocationGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void AllocationGrid::setText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    cell->setTextAlignment(Qt::AlignCenter);
}

void AllocationGrid::setFrozenColumnCount(int count)
{
    frozen_->setFrozen(0, count);
}

void AllocationGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    frozen_->place();
}

void AllocationGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    frozen_->place();
}

void AllocationGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A view scrolls to a clicked cell only once a double click can no longer follow; a click
    // on a name that frees the columns must find the name where it was shown.
    if (frozen_->inFrozenColumns(current))
        QTableWidget::scrollTo(current);
    QTableWidget::currentChanged(current, previous);
}

QModelIndex AllocationGrid::indexAt(const QPoint &point) const
{
    if (const std::optional<QModelIndex> frozen = frozen_->frozenIndexAt(point))
        return *frozen;
    return QTableWidget::indexAt(point);
}

QRect AllocationGrid::visualRect(const QModelIndex &index) const
{
    // With the grid scrolled 50 pixels, the base class puts column 0 at x = -50, while a frozen
    // column 0 is still shown in its pane.
    return frozen_->shownRect(index, QTableWidget::visualRect(index));
}

void AllocationGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The base class takes a cell inside the viewport as visible even when it lies beneath the
    // frozen columns, so body cells go through bringIntoSight with their unadjusted rectangle. The
    // hint has no effect there.
    if (!frozen_->any() || !index.isValid() || frozen_->inFrozenColumns(index))
        QTableWidget::scrollTo(index, hint);
    else
        frozen_->bringIntoSight(index, QTableWidget::visualRect(index));
}

} // namespace kelvor
