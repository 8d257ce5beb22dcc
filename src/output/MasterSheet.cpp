/*
 * Lays the master grid out on a workbook sheet: a merged title, two heading rows, then a pair of
 * sheet rows for each further grid row. WriteMasterSheet visits the grid cell by cell and takes
 * the sheet row from MasterSheetRow. Body cells with a lesson go to writeLesson; headings, row
 * labels and empty cells are dealt with in the loop itself. The variable `range` changes on the
 * way through the loop and ends as the area that gets the outline.
 */
#include "output/MasterSheet.h"

#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "output/CellText.h"
#include "output/NameSpacing.h"
#include "platform/WorkbookWriter.h"

namespace kelvor {
namespace {

using namespace mastersheet;

// The format code for text, which keeps a spreadsheet from taking a label such as "1-2" for a
// date.
const QString TextFormat = QStringLiteral("@");

void centredFitted(WorkbookSheet &sheet, const CellRange &range)
{
    sheet.setHorizontalAlignment(range, HorizontalAlignment::Centre);
    sheet.setShrinkToFit(range);
}

// A lesson: the subject over its teacher, or the subject alone in both rows.
void writeLesson(WorkbookSheet &sheet, int row, int column, const QString &text,
                 const MasterSheetRun &run)
{
    const ExportSheetOptions &o = run.options;
    const LessonParts lesson = SplitLessonText(text);
    const CellRange subject = CellRange::cell(row, column);
    sheet.setRowHeight(row, SubjectHeight);
    sheet.setText(row, column, run.aliases.shown(lesson.subject, o.masterAlias));
    sheet.setFontName(subject, o.courseFont);
    sheet.setFontSize(subject, o.masterCourseSize);
    centredFitted(sheet, subject);
    if (o.omitMasterTeachers) {
        // Replaces the subject height set above: without a teacher line the merged pair is 20 + 20
        // = 40 high instead of 30 + 20 = 50.
        sheet.setRowHeight(row, TeacherHeight);
        sheet.setRowHeight(row + 1, TeacherHeight);
        sheet.merge({row, column, row + 1, column});
        return;
    }
    const CellRange teacher = CellRange::cell(row + 1, column);
    sheet.setNumberFormat(teacher, TextFormat);
    sheet.setRowHeight(row + 1, TeacherHeight);
    sheet.setText(row + 1, column, SpacedTeacherName(lesson.teacher));
    sheet.setFontName(teacher, o.teacherFont);
    centredFitted(sheet, teacher);
}

} // namespace

int MasterSheetRow(int gridRow)
{
    // Grid rows 0 and 1 go to sheet rows 1 and 2; grid row 2 then takes 3 and 4, and grid row 3
    // takes 5 and 6.
    return gridRow < 2 ? gridRow + 1 : 2 * gridRow - 1;
}

void WriteMasterSheet(WorkbookSheet &sheet, const MasterGrid &grid, const MasterSheetRun &run)
{
    const ExportSheetOptions &o = run.options;
    const int R = grid.rowCount();
    const int Q = grid.columnCount();
    // A width of 0 would make the c % W below divide by zero; with 1, each column is a block of
    // its own.
    const int W = std::max(run.blockWidth, 1);

    // Without columns, Q - 1 would be -1; the title then still covers one cell.
    const CellRange title{0, 0, 0, std::max(Q - 1, 0)};
    sheet.merge(title);
    sheet.setText(0, 0, Title);
    sheet.setFontName(title, o.titleFont);
    sheet.setFontSize(title, o.titleSize);
    sheet.setHorizontalAlignment(title, HorizontalAlignment::Centre);
    sheet.setRowHeight(0, TitleHeight);

    PageSetup &page = sheet.pageSetup();
    page.paper = PaperSize::A3;
    page.orientation = PageOrientation::Landscape;
    page.centreHorizontally = true;
    page.margins = PageMargins{50, 50, 80, 60};
    page.fitToPages = std::pair{1, 1};

    for (int r = 0; r < R; ++r) {
        if (r >= 2 && run.rowStarted)
            run.rowStarted(grid.text(r, 0));
        const int row = MasterSheetRow(r);
        if (r == 1)
            sheet.setRowHeight(row, HeadingHeight);
        for (int c = 0; c < Q; ++c) {
            const QString &t = grid.text(r, c);
            const bool body = r >= 2 && c >= 1;
            // Column 0 holds the row labels, so blocks end at multiples of W: with W = 6, column 6
            // merges columns 1 to 6 and column 12 merges 7 to 12.
            CellRange range = CellRange::cell(row, c);
            // The day heading spans its block; the merge is made at the block's last column.
            if (r == 0 && c >= W && c % W == 0) {
                range = {row, c - W + 1, row, c};
                sheet.merge(range);
            }
            if ((r == 1 && c >= 1) || (r >= 2 && c == 0))
                sheet.setShrinkToFit(range);
            // True for headings and row labels as well; only together with `body` does it mean a
            // lesson to be split into subject and teacher.
            const bool lesson = !t.isEmpty() && t != lessoncell::NoLesson;
            if (lesson && body) {
                writeLesson(sheet, row, c, t, run);
            } else if (lesson) {
                // Back to the single cell, as a day heading may just have widened the range to its
                // block.
                range = CellRange::cell(row, c);
                if (r < 2 && c >= 1)
                    sheet.setColumnWidth(c, c, HeadingColumnWidth);
                sheet.setNumberFormat(range, TextFormat);
                sheet.setText(row, c, WorkbookCellText(t));
                sheet.setHorizontalAlignment(range, HorizontalAlignment::Centre);
            }
            if (body) {
                // The outline goes round both rows of the pair. A lesson's rows stay separate
                // unless writeLesson merged them; a cell without a lesson is merged here.
                range = {row, c, row + 1, c};
                if (!lesson)
                    sheet.merge(range);
            } else if (c == 0 && r >= 1) {
                // The corner is merged at r == 1, once both heading rows have been written, and
                // covers sheet rows 1 and 2.
                range = r == 1 ? CellRange{1, 0, 2, 0} : CellRange{row, 0, row + 1, 0};
                sheet.merge(range);
            }
            sheet.setOutline(range, BorderLine::Thin);
        }
    }
}

} // namespace kelvor
