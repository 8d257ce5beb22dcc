/*
 * Copies the statistics into the window's own table once, in the constructor, and then puts a grid
 * view on that table. Later changes to the timetable do not reach an open window.
 */
#include "views/PlacementStatisticsWindow.h"

#include "platform/Colour.h"
#include "timetable/MasterGridView.h"

namespace kelvor {

PlacementStatisticsWindow::PlacementStatisticsWindow(const QString &className,
                                                     const QList<SubjectPlacement> &statistics, QWidget *parent)
    : QDialog(parent)
{
    using namespace statisticstext;
    setObjectName(CaptionTail);
    setWindowTitle(className + CaptionTail);
    setModal(true);
    setFixedSize(368, 274);
    move(50, 50);
    {
        // The inner block ends the batch before the view is created, so the view starts on a
        // finished table.
        MasterGrid::UpdateBatch batch(table_);
        // One row more than there are subjects, for the headers; with no subjects the header row
        // stands alone.
        table_.setSize(int(statistics.size()) + 1, 4);
        // Four columns across the grid's width, inside its frame.
        for (int c = 0; c < 4; ++c)
            table_.setColumnWidth(c, 84);
        table_.setDefaultRowHeight(24);
        const QString headers[] = {Subject, Total, Placed, Buffered};
        for (int c = 0; c < 4; ++c)
            table_.setText(0, c, headers[c]);
        // Row 0 holds the headers, so table row j shows entry j - 1.
        for (int j = 1; j <= statistics.size(); ++j) {
            const SubjectPlacement &entry = statistics.at(j - 1);
            table_.setText(j, 0, entry.subject);
            table_.setText(j, 1, QString::number(entry.total));
            table_.setText(j, 2, QString::number(entry.placed()));
            table_.setText(j, 3, QString::number(entry.buffered));
            if (entry.buffered > 0)
                table_.setTextColour(j, 3, colours::Red);
        }
        table_.setCentredRange(0, 0, table_.rowCount() - 1, 3, true);
    }
    view_ = new MasterGridView(table_, this);
    view_->setObjectName(QStringLiteral("高级表格1"));
    view_->setGeometry(9, 13, 344, 216);
}

// The view is also a child of this window, but QObject deletes children in the base destructor,
// after the member table_ is destroyed. Deleting it here reverses that order and also takes it off
// the child list, so it is not deleted twice.
PlacementStatisticsWindow::~PlacementStatisticsWindow()
{
    delete view_; // it listens to the table, which goes first
}

} // namespace kelvor
