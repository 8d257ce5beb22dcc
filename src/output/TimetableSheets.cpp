/*
 * Lays out the week sheets for classes and teachers as a table of days by periods that prints on
 * one page. writeWeekFrame draws everything the two kinds share and calls back once per day and
 * period for the lesson cells. WriteClassSheet answers from the grid itself, whereas
 * WriteTeacherSheet looks up weeks that CollectTeacherLessons must have gathered beforehand.
 * SubjectRow fixes where a period stands, and the noon row, outline and footer are computed to
 * match it, so these formulas have to change together.
 */
#include "output/TimetableSheets.h"

#include "document/AssignmentFormat.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "output/CellText.h"
#include "output/NameSpacing.h"
#include "platform/WorkbookWriter.h"

namespace kelvor {
namespace {

using namespace weeksheet;

// The noon band: "午", blanks, "休" (the teacher sheet's band is one blank wider).
QString noonBand(int blanks)
{
    return QStringLiteral("午") + QString(blanks, QLatin1Char(' ')) + QStringLiteral("休");
}

void fontOf(WorkbookSheet &sheet, const CellRange &range, const QString &name, int size)
{
    sheet.setFontName(range, name);
    sheet.setFontSize(range, size);
}

// Font size, centred and outlined thin: a header cell of the table.
void headerCell(WorkbookSheet &sheet, const CellRange &range, const QString &text, int size)
{
    sheet.merge(range);
    // The text goes into the top left cell, the one that stands for the merged range.
    sheet.setText(range.firstRow, range.firstColumn, text);
    sheet.setFontSize(range, size);
    sheet.setHorizontalAlignment(range, HorizontalAlignment::Centre);
    sheet.setOutline(range, BorderLine::Thin);
}

// A lesson box's cell: font, size, centred and shrunk to fit; the text may be empty.
void lessonCell(WorkbookSheet &sheet, int row, int column, const QString &text,
                const QString &font, int size)
{
    const CellRange cell = CellRange::cell(row, column);
    fontOf(sheet, cell, font, size);
    sheet.setHorizontalAlignment(cell, HorizontalAlignment::Centre);
    sheet.setShrinkToFit(cell);
    // An empty text still leaves the cell with its font and alignment, just without content.
    if (!text.isEmpty())
        sheet.setText(row, column, text);
}

// Decides whether the left label shrinks to fit and how the noon band is written; the rest of the
// frame is the same.
enum class SheetKind { Class, Teacher };

// The two texts of sheet row 2, such as the class and its head teacher.
struct Labels {
    QString left;
    QString right;
};

// Everything of a week sheet except what its day cells hold; `fillDay` writes the two cells
// of one day and period.
template <typename FillDay>
void writeWeekFrame(WorkbookSheet &sheet, const WeekSheetRun &run, SheetKind kind,
                    const Labels &labels, FillDay fillDay)
{
    const ExportSheetOptions &o = run.options;
    const int D = run.days;
    const int P = run.periods;
    const int M = run.morning;
    const int subjectHeight = SubjectRowHeight(P);
    const int nameHeight = NameRowHeight(P);

    // Ranges are first row, first column, last row, last column. Column 0 holds the period labels
    // and columns 1 to D the days, so this spans the full table.
    const CellRange title{0, 0, 0, D};
    sheet.merge(title);
    sheet.setText(0, 0, Title);
    fontOf(sheet, title, o.titleFont, o.titleSize);
    sheet.setHorizontalAlignment(title, HorizontalAlignment::Centre);
    sheet.setRowHeight(0, TitleHeight);

    const CellRange term{1, 0, 1, D};
    sheet.merge(term);
    sheet.setText(1, 0, QStringLiteral("(") + run.term + QStringLiteral(")"));
    fontOf(sheet, term, LabelFont, o.headLineSize);
    sheet.setHorizontalAlignment(term, HorizontalAlignment::Centre);
    sheet.setRowHeight(1, TermHeight);

    const CellRange left{2, 0, 2, 1};
    sheet.merge(left);
    sheet.setText(2, 0, labels.left);
    fontOf(sheet, left, LabelFont, o.headLineSize);
    sheet.setHorizontalAlignment(left, HorizontalAlignment::Left);
    if (kind == SheetKind::Class)
        sheet.setShrinkToFit(left);
    sheet.setRowHeight(2, LabelHeight);

    // The last two columns: with D = 5 the left label covers columns 0 and 1 and this one 4 and 5.
    // From D = 3 on the two do not overlap.
    const CellRange right{2, D - 1, 2, D};
    sheet.merge(right);
    sheet.setText(2, D - 1, labels.right);
    fontOf(sheet, right, LabelFont, o.headLineSize);
    sheet.setHorizontalAlignment(right, HorizontalAlignment::Right);

    // The table: the header row, then the periods, column by column.
    constexpr int HeaderRow = 3;
    headerCell(sheet, CellRange::cell(HeaderRow, 0), WorkbookCellText(run.grid.text(0, 0)),
               o.headerSize);
    // The header row is as tall as one whole period, subject and name cells together.
    sheet.setRowHeight(HeaderRow, subjectHeight + nameHeight);
    for (int p = 1; p <= P; ++p) {
        // A period's label is merged over its two rows. Its text is in grid row p + 1, because
        // grid rows 0 and 1 are headers.
        const int s = SubjectRow(p, M);
        headerCell(sheet, {s, 0, s + 1, 0}, run.grid.text(p + 1, 0), o.headerSize);
        sheet.setRowHeight(s, subjectHeight);
        sheet.setRowHeight(s + 1, nameHeight);
    }
    // Without a period M in the table there is no noon row to label.
    if (M >= 1 && M <= P) {
        // Directly below the name row of period M: with M = 4 that period has rows 10 and 11, noon
        // is row 12 and period 5 starts at 13.
        const int noon = 2 * M + 4;
        headerCell(sheet, CellRange::cell(noon, 0), NoonLabel, o.headerSize);
        sheet.setRowHeight(noon, NoonHeight);
        const CellRange band{noon, 1, noon, D};
        sheet.merge(band);
        sheet.setOutline(band, BorderLine::Thin);
        sheet.setHorizontalAlignment(band, HorizontalAlignment::Centre);
        if (kind == SheetKind::Class) {
            sheet.setText(noon, 1, noonBand(21));
            sheet.setFontSize(band, o.headerSize);
        } else {
            sheet.setText(noon, 1, noonBand(22));
        }
    }
    for (int d = 1; d <= D; ++d) {
        headerCell(sheet, CellRange::cell(HeaderRow, d), DayName(d), o.headerSize);
        for (int p = 1; p <= P; ++p) {
            const int s = SubjectRow(p, M);
            // The callback may write nothing for a free period; the outline comes from here, so
            // the box is drawn all the same. It surrounds both cells as one, with no line between
            // subject and name.
            fillDay(d, p, s);
            sheet.setOutline({s, d, s + 1, d}, BorderLine::Thin);
        }
    }
    sheet.setColumnWidth(0, D, ColumnWidth);
    // Drawn after the thin boxes because it shares their outer edges and has to win there. The
    // last row is 2P + 4, as the noon row adds one to the two rows per period: with P = 8 the
    // table covers rows 3 to 20.
    sheet.setOutline({HeaderRow, 0, 2 * P + 4, D}, BorderLine::Thick);

    // The footer continues from the table's end: with P = 8 the spacer is row 21, the school name
    // 22 and the date 23.
    sheet.setRowHeight(2 * P + 5, SpacerHeight);
    const CellRange school{2 * P + 6, D - 1, 2 * P + 6, D};
    sheet.merge(school);
    sheet.setText(school.firstRow, school.firstColumn, run.schoolName);
    sheet.setHorizontalAlignment(school, HorizontalAlignment::Centre);
    sheet.setShrinkToFit(school);
    fontOf(sheet, school, FooterFont, o.nameSize);
    const CellRange date{2 * P + 7, D - 1, 2 * P + 7, D};
    sheet.merge(date);
    sheet.setText(date.firstRow, date.firstColumn, run.date);
    sheet.setHorizontalAlignment(date, HorizontalAlignment::Centre);
    fontOf(sheet, date, FooterFont, o.nameSize);

    PageSetup &page = sheet.pageSetup();
    page.paper = PaperSize::A4;
    page.orientation = PageOrientation::Portrait;
    page.centreHorizontally = true;
    page.margins = PageMargins{36, 36, 56, 46};
    // One page wide and one high, whatever the number of periods and days.
    page.fitToPages = std::pair{1, 1};
}

} // namespace

int SubjectRowHeight(int periods)
{
    // Zero periods would divide by zero, so the height is 0 then. Truncation keeps the sum within
    // bounds: 7 periods get 42 here and 29 for the name row, 497 in all.
    return periods > 0 ? 294 / periods : 0;
}

int NameRowHeight(int periods)
{
    return periods > 0 ? 204 / periods : 0;
}

int SubjectRow(int period, int morning)
{
    // Header rows 0 to 3 put period 1 at row 4. With M = 4, period 4 is at 10 and period 5 at 13,
    // leaving 12 for noon. With M = 0 every period moves down one row.
    return period <= morning ? 2 * period + 2 : 2 * period + 3;
}

void WriteClassSheet(WorkbookSheet &sheet, const WeekSheetRun &run, const QString &className,
                     int classPosition)
{
    const ExportSheetOptions &o = run.options;
    const Labels labels{
        ClassPrefix + className,
        HeadTeacherLabel
            + run.document.read(assign::ClassTeacherSection, HeadTeacherKey(className))};
    writeWeekFrame(sheet, run, SheetKind::Class, labels, [&](int d, int p, int s) {
        // Each day block holds one column per class: with 6 classes, day 3 and position 2 give
        // column 2 * 6 + 2 = 14. This is true of the day-column layout only.
        const QString text = run.grid.text(p + 1, (d - 1) * run.classes + classPosition);
        // Stays empty for a free period, so both cells are still formatted but carry no lesson.
        LessonParts lesson;
        if (!text.isEmpty() && text != lessoncell::NoLesson)
            lesson = SplitLessonText(text);
        lessonCell(sheet, s, d, run.aliases.shown(lesson.subject, o.classAlias), o.courseFont,
                   o.courseSize);
        lessonCell(sheet, s + 1, d, SpacedTeacherName(lesson.teacher), o.teacherFont,
                   o.nameSize);
    });
}

TeacherLessons CollectTeacherLessons(const WeekSheetRun &run, const QStringList &teachers)
{
    TeacherLessons lessons;
    // Entering every teacher up front makes the table a filter too: the scan below adds lessons
    // only to names already in it.
    for (const QString &teacher : teachers)
        lessons.insert(teacher, {});
    const int C = run.classes;
    // C divides the column number below; without classes each teacher keeps an empty week.
    if (C < 1)
        return lessons;
    for (int p = 1; p <= run.periods; ++p) {
        for (int k = 1; k <= C * run.days; ++k) {
            const QString &text = run.grid.text(p + 1, k);
            if (text.isEmpty() || text == lessoncell::NoLesson)
                continue;
            const LessonParts lesson = SplitLessonText(text);
            // A shared lesson yields several names and is entered for each of them that is in the
            // list.
            for (const QString &name : TeacherPartNames(lesson.teacher)) {
                const auto week = lessons.find(name);
                if (week == lessons.end())
                    continue;
                // Turns the column back into a day: with C = 6, column 14 gives 13 / 6 + 1 = 3.
                // The slot is created by its first lesson, so a missing key means a free period.
                TeacherSlot &slot = (*week)[{(k - 1) / C + 1, p}];
                // Subjects are compared by their full names, before aliases. Classes are not
                // filtered, so the list has one entry per lesson, in column order.
                if (!slot.subjects.contains(lesson.subject))
                    slot.subjects << lesson.subject;
                slot.classes << run.grid.text(1, k);
            }
        }
    }
    return lessons;
}

void WriteTeacherSheet(WorkbookSheet &sheet, const WeekSheetRun &run, const QString &teacher,
                       const TeacherLessons &lessons)
{
    const ExportSheetOptions &o = run.options;
    const QString record = run.document.read(sections::Teachers, teacher);
    // The load is the part of the teacher's record before the first bar: a record starting with
    // 12| shows 课时量:12节. Without a bar the figure stays empty.
    const qsizetype bar = record.indexOf(QLatin1Char('|'));
    const Labels labels{TeacherLabel + teacher,
                        LoadLabel + (bar < 0 ? QString() : record.left(bar)) + LoadUnit};
    // An unknown teacher gets an empty week, and the sheet then shows the frame alone.
    const TeacherWeek week = lessons.value(teacher);
    writeWeekFrame(sheet, run, SheetKind::Teacher, labels, [&](int d, int p, int s) {
        const auto slot = week.constFind({d, p});
        if (slot == week.constEnd())
            return;
        QStringList subjects;
        // Aliases are applied only now, under the teacher sheet's own setting, so the gathered
        // lessons stay independent of the display options.
        for (const QString &subject : slot->subjects)
            subjects << run.aliases.shown(subject, o.teacherAlias);
        lessonCell(sheet, s, d, subjects.join(lessoncell::TeacherJoin), o.courseFont,
                   o.courseSize);
        // The lower cell, which holds the teacher on a class sheet, lists the classes here and
        // uses the header size instead of the name size.
        lessonCell(sheet, s + 1, d, slot->classes.join(lessoncell::TeacherJoin), o.teacherFont,
                   o.headerSize);
    });
}

} // namespace kelvor
