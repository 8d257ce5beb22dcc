#include "assignments/AllocationGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace kelvor {

AllocationGrid::AllocationGrid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    // The frozen columns are a second view of the same model laid over the left edge.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("frozenColumns"));
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->horizontalHeader()->hide();
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setFrameStyle(QFrame::NoFrame);
    frozen_->setEditTriggers(editTriggers());
    frozen_->hide();
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column < frozenColumns_) {
                    frozen_->setColumnWidth(column, size);
                    placeFrozenView();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
}

void AllocationGrid::showTable(const AllocationTable &table)
{
    clear();
    setRowCount(0);
    setColumnCount(table.columnCount());
    setRowCount(table.rowCount());
    for (int c = 0; c < table.columnCount(); ++c)
        setColumnWidth(c, table.columnWidths.value(c));
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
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
    out.frozenColumns = frozenColumns_;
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
    frozenColumns_ = std::max(0, count);
    syncFrozenColumns();
}

void AllocationGrid::syncFrozenColumns()
{
    if (frozenColumns_ == 0) {
        frozen_->hide();
        return;
    }
    for (int c = 0; c < columnCount(); ++c) {
        frozen_->setColumnHidden(c, c >= frozenColumns_);
        if (c < frozenColumns_)
            frozen_->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < rowCount(); ++r)
        frozen_->setRowHeight(r, rowHeight(r));
    frozen_->show();
    placeFrozenView();
}

void AllocationGrid::placeFrozenView()
{
    if (frozenColumns_ == 0)
        return;
    int width = 0;
    for (int c = 0; c < std::min(frozenColumns_, columnCount()); ++c)
        width += columnWidth(c);
    frozen_->setGeometry(frameWidth(), frameWidth(), width, viewport()->height());
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void AllocationGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    placeFrozenView();
}

void AllocationGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    placeFrozenView();
}

QModelIndex AllocationGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Keeps the cell that the cursor moves to from hiding under the frozen columns.
    const QModelIndex current = QTableWidget::moveCursor(action, modifiers);
    if (frozenColumns_ > 0 && action == MoveLeft && current.column() >= frozenColumns_) {
        int frozenWidth = 0;
        for (int c = 0; c < frozenColumns_; ++c)
            frozenWidth += columnWidth(c);
        if (visualRect(current).left() < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                            + visualRect(current).left() - frozenWidth);
    }
    return current;
}

} // namespace kelvor
