#pragma once

#include "document/MasterGrid.h"
#include "views/PlacementStatistics.h"

#include <QDialog>

namespace kelvor {

class MasterGridView;

// The window 排课情况统计 (modal, 368 x 274): the placement statistics of the class in its
// grid 高级表格1, one row per subject under the headers 科目, 总节数, 已经排节数 and 缓冲区节数;
// a buffer count above 0 is written in red.
class PlacementStatisticsWindow final : public QDialog {
    Q_OBJECT
public:
    PlacementStatisticsWindow(const QString &className, const QList<SubjectPlacement> &statistics,
                              QWidget *parent = nullptr);
    ~PlacementStatisticsWindow() override;

    const MasterGrid &table() const { return table_; }

private:
    MasterGrid table_;
    MasterGridView *view_ = nullptr;
};

} // namespace kelvor
