/*
 * Turns rows of the teacher view into notices, one page per chosen row, and prints them as a
 * single job. PrintTeachingNotices owns the WordPrintRun; WriteTeachingNotices picks the rows and
 * breaks the pages, and WriteTeachingNotice appends the text of one row. The run carries the
 * current format and colour from one append to the next, so each setFormat or setColour has to
 * come before the text it is meant for. Nothing reaches the printer until all pages have been
 * written.
 */
#include "output/TeachingNotices.h"

#include "assignments/AllocationTable.h"
#include "document/AssignmentFormat.h"
#include "output/NameSpacing.h"
#include "output/WordPrintRun.h"
#include "platform/Gbk.h"
#include "platform/Printing.h"

#include <algorithm>
#include <cmath>

namespace kelvor {
namespace {

const QString &PartTimeMark = assign::PartTimeMarker;
const QString &PeriodWord = assign::Unit;

QString withoutBlanks(QString text)
{
    // Works on its own copy of the text and removes ordinary spaces only; tabs and full-width
    // blanks stay.
    return text.remove(QLatin1Char(' '));
}

// Width in GBK bytes, used to compare the two signature lines. A negative gbkLength result is
// replaced by gbkDisplayLength, so the caller can subtract widths without checking.
int gbkBytes(const QString &text)
{
    const qsizetype length = gbkLength(text);
    return int(length < 0 ? gbkDisplayLength(text) : length);
}

TextFormat format(const char *font, int size, bool bold, TextAlignment alignment)
{
    return TextFormat{QString::fromUtf8(font), size, bold, colours::Black, alignment};
}

// The filler in white, then the line end, then black again.
void appendFiller(WordPrintRun &run, int k)
{
    // The filler takes up width but does not show on white paper. It brings its own line end, so
    // callers must not add another after it; black must return before any further text.
    run.setColour(colours::White);
    run.append(SignatureFiller(k) + noticetext::LineEnd);
    run.setColour(colours::Black);
}

// Both lines are right-aligned, so white text after the shorter one pushes it left until it stands
// roughly centred against the longer. Widths are in GBK bytes.
void appendSignature(WordPrintRun &run, const QString &unit, const QString &date)
{
    using noticetext::LineEnd;
    run.setFormat(format("黑体", 16, false, TextAlignment::Right));
    run.append(LineEnd);
    const int s = gbkBytes(unit);
    const int d = gbkBytes(date);
    if (s == d) {
        run.append(unit + LineEnd);
        run.append(date + LineEnd);
    } else if (s >= d + 3) {
        // The date is clearly shorter: with s = 20 and d = 13, k is 7 / 2 = 3 and the filler is
        // two blanks and a dot.
        run.append(unit + LineEnd);
        run.append(date);
        appendFiller(run, (s - d) / 2);
    } else {
        // Also takes a unit that is one or two bytes longer. For s = 8 and d = 13, 3.5 rounds to k
        // = 4; for s = d + 1, k is 1; for s = d + 2, k is 0 and only the line end is added.
        run.append(unit);
        // (D + 2 - S) / 2 to the nearest whole number, halves upwards.
        appendFiller(run, int(std::floor((d + 2 - s) / 2.0 + 0.5)));
        run.append(date + LineEnd);
    }
}

} // namespace

QString NoticeName(const QString &name)
{
    return SpaceFourByteName(name);
}

QString NoticeDutyItem(const QString &cell)
{
    const auto item = AssignmentItem::parse(cell);
    // A cell that does not parse, or counts in another unit, keeps its own wording instead of
    // being dropped.
    if (!item || item->unit != PeriodWord)
        return withoutBlanks(cell);
    const QString className = item->className == assign::PartTimeClass ? QString() : item->className;
    QString subject = item->subject;
    const QString count = QString::number(item->periods);
    // The mark counts only at the end of the subject and is cut off before printing. Class 兼职,
    // subject 体育(兼) and 2 periods give 任体育(折合课时2节).
    if (subject.endsWith(PartTimeMark)) {
        subject.chop(PartTimeMark.size());
        return withoutBlanks(QStringLiteral("任") + className + subject +
                             QStringLiteral("(折合课时") + count + PeriodWord + QStringLiteral(")"));
    }
    return withoutBlanks(className + subject + count + PeriodWord);
}

QString NoticeDutyList(const QStringList &row)
{
    QStringList items;
    // Columns 0 and 1 hold the name and the weekly total. The first empty cell ends the list, so a
    // duty after a gap is not printed.
    for (qsizetype c = 2; c < row.size() && !row[c].isEmpty(); ++c)
        items << NoticeDutyItem(row[c]);
    return items.join(QStringLiteral("、"));
}

QString SignatureFiller(int k)
{
    // Total width is k characters from 3 upwards, since n blanks are followed by one dot: k = 4
    // gives three blanks and a dot. Both 1 and 2 give a lone dot; 0 and below give nothing.
    const int n = k == 1 ? 1 : k - 1;
    if (n <= 0)
        return {};
    if (n == 1)
        return QStringLiteral(".");
    return QString(n, QLatin1Char(' ')) + QStringLiteral(".");
}

QList<int> NoticeRows(const AllocationTable &teacherView, const NoticeChoice &choice)
{
    const int lastRow = teacherView.rowCount() - 1;
    // Both ends are clamped to the grid: with 8 rows including the header, a range of 0 to 99
    // becomes 1 to 7. A reversed range or a grid with just the header yields an empty list.
    const int first = choice.all ? 1 : std::max(1, choice.first);
    const int last = choice.all ? lastRow : std::min(lastRow, choice.last);
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        if (!teacherView.cell(r, 0).isEmpty())
            rows << r;
    return rows;
}

void WriteTeachingNotice(WordPrintRun &run, const QStringList &row, const QString &termLine,
                         const QString &unit, const QString &date)
{
    using noticetext::LineEnd;
    run.setFormat(format("黑体", 30, false, TextAlignment::Centre));
    run.append(noticetext::Title + LineEnd);
    run.setFormat(format("楷体_GB2312", 16, false, TextAlignment::Centre));
    run.append(termLine + LineEnd);
    run.setFormat(format("黑体", 18, true, TextAlignment::Left));
    // No line end follows the name, so the address 老师： continues on the same line in the lighter
    // font.
    run.append(LineEnd + NoticeName(row.value(0)));
    run.setFormat(format("仿宋_GB2312", 18, false, TextAlignment::Left));
    run.append(noticetext::Address + LineEnd);
    run.append(noticetext::Opening);
    // Only the weight changes here; the duties and total run on in bold directly after the opening
    // words.
    run.setFormat(format("仿宋_GB2312", 18, true, TextAlignment::Left));
    run.append(NoticeDutyList(row) + noticetext::TotalBefore + row.value(1) +
               noticetext::TotalAfter);
    run.setFormat(format("仿宋_GB2312", 18, false, TextAlignment::Left));
    run.append(noticetext::Closing + LineEnd);
    appendSignature(run, unit, date);
}

int WriteTeachingNotices(WordPrintRun &run, const AllocationTable &teacherView,
                         const NoticeRun &notices, const QString &term)
{
    const QString termLine = QStringLiteral("(") + term + QStringLiteral(")");
    const QList<int> rows = NoticeRows(teacherView, notices.choice);
    for (int r : rows) {
        // Row numbers ascend without repeats, so this holds for every row but the first and no
        // blank page leads or trails.
        if (r != rows.first())
            run.startNewPage();
        const QStringList row = teacherView.cells.value(r);
        WriteTeachingNotice(run, row, termLine, notices.unit, notices.date);
    }
    return int(rows.size());
}

int PrintTeachingNotices(const AllocationTable &teacherView, const NoticeRun &notices,
                         const QString &term, Printing &printing)
{
    WordPrintRun run;
    const int count = WriteTeachingNotices(run, teacherView, notices, term);
    if (count > 0) {
        // An empty setup leaves the page to the printer's own settings.
        std::optional<DocumentPageSetup> setup;
        if (notices.a4)
            setup = DocumentPageSetup{QPageSize::A4, QPageLayout::Portrait, 250};
        run.print(printing, setup, noticetext::JobName);
    }
    return count;
}

} // namespace kelvor
