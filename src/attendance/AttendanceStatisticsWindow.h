#pragma once

#include "attendance/AttendanceStatistics.h"
#include "attendance/AttendanceWindow.h"
#include "attendance/DateChoosers.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvor {

// The modal window "考勤查询与统计": per-teacher totals of every attendance kind over a
// date range, with a total row, and their workbook export.
class AttendanceStatisticsWindow final : public QDialog {
    Q_OBJECT
public:
    AttendanceStatisticsWindow(AttendanceContext context, QWidget *parent = nullptr);

    // False when the database's password was refused: the window is not to be shown.
    bool connected() const { return connected_; }

    const AttendanceStatistics &statistics() const { return statistics_; }

    void OnAttendanceStatisticsQuery();
    void OnExportAttendanceStatistics();
    void PrintAttendanceSummary();

private:
    void showStatistics();

    AttendanceContext context_;
    QList<ExtraAttendanceItem> extras_;
    AttendanceStatistics statistics_;
    Database *database_ = nullptr; // nothing without an attendance database
    bool connected_ = true;

    QComboBox *teacher_ = nullptr;
    DateChoosers from_;
    DateChoosers to_;
    QPushButton *query_ = nullptr;
    QPushButton *printSummary_ = nullptr;
    QPushButton *export_ = nullptr;
    QLabel *teacherCount_ = nullptr;
    QLabel *currentRow_ = nullptr;
    QTableWidget *grid_ = nullptr;
};

// Opens the statistics window modally (it is not shown when the password is refused).
void OpenAttendanceStatistics(AttendanceContext context, QWidget *parent);

} // namespace kelvor
