/*
 * Collects the cells, styles and layout of sheets in memory and writes them as one .xlsx file with
 * libxlsxwriter. The setters of WorkbookSheet return nothing: a bad argument is remembered as the
 * sheet's first problem, and WorkbookWriter::save() refuses to write while there is one. save()
 * checks all sheets, builds the package in a temporary folder with one FormatTable for the
 * workbook and one SheetWriter per sheet, and only then replaces the target with the finished
 * bytes. Rows and columns count from 0 throughout and are turned into cell names or one-based
 * numbers only for messages.
 */
#include "platform/WorkbookWriter.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>

namespace kelvor {

namespace {

// Lengths are in UTF-16 units, as QString::size() counts them, so a character outside the basic
// plane counts as two. Widths below are in characters, heights in points.
constexpr int kMaxTextLength = 32767;
constexpr int kMaxSheetNameLength = 31;
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeight = 409;

QString workbookMessage(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// None leaves the switch and shares the last return with a value outside the enumeration, so the
// function has a result for whatever it is given.
uint8_t borderStyle(BorderLine line)
{
    switch (line) {
    case BorderLine::Thin:
        return LXW_BORDER_THIN;
    case BorderLine::Medium:
        return LXW_BORDER_MEDIUM;
    case BorderLine::Thick:
        return LXW_BORDER_THICK;
    case BorderLine::None:
        break;
    }
    return LXW_BORDER_NONE;
}

uint8_t horizontalAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left:
        return LXW_ALIGN_LEFT;
    case HorizontalAlignment::Centre:
        return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right:
        return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

uint8_t verticalAlignment(VerticalAlignment alignment)
{
    switch (alignment) {
    case VerticalAlignment::Centre:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VerticalAlignment::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VerticalAlignment::Bottom:
        break;
    }
    return LXW_ALIGN_NONE; // bottom is the spreadsheet's default
}

// COLORREF (0x00BBGGRR) to the workbook's 0xRRGGBB.
lxw_color_t workbookColour(ColorRef ref)
{
    // The lowest byte is red, so the outer bytes change places: 0x00112233 has red 0x33, green
    // 0x22 and blue 0x11 and becomes 0x332211.
    const uint32_t red = ref & 0xFF;
    const uint32_t green = (ref >> 8) & 0xFF;
    const uint32_t blue = (ref >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

// The lookup key of FormatTable. Each field that FormatTable::format() applies has to appear here;
// with one left out, two styles that differ only in it would share the format made first. The
// separator keeps neighbouring fields apart: without it the font "Arial1" at size 0 and "Arial" at
// size 10 would both begin with "Arial10".
QString styleKey(const CellStyle &style)
{
    return QStringList{style.fontName,
                       QString::number(style.fontSize),
                       QString::number(style.bold),
                       QString::number(style.fontColour),
                       QString::number(int(style.horizontal)),
                       QString::number(int(style.vertical)),
                       QString::number(style.wrap),
                       QString::number(style.shrinkToFit),
                       style.numberFormat,
                       QString::number(int(style.top)),
                       QString::number(int(style.bottom)),
                       QString::number(int(style.left)),
                       QString::number(int(style.right))}
        .join(QChar(0x1F));
}

// The formats of one workbook, one per distinct cell style.
class FormatTable {
public:
    // The workbook owns the formats, so the table frees nothing, and its pointers are good only
    // until the workbook is closed or freed.
    explicit FormatTable(lxw_workbook *workbook) : workbook_(workbook) {}

    // Nothing (the default format) for a default style unless `explicitDefault`.
    lxw_format *format(const CellStyle &style, bool explicitDefault = false)
    {
        // A null format makes the library use its default, which saves an entry. Merged ranges ask
        // for a real one, because a blank cell without a format is not written at all.
        if (style.isDefault() && !explicitDefault)
            return nullptr;
        const QString key = styleKey(style);
        auto found = formats_.find(key);
        if (found != formats_.end())
            return found->second;
        lxw_format *format = workbook_add_format(workbook_);
        // Only settings that differ from their neutral value are passed on, so the others keep the
        // library's defaults, such as its font when no name is given.
        if (!style.fontName.isEmpty())
            format_set_font_name(format, style.fontName.toUtf8().constData());
        if (style.fontSize > 0)
            format_set_font_size(format, style.fontSize);
        if (style.bold)
            format_set_bold(format);
        if (style.fontColour >= 0)
            format_set_font_color(format, workbookColour(style.fontColour));
        // Both directions go through format_set_align(), which tells from the value which one is
        // meant; setting one leaves the other as it is.
        if (style.horizontal != HorizontalAlignment::General)
            format_set_align(format, horizontalAlignment(style.horizontal));
        if (style.vertical != VerticalAlignment::Bottom)
            format_set_align(format, verticalAlignment(style.vertical));
        if (style.wrap)
            format_set_text_wrap(format);
        if (style.shrinkToFit)
            format_set_shrink(format);
        if (!style.numberFormat.isEmpty())
            format_set_num_format(format, style.numberFormat.toUtf8().constData());
        format_set_top(format, borderStyle(style.top));
        format_set_bottom(format, borderStyle(style.bottom));
        format_set_left(format, borderStyle(style.left));
        format_set_right(format, borderStyle(style.right));
        formats_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook *workbook_;
    std::map<QString, lxw_format *> formats_;
};

// Writes one sheet into the workbook; the empty text on success.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet *worksheet, FormatTable &formats, const QString &sheetName)
        : worksheet_(worksheet), formats_(formats), sheetName_(sheetName)
    {
    }

    bool failed() const { return !error_.isEmpty(); }
    const QString &error() const { return error_; }

    // Keeps the first failure only; later calls still run but cannot replace it. `what` names the
    // item in the message, and save() looks at failed() once the whole sheet has been handed over.
    void check(lxw_error result, const QString &what)
    {
        if (result != LXW_NO_ERROR && error_.isEmpty())
            error_ = QStringLiteral("工作表“%1”的%2无法写入（%3）。")
                         .arg(sheetName_, what, workbookMessage(result));
    }

    lxw_worksheet *worksheet() const { return worksheet_; }
    FormatTable &formats() { return formats_; }

private:
    lxw_worksheet *worksheet_;
    FormatTable &formats_;
    QString sheetName_;
    QString error_;
};

// Joins neighbouring columns of equal width into one call. Widths of 10 for columns 0 and 1 and 12
// for columns 2 and 4 give three calls: 0 to 1, 2 alone and 4 alone, since the gap at 3 ends the
// run. This relies on the map being ordered by column.
void writeColumnWidths(SheetWriter &out, const std::map<int, double> &widths)
{
    auto it = widths.begin();
    while (it != widths.end()) {
        const int first = it->first;
        const double width = it->second;
        int last = first;
        auto next = std::next(it);
        while (next != widths.end() && next->first == last + 1 && next->second == width) {
            last = next->first;
            ++next;
        }
        out.check(worksheet_set_column(out.worksheet(), lxw_col_t(first), lxw_col_t(last), width,
                                       nullptr),
                  QStringLiteral("列宽"));
        // `next` is the first column outside the run, so each pass moves on by at least one entry.
        it = next;
    }
}

// Passes on what the page setup holds; optional settings that are absent are not touched and keep
// the library's defaults.
void writePageSetup(SheetWriter &out, const PageSetup &page)
{
    lxw_worksheet *sheet = out.worksheet();
    if (page.orientation == PageOrientation::Landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    // The enumerator's number is handed over as it is, so the values of PaperSize must be the
    // paper numbers the library uses.
    if (page.paper != PaperSize::PrinterDefault)
        worksheet_set_paper(sheet, uint8_t(page.paper));
    if (page.margins) {
        // The setup is in points and the library wants inches: 36 points are 0.5. The library
        // takes the sides in the order left, right, top, bottom.
        const auto inches = [](double points) { return points / 72.0; };
        worksheet_set_margins(sheet, inches(page.margins->left), inches(page.margins->right),
                              inches(page.margins->top), inches(page.margins->bottom));
    }
    if (page.centreHorizontally)
        worksheet_center_horizontally(sheet);
    if (page.centreVertically)
        worksheet_center_vertically(sheet);
    // The first number is pages across, the second pages down.
    if (page.fitToPages)
        worksheet_fit_to_pages(sheet, uint16_t(page.fitToPages->first),
                               uint16_t(page.fitToPages->second));
    if (page.printTitleRows)
        out.check(worksheet_repeat_rows(sheet, lxw_row_t(page.printTitleRows->first),
                                        lxw_row_t(page.printTitleRows->second)),
                  QStringLiteral("打印标题行"));
    if (!page.header.isEmpty())
        out.check(worksheet_set_header(sheet, page.header.toUtf8().constData()),
                  QStringLiteral("页眉"));
    if (!page.footer.isEmpty())
        out.check(worksheet_set_footer(sheet, page.footer.toUtf8().constData()),
                  QStringLiteral("页脚"));
}

} // namespace

// Makes a chosen file name carry the workbook extension. A name that contains it is kept, an
// ending of ".xls" is replaced rather than added to, and other names get it appended. The
// comparisons respect case.
QString withWorkbookExtension(const QString &chosenName)
{
    const QString extension = QString::fromUtf16(kWorkbookExtension);
    if (chosenName.contains(extension))
        return chosenName;
    const QString oldExtension = QStringLiteral(".xls");
    if (chosenName.endsWith(oldExtension))
        return chosenName.chopped(oldExtension.size()) + extension;
    return chosenName + extension;
}

// The empty text means the name can be used, otherwise the first problem found is described.
// Whether another sheet has the same name is not seen here; save() checks that.
QString sheetNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("名称不能为空");
    // The message below spells the limit out, so it has to change together with the constant: 31
    // units pass, 32 do not.
    if (name.size() > kMaxSheetNameLength)
        return QStringLiteral("名称不能超过 31 个字符");
    for (QChar ch : name) {
        if (QStringView(u"[]:*?/\\").contains(ch))
            return QStringLiteral("名称中不能有 [ ] : * ? / \\ 这些字符");
    }
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("名称不能以单引号开头或结尾");
    return {};
}

namespace {

// The name without apostrophes at either end, cut to at most `length` characters (never
// inside a surrogate pair) and without any apostrophe the cut leaves at its end.
QString trimmedSheetName(const QString &name, qsizetype length)
{
    // Works on a half-open span and copies once at the end. "'abc'def" with length 4 first loses
    // its leading apostrophe, is cut to "abc'" and ends as "abc". The length must be at least 1,
    // as the cut looks at the last unit kept.
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name.at(begin) == u'\'')
        ++begin;
    if (end - begin > length) {
        end = begin + length;
        if (name.at(end - 1).isHighSurrogate())
            --end;
    }
    while (end > begin && name.at(end - 1) == u'\'')
        --end;
    return name.mid(begin, end - begin);
}

// Ignores case in the same way as the duplicate check in save(), so a name found free here is not
// turned down there.
bool sheetNameTaken(const QString &name, const QStringList &taken)
{
    return taken.contains(name, Qt::CaseInsensitive);
}

} // namespace

// Turns any text into a name that passes sheetNameProblem() and is not in `taken`. "a/b" becomes
// "a_b", and if "A_B" is taken the result is "a_b(2)". The caller has to add each result to its
// list before asking for the next.
QString UsableSheetName(const QString &wanted, const QStringList &taken)
{
    QString name = wanted;
    for (QChar &ch : name)
        if (QStringView(u"[]:*?/\\").contains(ch))
            ch = u'_';
    name = trimmedSheetName(name, kMaxSheetNameLength);
    // Happens when the wanted name was empty or consisted of apostrophes only.
    if (name.isEmpty())
        name = QStringLiteral("_");
    if (!sheetNameTaken(name, taken))
        return name;
    // The base is shortened to leave room for the number: "(2)" allows 28 units and "(10)" 27, so
    // the whole stays within 31. Each number gives a different candidate and the list is finite,
    // so a free one is reached.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral("(%1)").arg(n);
        const QString candidate =
            trimmedSheetName(name, kMaxSheetNameLength - suffix.size()) + suffix;
        if (!sheetNameTaken(candidate, taken))
            return candidate;
    }
}

// --- WorkbookSheet -------------------------------------------------------------------------

void WorkbookSheet::remember(const QString &problem)
{
    // The first problem stays, as it is usually the cause of later ones, and save() returns it as
    // it is. That is why the sheet's name is put in here.
    if (problem_.isEmpty())
        problem_ = QStringLiteral("工作表“%1”：%2").arg(name_, problem);
}

// Tells whether the range can be used and remembers a problem if not. The message counts rows and
// columns from 1, as the user sees them.
bool WorkbookSheet::check(const CellRange &range)
{
    if (range.isValid())
        return true;
    remember(QStringLiteral("单元格位置不正确（第 %1 至 %2 行，第 %3 至 %4 列）。")
                 .arg(range.firstRow + 1)
                 .arg(range.lastRow + 1)
                 .arg(range.firstColumn + 1)
                 .arg(range.lastColumn + 1));
    return false;
}

// Gives the cell to be changed and creates it on first use; null for an invalid position, with the
// problem already remembered.
WorkbookSheet::Cell *WorkbookSheet::cellAt(int row, int column)
{
    if (!check(CellRange::cell(row, column)))
        return nullptr;
    return &cells_[{row, column}];
}

// The common path of the style setters. Each cell of the range gets an entry even when it holds no
// value, so styled empty cells exist for save() to write as formatted blanks, and a very large
// range costs memory for each of its cells. An invalid range changes nothing.
template <typename Change>
void WorkbookSheet::changeStyle(const CellRange &range, Change change)
{
    if (!check(range))
        return;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            change(cells_[{row, column}].style, row, column);
    }
}

void WorkbookSheet::setText(int row, int column, const QString &text)
{
    // Tested before cellAt(), so a refused text leaves no new cell behind and an existing cell
    // keeps its value. 32767 units are accepted, 32768 are not.
    if (text.size() > kMaxTextLength) {
        remember(QStringLiteral("单元格 %1 的文字超过 %2 个字符。")
                     .arg(cellName(row, column))
                     .arg(kMaxTextLength));
        return;
    }
    Cell *cell = cellAt(row, column);
    if (!cell)
        return;
    // Setting an empty text removes the value but keeps the style. A number set earlier may remain
    // in the cell; the kind alone decides what is written.
    cell->kind = text.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
    cell->text = text;
}

void WorkbookSheet::setNumber(int row, int column, double value)
{
    // NaN and the infinities have no form as a number in a worksheet cell, so they are refused
    // before a cell is created.
    if (!std::isfinite(value)) {
        remember(QStringLiteral("单元格 %1 的数值无效。").arg(cellName(row, column)));
        return;
    }
    Cell *cell = cellAt(row, column);
    if (!cell)
        return;
    cell->kind = Cell::Kind::Number;
    cell->text.clear();
    cell->number = value;
}

void WorkbookSheet::setFontName(const CellRange &range, const QString &name)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.fontName = name; });
}

void WorkbookSheet::setFontSize(const CellRange &range, double points)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Zero
    // is refused because format() takes it to mean that no size was set.
    if (!(points > 0 && points <= 409)) {
        remember(QStringLiteral("字号 %1 不正确。").arg(points));
        return;
    }
    changeStyle(range, [&](CellStyle &style, int, int) { style.fontSize = points; });
}

void WorkbookSheet::setBold(const CellRange &range, bool bold)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.bold = bold; });
}

void WorkbookSheet::setFontColour(const CellRange &range, ColorRef colour)
{
    // Any negative value becomes -1, for which format() sets no colour, and the byte above the
    // three colour bytes is dropped: 0x01112233 is stored as 0x112233. Equal colours thus give
    // equal style keys.
    const ColorRef stored = colour < 0 ? -1 : (colour & 0xFFFFFF);
    changeStyle(range, [&](CellStyle &style, int, int) { style.fontColour = stored; });
}

void WorkbookSheet::setHorizontalAlignment(const CellRange &range, HorizontalAlignment alignment)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.horizontal = alignment; });
}

void WorkbookSheet::setVerticalAlignment(const CellRange &range, VerticalAlignment alignment)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.vertical = alignment; });
}

void WorkbookSheet::setWrap(const CellRange &range, bool wrap)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.wrap = wrap; });
}

void WorkbookSheet::setShrinkToFit(const CellRange &range, bool shrink)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.shrinkToFit = shrink; });
}

void WorkbookSheet::setNumberFormat(const CellRange &range, const QString &format)
{
    changeStyle(range, [&](CellStyle &style, int, int) { style.numberFormat = format; });
}

// Sets the four sides of each cell, so the lines between the cells are drawn as well; setOutline()
// draws the outer edge only.
void WorkbookSheet::setBorders(const CellRange &range, BorderLine line)
{
    changeStyle(range, [&](CellStyle &style, int, int) {
        style.top = style.bottom = style.left = style.right = line;
    });
}

void WorkbookSheet::setOutline(const CellRange &range, BorderLine line)
{
    // Only the cells on the edge; the inside is left alone.
    const auto edge = [&](const CellRange &part) {
        // The cells come from the strip, but the sides are decided by the outer range. For rows 1
        // to 3 and columns 1 to 3, cell (1, 1) lies in two strips and gets its top and left line
        // both times, while (2, 2) lies in none. Sides not on the edge keep their earlier lines.
        changeStyle(part, [&](CellStyle &style, int row, int column) {
            if (row == range.firstRow)
                style.top = line;
            if (row == range.lastRow)
                style.bottom = line;
            if (column == range.firstColumn)
                style.left = line;
            if (column == range.lastColumn)
                style.right = line;
        });
    };
    if (!check(range))
        return;
    // The strips are top, bottom, left and right. In a range of one row or column some coincide,
    // and the repeated pass sets the same lines again; a single cell gets all four sides.
    edge({range.firstRow, range.firstColumn, range.firstRow, range.lastColumn});
    edge({range.lastRow, range.firstColumn, range.lastRow, range.lastColumn});
    edge({range.firstRow, range.firstColumn, range.lastRow, range.firstColumn});
    edge({range.firstRow, range.lastColumn, range.lastRow, range.lastColumn});
}

// Keeps the stored ranges free of overlaps, which a worksheet does not allow: a range that touches
// existing ones replaces them by the rectangle around them all. A single cell is nothing to merge
// and is ignored, as the library would refuse it.
void WorkbookSheet::merge(const CellRange &range)
{
    if (!check(range) || range.isSingleCell())
        return;
    CellRange merged = range;
    bool grew = true;
    // Starts over after each growth, because the larger rectangle may now reach a range already
    // passed. With A1:B2 and D1:E2 stored, adding B1:D1 grows to A1:D2, then to A1:E2, and one
    // range is left.
    while (grew) {
        grew = false;
        for (qsizetype i = 0; i < merges_.size(); ++i) {
            const CellRange &other = merges_[i];
            if (!merged.intersects(other))
                continue;
            // The corners are copied before the removal, since `other` refers into the list and is
            // not valid after it.
            merged = {std::min(merged.firstRow, other.firstRow),
                      std::min(merged.firstColumn, other.firstColumn),
                      std::max(merged.lastRow, other.lastRow),
                      std::max(merged.lastColumn, other.lastColumn)};
            merges_.removeAt(i);
            grew = true;
            break;
        }
    }
    merges_.append(merged);
}

void WorkbookSheet::setColumnWidth(int firstColumn, int lastColumn, double characters)
{
    // Row 0 only completes the range so that the common check can judge the columns.
    if (!check({0, firstColumn, 0, lastColumn}))
        return;
    // Zero is allowed, and NaN is refused by the negated form.
    if (!(characters >= 0 && characters <= kMaxColumnWidth)) {
        remember(QStringLiteral("列宽 %1 不正确。").arg(characters));
        return;
    }
    // Stored per column, so a later call can change part of an earlier span; writeColumnWidths()
    // joins equal neighbours again.
    for (int column = firstColumn; column <= lastColumn; ++column)
        columnWidths_[column] = characters;
}

void WorkbookSheet::setRowHeight(int row, double points)
{
    if (!check(CellRange::cell(row, 0)))
        return;
    if (!(points >= 0 && points <= kMaxRowHeight)) {
        remember(QStringLiteral("行高 %1 不正确。").arg(points));
        return;
    }
    // A later height for the same row replaces the earlier one.
    rowHeights_[row] = points;
}

// Looks the cell up without creating it, so asking for a style adds no entry; a cell never touched
// has the default style.
CellStyle WorkbookSheet::style(int row, int column) const
{
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? CellStyle() : found->second.style;
}

// --- WorkbookWriter ------------------------------------------------------------------------

WorkbookWriter::WorkbookWriter() = default;
WorkbookWriter::~WorkbookWriter() = default;

// The sheet is held by pointer, so the reference stays good when more sheets are added, for as
// long as the writer lives. The name is not judged until save().
WorkbookSheet &WorkbookWriter::addSheet(const QString &name)
{
    sheets_.push_back(std::make_unique<WorkbookSheet>(name));
    return *sheets_.back();
}

WorkbookSaveResult WorkbookWriter::save(const QString &path) const
{
    // Everything that can be checked beforehand is checked before a byte is written.
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const WorkbookSheet &sheet = *sheets_[i];
        if (!sheet.problem_.isEmpty())
            return {sheet.problem_};
        QString problem = sheetNameProblem(sheet.name());
        // Compares with earlier sheets only, which covers each pair once, and stops at the first
        // problem, so a name that is itself unusable is reported as such.
        for (std::size_t j = 0; j < i && problem.isEmpty(); ++j) {
            if (sheets_[j]->name().compare(sheet.name(), Qt::CaseInsensitive) == 0)
                problem = QStringLiteral("已经有同名的工作表");
        }
        if (!problem.isEmpty())
            return {QStringLiteral("工作表名称“%1”不能使用：%2。").arg(sheet.name(), problem)};
    }

    // Holds the unfinished package and the library's own temporary files. The folder is removed on
    // each return below, so it must live until the finished bytes have been read back.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {QStringLiteral("无法保存电子表格“%1”：不能建立临时文件夹。").arg(path)};
    const QString scratchFile = scratch.filePath(QStringLiteral("workbook.xlsx"));
    // Kept in a variable because options.tmpdir is a bare pointer to these bytes.
    QByteArray scratchDir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.tmpdir = scratchDir.data();
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(scratchFile).constData(), &options);
    if (!workbook)
        return {QStringLiteral("无法保存电子表格“%1”：不能建立工作簿。").arg(path)};

    // Shared by all sheets, so equal styles on different sheets use one format.
    FormatTable formats(workbook);
    QString error;
    for (const auto &sheetPointer : sheets_) {
        const WorkbookSheet &sheet = *sheetPointer;
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook, sheet.name().toUtf8().constData());
        if (!worksheet) {
            error = QStringLiteral("工作表名称“%1”不能使用。").arg(sheet.name());
            break;
        }
        SheetWriter out(worksheet, formats, sheet.name());
        writeColumnWidths(out, sheet.columnWidths_);
        for (const auto &[row, height] : sheet.rowHeights_)
            out.check(worksheet_set_row(worksheet, lxw_row_t(row), height, nullptr),
                      QStringLiteral("行高"));

        // A merged range: its first cell holds the value; every other cell keeps its own
        // format (its borders draw the edges of the merged cell) and no value.
        std::set<std::pair<int, int>> hiddenByMerge;
        // Has to come before the cells: merging writes an empty text into the first cell, and the
        // loop further down then puts the real value over it. The other way round the value would
        // be lost.
        for (const CellRange &merged : sheet.merges_) {
            const CellStyle firstStyle = sheet.style(merged.firstRow, merged.firstColumn);
            out.check(worksheet_merge_range(worksheet, lxw_row_t(merged.firstRow),
                                            lxw_col_t(merged.firstColumn), lxw_row_t(merged.lastRow),
                                            lxw_col_t(merged.lastColumn), "",
                                            formats.format(firstStyle, true)),
                      QStringLiteral("合并单元格 %1 ").arg(rangeName(merged)));
            for (int row = merged.firstRow; row <= merged.lastRow; ++row) {
                for (int column = merged.firstColumn; column <= merged.lastColumn; ++column) {
                    if (row == merged.firstRow && column == merged.firstColumn)
                        continue;
                    // For A1:B2 these are B1, A2 and B2. Merging gave them the first cell's
                    // format; the blank replaces it with their own. The explicit default is needed
                    // because a blank without a format is ignored and would leave the first cell's
                    // borders in place.
                    hiddenByMerge.insert({row, column});
                    worksheet_write_blank(worksheet, lxw_row_t(row), lxw_col_t(column),
                                          formats.format(sheet.style(row, column), true));
                }
            }
        }

        for (const auto &[position, cell] : sheet.cells_) {
            const auto [row, column] = position;
            // Such a cell was written as a blank above; a value it still holds must not go into
            // the file beneath the merged cell.
            if (hiddenByMerge.contains(position))
                continue;
            lxw_format *format = formats.format(cell.style);
            const QString where = QStringLiteral("单元格 %1 ").arg(cellName(row, column));
            switch (cell.kind) {
            case WorkbookSheet::Cell::Kind::Text:
                out.check(worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(column),
                                                 cell.text.toUtf8().constData(), format),
                          where);
                break;
            case WorkbookSheet::Cell::Kind::Number:
                out.check(worksheet_write_number(worksheet, lxw_row_t(row), lxw_col_t(column),
                                                 cell.number, format),
                          where);
                break;
            case WorkbookSheet::Cell::Kind::Empty:
                // An empty cell with the default style has nothing to record, and the first cell
                // of a merge keeps the format it got there.
                if (format)
                    worksheet_write_blank(worksheet, lxw_row_t(row), lxw_col_t(column), format);
                break;
            }
        }
        writePageSetup(out, sheet.pageSetup_);
        // Asked once per sheet, after all its writes; the first failure ends the whole save.
        if (out.failed()) {
            error = out.error();
            break;
        }
    }

    // Without workbook_close() nobody else releases the workbook, so it is freed here. The target
    // file has not been touched.
    if (!error.isEmpty()) {
        lxw_workbook_free(workbook);
        return {error};
    }
    // The library writes its scratch files and the package itself with the C library, so a
    // full disk shows only as the system's error number beside its own code.
    errno = 0;
    // Assembles the package and frees the workbook whether it succeeds or not, so neither the
    // workbook nor the formats may be used, or freed again, after this call.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        if (errno != 0)
            return {QStringLiteral("无法保存电子表格“%1”：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
        return {QStringLiteral("无法保存电子表格“%1”（%2）。").arg(path, workbookMessage(closed))};
    }

    // The finished package is read back whole and handed on as bytes. This is the first step that
    // touches `path`, so a failure before it leaves an existing workbook there as it was.
    QFile written(scratchFile);
    if (!written.open(QIODevice::ReadOnly))
        return {QStringLiteral("无法保存电子表格“%1”：%2").arg(path, written.errorString())};
    QString reason;
    if (!ReplaceFileBytes(path, written.readAll(), &reason))
        return {QStringLiteral("无法保存电子表格“%1”：%2").arg(path, reason)};
    return {};
}

} // namespace kelvor
