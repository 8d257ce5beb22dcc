/*
 * Checks how a style name picks a sheet resource, how stored text becomes a whole number, and how
 * a hue shift recolours single colours, sheet texts and palettes. The first test loads the
 * resources before it reads any sheet; the others work on literals with their results written out.
 * The palette is taken from a comment inside the sheet text, so sheet and palette take the same
 * shift.
 */
#include "shell/StyleSheets.h"
#include "shell/WholeNumber.h"

#include <QPalette>
#include <QSet>
#include <gtest/gtest.h>

using namespace kelvor;

TEST(StyleChoice, TwentyOneValuesShareTwentySheets)
{
    ASSERT_TRUE(LoadStyleResources());
    const QString fallback = StyleResourceFor(QString());
    QSet<QString> chosen;
    for (int n = 1; n <= 20; ++n)
        chosen.insert(StyleResourceFor(QStringLiteral("风格%1").arg(n)));
    // 风格12 and 风格18 resolve to one resource, so twenty names give nineteen; the fallback makes the
    // twentieth.
    EXPECT_EQ(chosen.size(), 19);
    EXPECT_FALSE(chosen.contains(fallback));
    EXPECT_EQ(StyleResourceFor(QStringLiteral("风格12")), StyleResourceFor(QStringLiteral("风格18")));
    // Names must match exactly: 21, 0, a leading zero or a stray space all lead to the fallback.
    for (const char *other : {"风格21", "", "风格 1", "风格0", "风格01", "风格12 ", "style1", "风格4x"})
        EXPECT_EQ(StyleResourceFor(QString::fromUtf8(other)), fallback) << other;

    // Twenty different, complete sheets.
    QSet<QString> texts;
    for (const QString &resource : AllStyleResources()) {
        const QString sheet = ReadStyleSheet(resource);
        for (const char *selector : {"QPushButton", "QMenuBar", "QMenu::item:selected", "QTabBar::tab:selected",
                                     "QHeaderView::section", "QTableView", "QGroupBox", "QStatusBar", "palette:",
                                     // the drop-down part of 检查 and the rows of drop-down lists
                                     "QToolButton::menu-button", "QComboBox QAbstractItemView::item"})
            EXPECT_TRUE(sheet.contains(QLatin1String(selector))) << resource.toStdString() << " " << selector;
        texts.insert(sheet);
    }
    EXPECT_EQ(texts.size(), 20);
}

TEST(StyleChoice, StoredNumbers)
{
    // Surrounding spaces are accepted, but other stray characters make the whole text 0: 12x does
    // not become 12. 500 passes unclamped.
    const QList<QPair<QString, int>> cases = {
        {QStringLiteral("10"), 10}, {QStringLiteral("-180"), -180}, {QStringLiteral("180"), 180},
        {QStringLiteral(" 7 "), 7}, {QStringLiteral("abc"), 0},     {QStringLiteral(""), 0},
        {QStringLiteral("12x"), 0}, {QStringLiteral("500"), 500},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(WholeNumberOf(text), number) << text.toStdString();
}

TEST(StyleChoice, HueShiftRecoloursEveryColourButGreys)
{
    // Red has hue 0: +120 gives green, and -120 wraps round to 240, blue.
    EXPECT_EQ(ShiftColour(QColor(0xff0000), 120).name(), QStringLiteral("#00ff00"));
    EXPECT_EQ(ShiftColour(QColor(0xff0000), -120).name(), QStringLiteral("#0000ff"));
    EXPECT_EQ(ShiftColour(QColor(0x808080), 90).name(), QStringLiteral("#808080"));
    EXPECT_EQ(ShiftColour(QColor(0xff0000), 0, 0, -255).name(), QStringLiteral("#000000"));

    const QString sheet = QStringLiteral("QWidget { color: #ff0000; background: #808080; } /* #abc */");
    // Colours in a comment stay as they are, here #abc.
    EXPECT_EQ(ShiftStyleSheet(sheet, 120),
              QStringLiteral("QWidget { color: #00ff00; background: #808080; } /* #abc */"));
    EXPECT_EQ(ShiftStyleSheet(sheet, 0), sheet);
    EXPECT_EQ(ShiftStyleSheet(sheet, 360), sheet);

    // The unknown role is skipped, and Base, which is not listed, keeps the colour of the palette
    // passed in.
    const QPalette palette = PaletteOfStyleSheet(
        QStringLiteral("/* palette: Window #ff0000, Text #000000, Nonsense #00ff00 */"), QPalette(Qt::white), 120);
    EXPECT_EQ(palette.color(QPalette::Window).name(), QStringLiteral("#00ff00"));
    EXPECT_EQ(palette.color(QPalette::Text).name(), QStringLiteral("#000000"));
    EXPECT_EQ(palette.color(QPalette::Base), QPalette(Qt::white).color(QPalette::Base));
}
