/*
 * Turns the subject grid into worksheet rows and a filled-in worksheet back into the grid. Both
 * directions use the grid's own column order with its header as the first row, so an exported
 * template passes the header test of the import as long as the grid's header is unchanged. The
 * import makes all its refusals before it changes the grid.
 */
#include "setup/SubjectWorkbook.h"

#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "setup/ListNames.h"
#include "setup/SubjectGrid.h"

namespace kelvor {
namespace {

// What a spreadsheet program makes of a typed text: digits alone are a number.
bool typedAsNumber(const QString &text)
{
    // Up to 15 digits fit a double exactly; longer ones stay text so that no digit is lost. "40"
    // and "0" become numbers, "007" stays text and keeps its zeros.
    return IsDigitsOnly(text) && text.size() <= 15
           && (text.size() == 1 || text.front() != QLatin1Char('0'));
}

} // namespace

QList<QStringList> SubjectWorkbookRows(const SubjectGrid &grid, bool headerOnly)
{
    QList<QStringList> rows;
    const int count = headerOnly ? std::min(1, grid.rowCount()) : grid.rowCount();
    for (int r = 0; r < count; ++r) {
        QStringList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.text(r, c);
        rows << row;
    }
    return rows;
}

QString WriteSubjectWorkbook(const QString &path, const QList<QStringList> &rows)
{
    WorkbookWriter writer;
    WorkbookSheet &sheet = writer.addSheet(subjectbook::SheetName);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString &text = rows.at(r).at(c);
            if (typedAsNumber(text))
                sheet.setNumber(r, c, text.toDouble());
            else if (!text.isEmpty())
                sheet.setText(r, c, text);
        }
    return writer.save(path).error;
}

QString RefusedSubjectNamesMessage(const QStringList &names)
{
    return QStringLiteral("以下科目没有导入,") + NameMarksMessage(subjecttext::NameKind) +
           QStringLiteral(",也不能含有不能保存的字符:\r\n") + names.join(QStringLiteral("\r\n"));
}

SubjectImport ReadSubjectWorkbookRows(SubjectGrid &grid, const SheetGrid &sheet, QStringList *refusedNames)
{
    const int columns = grid.columnCount();
    // The grade columns are compared too, so a workbook made for other grades is refused. Sheet
    // columns beyond the grid's are not looked at.
    for (int k = 0; k < columns; ++k)
        if (sheet.text(0, k) != grid.text(0, k))
            return SubjectImport::HeaderMismatch;
    // A first pass over all names, so that one bad name is found while the old rows still exist.
    QStringList refused;
    for (int a = 1; !sheet.text(a, 0).isEmpty(); ++a)
        if (!SubjectNameRuleProblem(sheet.text(a, 0)).isEmpty())
            refused << sheet.text(a, 0);
    if (!refused.isEmpty()) {
        if (refusedNames)
            *refusedNames = refused;
        return SubjectImport::RefusedNames;
    }

    grid.setRowCount(1);
    for (int a = 1; !sheet.text(a, 0).isEmpty(); ++a) {
        grid.setRowCount(grid.rowCount() + 1);
        const int row = grid.rowCount() - 1;
        for (int k = 0; k < columns; ++k)
            grid.setText(row, k, sheet.text(a, k));
    }
    grid.gSubjectSettingsModified = true;

    bool fixed = false;
    if (grid.text(0, 2) == subjecttext::PartTimeHeader) {
        // The totals row must stay out of the loop: its sums can fill both column 2 and a grade,
        // which would look like a conflict and report a correction that no subject needed.
        int lastImported = grid.rowCount() - 1;
        if (lastImported >= 1 && grid.text(lastImported, 0) == subjecttext::TotalsLabel)
            --lastImported; // the totals row of a full export
        for (int r = 1; r <= lastImported; ++r) {
            if (grid.value(r, 2) < 1)
                continue;
            // One grade with periods is enough: a row with 2 in column 2 and 4 in a grade loses
            // the 2, while a row with only the 2 keeps it.
            for (int c = 3; c <= grid.lastGradeColumn(); ++c)
                if (grid.value(r, c) >= 1) {
                    grid.setText(r, 2, QString());
                    fixed = true;
                    break;
                }
        }
    }
    // Runs after the corrections, since each cleared value changes the sums.
    grid.RecomputeSubjectTotals();
    grid.setCursor(grid.cursorRow(), grid.cursorColumn());
    return fixed ? SubjectImport::ImportedWithFix : SubjectImport::Imported;
}

} // namespace kelvor
