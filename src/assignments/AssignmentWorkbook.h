#pragma once

#include "assignments/AllocationTable.h"
#include "platform/WorkbookWriter.h"

#include <QString>
#include <QStringList>

namespace kelvor {

class DocumentSnapshot;

// Texts of the assignment workbooks and of the notice entry.
namespace assignbook {
inline const QString NoFileName = QStringLiteral("请填入保存的文件名！");
inline const QString ExportDone = QStringLiteral("导出完成");
inline const QString ExportFailed = QStringLiteral("表格没有导出:");
inline const QString HeaderMismatch = QStringLiteral(
    "选择的电子表格表头行与当前课表文件的表头行不吻合,需导出空表模板重新填写再导入。现在就导出模板吗？");
inline const QString ImportFailed = QStringLiteral("任课设置没有导入:");
inline const QString Importing = QStringLiteral("正在导入数据...");
inline const QString SavingClassView = QStringLiteral("正在保存班级任课设置...");
inline const QString CountingPeriods = QStringLiteral("正在计算课时量...");
inline const QString SavingTeacherView = QStringLiteral("正在保存教师任课设置...");
inline const QString ImportDone = QStringLiteral("导入完毕!");
// Rows and cells of the workbook that cannot be taken over.
inline const QString NotReadHeading = QStringLiteral("表格里下列内容不能导入:");
inline const QString ImportTheRest = QStringLiteral("要导入其余的任课吗?");
inline const QString RestImported = QStringLiteral("其余的任课已经导入,上面列出的内容没有导入。");
inline const QString NoticesIncomplete = QStringLiteral("课程未分配完毕，确定要打印任课通知吗？");
} // namespace assignbook

// The allocation workbook (导出表格): every cell of the grid as shown, header row included,
// on the first sheet; grid cell (r, c) is sheet cell (r, c). Whole numbers (the teachers'
// totals) go in as numbers, everything else as text.
WorkbookSaveResult WriteAllocationWorkbook(const QString &path, const AllocationTable &table);

// The assignment template (导出任课模板空表): the header row of ClassAllocationView ("科目",
// the classes, "兼职") and, down column A, the subject of every row, for the teachers to be
// filled in.
WorkbookSaveResult WriteAssignmentTemplate(const QString &path, const AllocationTable &classView);

// A filled template read against ClassAllocationView.
struct AssignmentImport {
    QString readError;          // the workbook could not be read; nothing else is set
    bool headerMatches = false; // row 1 equals the view's header row, cell by cell
    // The view with the teachers of the workbook: every subject row that the workbook names
    // in column A takes that row's teachers, every other subject row is emptied.
    AllocationTable classView;
    // What was not taken over, one line each for the officer (rows without a subject or with
    // one that is not a subject of the view, repeated subjects, unusable teacher names).
    QStringList notRead;
};

// Reads the first sheet of a workbook. Rows are matched by the subject name in column A, not
// by position; columns B up to the view's last column give the teachers of the classes (and
// "兼职"); further columns are ignored. Cell texts are taken trimmed.
AssignmentImport ReadAssignmentWorkbook(const QString &path, const AllocationTable &classView);

// CompleteImportedPeriods: every item cell of TeacherAllocationView of more than three
// blank-separated fields whose third field (periods) is empty gets the weekly periods of its
// class and subject, and the row's total grows by them. Returns the number of cells completed.
int CompleteImportedPeriods(AllocationTable &teacherView, const DocumentSnapshot &doc);

} // namespace kelvor
