/*
 * Checks the conversions between cell positions and spreadsheet addresses in both directions, and
 * the rule that gives a workbook path its extension. Column numbers count from 1, while the rows
 * and columns of a cell or range count from 0. Text that is no valid address, or lies past the
 * sheet's last row or column, must give no value.
 */
#include "platform/SpreadsheetAddress.h"
#include "platform/WorkbookWriter.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(SpreadsheetAddress, ColumnNamesAndNumbers)
{
    // The letters have no zero, so the cases sit where the length or first letter changes: 702 is
    // 26*26+26, ZZ, and 703 starts AAA.
    const struct {
        int number;
        const char *letters;
    } table[] = {{1, "A"},    {2, "B"},    {26, "Z"},   {27, "AA"},   {52, "AZ"},
                 {53, "BA"},  {78, "BZ"},  {79, "CA"},  {702, "ZZ"},  {703, "AAA"},
                 {16384, "XFD"}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(SpreadsheetColumnName(row.number), QString::fromLatin1(row.letters));
        EXPECT_EQ(spreadsheetColumnNumber(QString::fromLatin1(row.letters)), row.number);
        EXPECT_EQ(spreadsheetColumnNumber(QString::fromLatin1(row.letters).toLower()), row.number);
    }
    EXPECT_EQ(SpreadsheetColumnName(0), QString());
    EXPECT_EQ(SpreadsheetColumnName(-3), QString());
    // XFE would be 16385, one past the last column.
    for (const char *bad : {"", "XFE", "AAAA", "A1", "Ä"})
        EXPECT_FALSE(spreadsheetColumnNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(SpreadsheetAddress, CellAndRangeNames)
{
    EXPECT_EQ(cellName(0, 0), QStringLiteral("A1"));
    // Row 9 is written as 10, and column 51 is the 52nd, AZ.
    EXPECT_EQ(cellName(9, 51), QStringLiteral("AZ10"));
    EXPECT_EQ(parseCellName(u"aZ10"), (CellPosition{9, 51}));
    EXPECT_EQ(parseCellName(u"XFD1048576"), (CellPosition{1048575, 16383}));
    for (const char *bad : {"", "A", "1", "A0", "A01", "1A", "A1B", "$A$1", "XFE1", "A1048577", "A-1"})
        EXPECT_FALSE(parseCellName(QString::fromLatin1(bad)).has_value()) << bad;

    EXPECT_EQ(rangeName({0, 0, 0, 3}), QStringLiteral("A1:D1"));
    EXPECT_EQ(rangeName(CellRange::cell(4, 1)), QStringLiteral("B5"));
    EXPECT_EQ(parseRangeName(u"A1:D1"), (CellRange{0, 0, 0, 3}));
    EXPECT_EQ(parseRangeName(u"b5"), CellRange::cell(4, 1));
    // Corners in reverse order are refused, not swapped.
    EXPECT_FALSE(parseRangeName(u"D1:A1").has_value());
    EXPECT_FALSE(parseRangeName(u"A1:").has_value());
}

TEST(SpreadsheetAddress, WorkbookExtensionIsAddedUnlessTheNameHoldsItAndReplacesTheOldOne)
{
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("/tmp/课表")), QStringLiteral("/tmp/课表.xlsx"));
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("/tmp/课表.xlsx")), QStringLiteral("/tmp/课表.xlsx"));
    // Here .xlsx inside the name is enough to leave it alone.
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("a.xlsx.bak")), QStringLiteral("a.xlsx.bak"));
    // The match is case-sensitive, so the capital ending does not count.
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("a.XLSX")), QStringLiteral("a.XLSX.xlsx"));
    // The old extension typed at the end is replaced, anywhere else it stays.
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("/tmp/调整.xls")), QStringLiteral("/tmp/调整.xlsx"));
    EXPECT_EQ(withWorkbookExtension(QStringLiteral("a.xls.bak")), QStringLiteral("a.xls.bak.xlsx"));
    EXPECT_EQ(QString::fromUtf16(kWorkbookFilter), QStringLiteral("*.xlsx|*.xlsx"));
}
