/*
 * Moves allocation tables to and from spreadsheet files. WriteAllocationWorkbook exports a view,
 * WriteAssignmentTemplate writes an empty class-by-subject form, and ReadAssignmentWorkbook reads
 * such a form back against the current class view, collecting a line of text for entries it cannot
 * use. Row 0 and column 0 carry the headings in both directions, so a filled-in template passes
 * the header check as long as the classes are unchanged. CompleteImportedPeriods works on a
 * teacher view whose items still lack their weekly periods.
 */
#include "assignments/AssignmentWorkbook.h"

#include "document/AssignmentFormat.h"
#include "assignments/SubjectSettingsReader.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "platform/SpreadsheetAddress.h"
#include "platform/WorkbookReader.h"
#include "setup/ListNames.h"

#include <QSet>

namespace kelvor {
namespace {

const QString SheetName = QStringLiteral("Sheet1");

// A text that a spreadsheet would show for a whole number it holds.
bool isWholeNumber(const QString &text)
{
    // Converting back must give the same text: "12" passes, while "007" would come back as "7" and
    // stays text, as do "12.5" and numbers too large for an int.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && QString::number(value) == text;
}

QString rowText(int sheetRow)
{
    // Rows are counted from 0 in the code and from 1 in a spreadsheet, so index 4 reads 第5行.
    return QStringLiteral("第%1行").arg(sheetRow + 1);
}

} // namespace

WorkbookSaveResult WriteAllocationWorkbook(const QString &path, const AllocationTable &table)
{
    WorkbookWriter writer;
    WorkbookSheet &sheet = writer.addSheet(SheetName);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c) {
            // Empty cells are skipped, so the sheet holds entries only where the table has text.
            const QString text = table.cell(r, c);
            if (text.isEmpty())
                continue;
            if (isWholeNumber(text))
                sheet.setNumber(r, c, text.toInt());
            else
                sheet.setText(r, c, text);
        }
    return writer.save(path);
}

WorkbookSaveResult WriteAssignmentTemplate(const QString &path, const AllocationTable &classView)
{
    WorkbookWriter writer;
    WorkbookSheet &sheet = writer.addSheet(SheetName);
    // Headings are stored as text even when they look like numbers; only the first row and first
    // column are written, which leaves the teacher cells blank.
    for (int c = 0; c < classView.columnCount(); ++c)
        sheet.setText(0, c, classView.cell(0, c));
    for (int r = 1; r < classView.rowCount(); ++r)
        sheet.setText(r, 0, classView.cell(r, 0));
    return writer.save(path);
}

AssignmentImport ReadAssignmentWorkbook(const QString &path, const AllocationTable &classView)
{
    AssignmentImport result;
    const SheetReadResult read = readFirstSheet(path);
    if (!read.ok()) {
        result.readError = read.error;
        return result;
    }
    const SheetGrid &sheet = read.grid;
    const int columns = classView.columnCount();

    result.headerMatches = true;
    // Stops at the first difference. The headings must match exactly, without trimming, because
    // teachers are later placed by column position alone; columns beyond those of the view are not
    // looked at.
    for (int c = 0; c < columns && result.headerMatches; ++c)
        result.headerMatches = sheet.text(0, c) == classView.cell(0, c);
    if (!result.headerMatches)
        return result;

    // The view's subject rows, by name; the view keeps its rows and loses its teachers.
    result.classView = classView;
    QHash<QString, int> viewRowOf;
    // Goes from the bottom up because insert replaces an earlier value: a subject in rows 3 and 7
    // ends up mapped to 3, the topmost.
    for (int r = classView.rowCount() - 1; r >= 1; --r) {
        const QString subject = classView.cell(r, 0);
        if (!subject.isEmpty())
            viewRowOf.insert(subject, r);
        for (int c = 1; c < columns; ++c)
            result.classView.setCell(r, c, QString());
    }

    QSet<QString> taken;
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const QString subject = sheet.text(row, 0).trimmed();
        QStringList teachers;
        bool anyTeacher = false;
        for (int c = 1; c < columns; ++c) {
            teachers << sheet.text(row, c).trimmed();
            anyTeacher = anyTeacher || !teachers.last().isEmpty();
        }
        // A row without a subject is reported only when it names a teacher; blank rows pass
        // silently.
        if (subject.isEmpty()) {
            if (anyTeacher)
                result.notRead << rowText(row) + QStringLiteral("没有填科目名");
            continue;
        }
        const int viewRow = viewRowOf.value(subject, -1);
        if (viewRow < 0) {
            result.notRead << rowText(row) + QStringLiteral("的科目“%1”不在科目设置中").arg(subject);
            continue;
        }
        // The first row of a subject wins, even if it names no teacher, since it is marked as
        // taken before its cells are read.
        if (taken.contains(subject)) {
            result.notRead << rowText(row) + QStringLiteral("的科目“%1”在前面已经有了").arg(subject);
            continue;
        }
        taken.insert(subject);
        for (int c = 1; c < columns; ++c) {
            // The list starts at column 1, so column c is at index c - 1.
            const QString &teacher = teachers[c - 1];
            if (teacher.isEmpty())
                continue;
            // A teacher name goes into the teacher list and becomes a document key.
            if (CheckListName(teacher) != ListNameProblem::None) {
                // Only this cell is dropped; the other teachers in the row are still taken.
                result.notRead << cellName(row, c)
                                      + QStringLiteral("格的教师名“%1”不能使用").arg(teacher);
                continue;
            }
            result.classView.setCell(viewRow, c, teacher);
        }
    }
    return result;
}

int CompleteImportedPeriods(AllocationTable &teacherView, const DocumentSnapshot &doc)
{
    int completed = 0;
    for (int r = 1; r < teacherView.rowCount(); ++r) {
        int added = 0;
        // Items start at column 2; column 1 is the teacher's total.
        for (int c = 2; c < teacherView.columnCount(); ++c) {
            std::optional<AssignmentItem> item = AssignmentItem::parseWithoutPeriods(teacherView.cell(r, c));
            if (!item)
                continue;
            // The periods are looked up by grade and by the subject name without its part-time
            // marker, while the item itself keeps the marker.
            item->periods = ReadWeeklyPeriods(doc, GradeKeyOfClass(item->className),
                                              WithoutPartTimeMarker(item->subject));
            item->unit = assign::Unit;
            teacherView.setCell(r, c, item->text());
            added += item->periods;
            // Counts an item even when its weekly periods turn out to be 0.
            ++completed;
        }
        // The new periods are added to the total already there: 10 with items of 4 and 5 becomes
        // 19. When nothing was added the cell stays as it was, so an empty total does not turn
        // into "0".
        if (added != 0)
            teacherView.setCell(r, 1, QString::number(TextToInt(teacherView.cell(r, 1)) + added));
    }
    return completed;
}

} // namespace kelvor
