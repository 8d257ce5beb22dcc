#pragma once

#include "conditions/DesignatedSlots.h"
#include "document/SchoolStructure.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvor {

class ConditionGrid;

// What the teacher page hands the designation window: its editors' texts (teacher 组合框5,
// kind 组合框6, reference 组合框7, adopt flag 组合框8) and the shape of the week.
struct DesignationRequest {
    QString teacher;
    QString kind;
    QString reference;
    QString adopt;
    GradeInfo day; // the school-wide periods of a day (gMaxDailyPeriods)
    int days = 5;  // teaching days per week
};

// The window "指定不排" (modal): a table of the periods (rows) and weekdays (columns) of the
// week in which the teacher's single no-lesson periods are marked "不排". It opens with the
// periods of the teacher's designated row marked. 确定 (按钮1) replaces that row in the
// teacher grid by one that lists the marked periods, or removes it when none is marked;
// closing the window otherwise changes nothing.
class DesignateNoLessonWindow final : public QDialog {
    Q_OBJECT
public:
    DesignateNoLessonWindow(const DesignationRequest &request, ConditionGrid &teacherGrid,
                            QWidget *parent = nullptr);

    QTableWidget *table() const { return table_; }
    // The marked periods, in table order.
    QList<DesignatedSlot> markedSlots() const;
    // True when 确定 removed or added a row of the teacher grid.
    bool changedGrid() const { return changedGrid_; }

    static const QString MarkText; // "不排"

public slots:
    // A click in the table: a marked body cell is emptied, an empty one marked.
    void OnDesignationCellClicked(int row, int column);
    // 确定.
    void OnConfirmDesignation();

private:
    void buildTable();
    void markSlots(const QList<DesignatedSlot> &marks);

    DesignationRequest request_;
    ConditionGrid &teacherGrid_;
    QLabel *caption_ = nullptr;
    QTableWidget *table_ = nullptr;
    QPushButton *confirm_ = nullptr;
    bool changedGrid_ = false;
};

} // namespace kelvor
