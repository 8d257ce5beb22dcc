/*
 * Converts between cell positions counted from 0 and the text of workbook references, in both
 * directions. Ranges are built from cells, and cells from column letters, whose numbers count from
 * 1, so the cell functions shift by one. The parsers return nothing on bad text; the writers check
 * no bounds.
 */
#include "platform/SpreadsheetAddress.h"

namespace kelvor {

QString SpreadsheetColumnName(int k)
{
    QString letters;
    while (k > 0) {
        // No letter stands for zero, so 1 comes off before each division: 52 gives digit 25 (Z),
        // then k = 1 gives A, hence "AZ".
        const int digit = (k - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        k = (k - 1) / 26;
    }
    return letters;
}

std::optional<int> spreadsheetColumnNumber(QStringView letters)
{
    // Three letters reach at most 18278, so the number cannot overflow before the limit is
    // checked.
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int number = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.unicode();
        int digit;
        if (c >= u'A' && c <= u'Z')
            digit = c - u'A' + 1;
        else if (c >= u'a' && c <= u'z')
            digit = c - u'a' + 1;
        else
            return std::nullopt;
        number = number * 26 + digit;
    }
    if (number > kSpreadsheetColumnLimit)
        return std::nullopt;
    return number;
}

QString cellName(CellPosition cell)
{
    return SpreadsheetColumnName(cell.column + 1) + QString::number(cell.row + 1);
}

std::optional<CellPosition> parseCellName(QStringView name)
{
    qsizetype split = 0;
    while (split < name.size() && name[split].isLetter())
        ++split;
    const auto column = spreadsheetColumnNumber(name.first(split));
    const QStringView digits = name.sliced(split);
    // Seven digits keep the row within int; refusing a leading zero rules out row 0 and spellings
    // such as "A01".
    if (!column || digits.isEmpty() || digits.size() > 7 || digits[0] == u'0')
        return std::nullopt;
    int row = 0;
    for (QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        row = row * 10 + (ch.unicode() - u'0');
    }
    if (row > kSpreadsheetRowLimit)
        return std::nullopt;
    return CellPosition{row - 1, *column - 1};
}

bool CellRange::isValid() const
{
    return firstRow >= 0 && firstColumn >= 0 && firstRow <= lastRow && firstColumn <= lastColumn
        && lastRow < kSpreadsheetRowLimit && lastColumn < kSpreadsheetColumnLimit;
}

QString rangeName(const CellRange &range)
{
    const QString first = cellName(range.firstRow, range.firstColumn);
    if (range.isSingleCell())
        return first;
    return first + u':' + cellName(range.lastRow, range.lastColumn);
}

std::optional<CellRange> parseRangeName(QStringView name)
{
    const qsizetype colon = name.indexOf(u':');
    const auto first = parseCellName(colon < 0 ? name : name.first(colon));
    // Without a colon one cell serves as both corners; a second colon lands in this part and fails
    // as a digit or column.
    const auto last = colon < 0 ? first : parseCellName(name.sliced(colon + 1));
    if (!first || !last)
        return std::nullopt;
    const CellRange range{first->row, first->column, last->row, last->column};
    if (!range.isValid())
        return std::nullopt;
    return range;
}

} // namespace kelvor
