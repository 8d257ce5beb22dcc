#pragma once

#include "platform/Colour.h"
#include "platform/SpreadsheetAddress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvor {

// Writing .xlsx workbooks (the replacement for driving a spreadsheet program).
//
// A WorkbookWriter collects named sheets in memory; each sheet takes values and formats
// the way a spreadsheet program's ranges do: every format call changes one property of
// every cell in a range and leaves the cell's other properties as they were, so fonts,
// alignment and borders can be set one after another on overlapping ranges. save()
// writes the whole workbook at once. Nothing fails before save(): a call with a cell
// outside the sheet or a value the format cannot hold is remembered, and save() then
// reports it and writes nothing.

// The extension of the workbooks the program writes and reads, and the file dialogs'
// filter for them.
inline constexpr char16_t kWorkbookExtension[] = u".xlsx";
inline constexpr char16_t kWorkbookFilter[] = u"*.xlsx|*.xlsx";

// The name chosen in a save dialog with the workbook extension appended unless the name
// already holds it somewhere (case-sensitive): "课表" → "课表.xlsx", "课表.xlsx" and
// "a.xlsx.bak" unchanged. A name typed with the old extension gets the new one in its place:
// "调整.xls" → "调整.xlsx". Every command and the save dialog name workbooks through it.
QString withWorkbookExtension(const QString &chosenName);

enum class HorizontalAlignment { General, Left, Centre, Right };
enum class VerticalAlignment { Bottom, Centre, Top };
enum class BorderLine { None, Thin, Medium, Thick };

// The properties of one cell. A default member means "as the workbook's default".
struct CellStyle {
    QString fontName;         // empty: default font
    double fontSize = 0;      // points; 0: default size
    bool bold = false;
    ColorRef fontColour = -1; // COLORREF; -1: automatic (black)
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    bool wrap = false;         // long text wraps onto more lines
    bool shrinkToFit = false;  // long text is made smaller to fit
    QString numberFormat;      // e.g. "@" (text); empty: general
    BorderLine top = BorderLine::None;
    BorderLine bottom = BorderLine::None;
    BorderLine left = BorderLine::None;
    BorderLine right = BorderLine::None;

    bool isDefault() const { return *this == CellStyle(); }
    friend bool operator==(const CellStyle &, const CellStyle &) = default;
};

enum class PageOrientation { Portrait, Landscape };

// Paper sizes by the spreadsheet's paper numbers.
enum class PaperSize { PrinterDefault = 0, Letter = 1, A3 = 8, A4 = 9, A5 = 11, B4 = 12, B5 = 13 };

// Page margins in points (1/72 inch).
struct PageMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

struct PageSetup {
    PageOrientation orientation = PageOrientation::Portrait;
    PaperSize paper = PaperSize::PrinterDefault;
    std::optional<PageMargins> margins; // nothing: the spreadsheet's default margins
    bool centreHorizontally = false;
    bool centreVertically = false;
    // Print scaled to fit so many pages across and down; 0 for "as many as it takes".
    // Nothing: print at full size.
    std::optional<std::pair<int, int>> fitToPages;
    // Rows (from 0, both included) printed at the top of every page.
    std::optional<std::pair<int, int>> printTitleRows;
    // Header and footer in the spreadsheet's header codes: "&L", "&C", "&R" start the
    // left, centre and right part, "&P" is the page number, "&N" the page count and "&&"
    // an ampersand. Empty: none.
    QString header;
    QString footer;
};

class WorkbookSheet {
public:
    explicit WorkbookSheet(QString name) : name_(std::move(name)) {}

    const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    // Values. Text stays text (also "007"); an empty text clears the cell's value.
    // In a merged range only the first cell's value is shown and saved.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);

    // Formats of every cell of a range.
    void setFontName(const CellRange &range, const QString &name);
    void setFontSize(const CellRange &range, double points);
    void setBold(const CellRange &range, bool bold = true);
    void setFontColour(const CellRange &range, ColorRef colour); // -1: automatic
    void setHorizontalAlignment(const CellRange &range, HorizontalAlignment alignment);
    void setVerticalAlignment(const CellRange &range, VerticalAlignment alignment);
    void setWrap(const CellRange &range, bool wrap = true);
    void setShrinkToFit(const CellRange &range, bool shrink = true);
    void setNumberFormat(const CellRange &range, const QString &format);

    // Lines on all four sides of every cell of the range (a ruled table).
    void setBorders(const CellRange &range, BorderLine line);
    // Lines around the outside of the range only; lines inside stay as they were.
    void setOutline(const CellRange &range, BorderLine line);

    // Merges the range into one cell. A range that overlaps earlier merges absorbs them
    // (the merge becomes the rectangle around all of them), as a spreadsheet program does;
    // merging a single cell does nothing.
    void merge(const CellRange &range);

    // Width in characters of the default font, of the columns first to last.
    void setColumnWidth(int firstColumn, int lastColumn, double characters);
    // Height in points of one row.
    void setRowHeight(int row, double points);

    PageSetup &pageSetup() { return pageSetup_; }
    const PageSetup &pageSetup() const { return pageSetup_; }

    // What has been set so far.
    CellStyle style(int row, int column) const;
    const QList<CellRange> &merges() const { return merges_; }

private:
    friend class WorkbookWriter;

    struct Cell {
        enum class Kind { Empty, Text, Number };
        Kind kind = Kind::Empty;
        QString text;
        double number = 0;
        CellStyle style;
    };

    Cell *cellAt(int row, int column);
    template <typename Change>
    void changeStyle(const CellRange &range, Change change);
    bool check(const CellRange &range);
    void remember(const QString &problem);

    QString name_;
    std::map<std::pair<int, int>, Cell> cells_;
    QList<CellRange> merges_;
    std::map<int, double> rowHeights_;
    std::map<int, double> columnWidths_;
    PageSetup pageSetup_;
    QString problem_; // the first call that could not be carried out
};

struct WorkbookSaveResult {
    QString error; // empty on success; a message for the officer otherwise
    bool ok() const { return error.isEmpty(); }
};

class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Appends a sheet; the reference stays valid for the writer's lifetime. Sheet names
    // are checked when saving: 1 to 31 characters, none of []:*?/\, not starting or
    // ending with an apostrophe, no two alike (ignoring case).
    WorkbookSheet &addSheet(const QString &name);
    int sheetCount() const { return int(sheets_.size()); }
    WorkbookSheet &sheet(int index) { return *sheets_.at(std::size_t(index)); }
    const WorkbookSheet &sheet(int index) const { return *sheets_.at(std::size_t(index)); }

    // Writes the workbook to the path, replacing a file of that name only when the whole
    // workbook has been written. A workbook without sheets gets one empty sheet.
    [[nodiscard]] WorkbookSaveResult save(const QString &path) const;

private:
    std::vector<std::unique_ptr<WorkbookSheet>> sheets_;
};

// Why a sheet name cannot be used, or the empty text when it can (uniqueness aside).
QString sheetNameProblem(const QString &name);

// A name for a sheet meant to be called `wanted` that a workbook accepts and that none of
// `taken` holds (ignoring case): []:*?/\ become "_", apostrophes at either end are dropped,
// the name is cut to 31 characters, and a name already taken gets "(2)", "(3)" … (cut
// shorter to make room). An empty result becomes "_". Texts inside the sheet keep the
// wanted name; only the tab carries this one.
QString UsableSheetName(const QString &wanted, const QStringList &taken);

} // namespace kelvor
