/*
 * Adapts a grid with listeners to Qt's table model: views pull text, colours, font and alignment
 * through data(), while the listener callbacks push changes out as signals. The constructor and
 * destructor bracket that subscription, so the grid must outlive the model. A reset needs
 * gridAboutToReset and then gridReset, because Qt requires its begin and end calls in pairs.
 */
#include "timetable/MasterGridModel.h"

#include <QBrush>
#include <QFont>

namespace kelvor {

MasterGridModel::MasterGridModel(MasterGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), grid_(grid)
{
    grid_.addListener(this);
}

MasterGridModel::~MasterGridModel()
{
    grid_.removeListener(this);
}

int MasterGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : grid_.rowCount();
}

int MasterGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : grid_.columnCount();
}

QString MasterGridModel::displayText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QVariant MasterGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridCell &cell = grid_.cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(cell.text);
    case Qt::BackgroundRole:
        return QBrush(toQColor(cell.background));
    case Qt::ForegroundRole:
        return QBrush(toQColor(cell.textColour));
    case Qt::FontRole:
        // A cell with neither font name nor size leaves the font to the view; with just one of
        // them, the other keeps QFont's default.
        if (cell.fontName.isEmpty() && cell.fontSize <= 0)
            return {};
        {
            QFont font;
            if (!cell.fontName.isEmpty())
                font.setFamily(cell.fontName);
            if (cell.fontSize > 0)
                font.setPointSize(cell.fontSize);
            return font;
        }
    case Qt::TextAlignmentRole:
        return cell.centred ? QVariant(Qt::AlignCenter)
                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags MasterGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void MasterGridModel::gridAboutToReset()
{
    beginResetModel();
}

void MasterGridModel::gridReset()
{
    endResetModel();
    // Sent after endResetModel, so that a receiver such as MasterGridView::applyStructure sets
    // spans and sizes on the new rows and columns.
    emit structureChanged();
}

void MasterGridModel::cellsChanged(int top, int left, int bottom, int right)
{
    // An empty range, such as top 5 with bottom 4, sends no signal.
    if (top > bottom || left > right)
        return;
    emit dataChanged(index(top, left), index(bottom, right));
}

void MasterGridModel::currentCellChanged(int row, int column)
{
    emit currentCellMoved(row, column);
}

} // namespace kelvor
