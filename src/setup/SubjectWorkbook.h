#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class SheetGrid;
class SubjectGrid;

// Texts of the subject workbook commands.
namespace subjectbook {
inline const QString ExportDoneMessage = QStringLiteral("导出完成");
inline const QString NoFileNameMessage = QStringLiteral("请填入保存的文件名！");
inline const QString HeaderMismatchMessage = QStringLiteral(
    "选择的电子表格表头与当前课表文件的表头不吻合,请导出空表模板重新填写再导入!");
inline const QString PartTimeFixedMessage = QStringLiteral(
    "设置了教学班的节数就不能设置兼职节数(第一列),系统已经自动修改,请查对!");
inline const QString ImportDoneMessage = QStringLiteral("导入完毕!");
inline const QString SheetName = QStringLiteral("Sheet1");
} // namespace subjectbook

// The cell texts of the subject workbook: the header row only (the template), or every row
// of the grid with its totals row (the full table).
QList<QStringList> SubjectWorkbookRows(const SubjectGrid &grid, bool headerOnly);

// Writes the rows to sheet 1 of a new workbook at the path, as a spreadsheet program takes
// typed texts: a text of digits alone (without a leading zero) becomes a number, every other
// text stays text. Gives the empty text on success, else the reason.
QString WriteSubjectWorkbook(const QString &path, const QList<QStringList> &rows);

enum class SubjectImport { HeaderMismatch, RefusedNames, Imported, ImportedWithFix };

// ReadSubjectWorkbookRows: when row 1 of the sheet matches the grid's header cell by cell,
// every row but the header is replaced by the sheet's rows 2, 3, … up to the first whose
// column A is empty (white cells); a row with both "兼职" and per-class periods loses its
// "兼职" value; the totals are recomputed and the grid is marked modified. A header that
// differs, or subject names that break the name rule (given in `refusedNames`, in sheet
// order), leave the grid as it was.
SubjectImport ReadSubjectWorkbookRows(SubjectGrid &grid, const SheetGrid &sheet,
                                      QStringList *refusedNames = nullptr);

// The message for subject names of a workbook that the name rule refuses.
QString RefusedSubjectNamesMessage(const QStringList &names);

} // namespace kelvor
