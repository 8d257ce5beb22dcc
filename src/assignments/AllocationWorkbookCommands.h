#pragma once

#include "assignments/AllocationContext.h"

#include <QObject>
#include <QString>

namespace kelvor {

class BusyWindow;
class CourseAllocationWindow;
struct WorkbookSaveResult;

// The allocation window's workbook commands and its notice entry: the button 导出表格, the
// grid menu items 导出任课模板空表 and 导入任课设置, and the button 打印通知. Made by the window
// as its child; it wires itself to those controls.
class AllocationWorkbookCommands : public QObject {
    Q_OBJECT

public:
    AllocationWorkbookCommands(CourseAllocationWindow &window, const AllocationContext &context);

public slots:
    // 导出表格: the grid as shown into a new workbook, then shown in its folder.
    void exportAllocationWorkbook();
    // 导出任课模板空表: switches to ClassAllocationView (settling unsaved changes first) and
    // writes its header row and subjects, then opens the template with its program.
    void exportAssignmentTemplate();
    // 导入任课设置: reads a filled template into ClassAllocationView, saves it, completes the
    // periods in TeacherAllocationView and saves that too. Refused while locked; unsaved
    // changes are settled first through the window's save question.
    void importAssignmentWorkbook();
    // 打印通知: saves pending changes, asks when the allocation is incomplete, and opens the
    // teaching notices over TeacherAllocationView.
    void openTeachingNotices();

signals:
    // The import shows its busy window (the window lives until the import ends).
    void busyWindowShown(kelvor::BusyWindow *busy);

private:
    // "导出完成", or why the workbook was not written; true when it was.
    bool reportExport(const WorkbookSaveResult &saved);

    CourseAllocationWindow &window_;
    AllocationContext context_;
};

} // namespace kelvor
