/*
 * Checks the arithmetic of the main window's layout on plain numbers, without opening a window:
 * the kind of screen, the widths of the status bar's parts, the place of a new frame, the enforced
 * window size and the positions of the controls. The expected pixels are exact, so integer
 * rounding counts. Where a test walks a table, a failure prints the case it belongs to.
 */
#include "shell/MainWindowLayout.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(ScreenKind, WideScreensAreThoseOfRatioPointFiftySix)
{
    struct Case {
        int width, height;
        const char *kind;
    };
    // Height over width decides: 768 / 1360 is 0.5647 and still counts as 0.56, while 800 / 1280
    // is 0.625 and does not. 0 x 0 has no ratio and must come out as 方屏.
    const Case cases[] = {
        {1920, 1080, "宽屏"}, {1366, 768, "宽屏"}, {1600, 900, "宽屏"}, {1280, 720, "宽屏"},
        {1360, 768, "宽屏"},  {1280, 1024, "方屏"}, {1024, 768, "方屏"}, {1440, 900, "方屏"},
        {1280, 800, "方屏"},  {0, 0, "方屏"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyScreen(c.width, c.height), QString::fromUtf8(c.kind))
            << c.width << " x " << c.height;
}

TEST(MainWindowLayout, StatusPartsOfAThousandPixelBar)
{
    // The first five parts are rounded down and the last takes what is left, so the parts fill the
    // bar exactly: 1000 - (100 + 100 + 277 + 208 + 156) = 159.
    EXPECT_EQ(StatusPartWidths(1000), (QList<int>{100, 100, 277, 208, 156, 159}));
    EXPECT_EQ(StatusPartWidths(1366), (QList<int>{136, 136, 379, 284, 213, 218}));
    EXPECT_EQ(StatusPartWidths(600), (QList<int>{60, 60, 166, 125, 93, 96}));
    // The start-up's three parts before the first resize.
    EXPECT_EQ(StartupStatusPartWidths(1366), (QList<int>{273, 341, 341}));
}

TEST(MainWindowLayout, StatusPartsWidenToTheirTextsWhereTheBarAllows)
{
    struct Case {
        const char *what;
        QList<int> planned, needed, shown;
    };
    // The shown widths add up to the planned ones in each case. The notice lacks 320 - 159 = 161,
    // so the fifth part gives its whole 156 and the fourth the remaining 5. In the too narrow bar
    // of 600 the first part keeps 80 and the other five share 520, 104 each.
    const Case cases[] = {
        {"no texts: as planned", {100, 100, 277, 208, 156, 159}, {}, {100, 100, 277, 208, 156, 159}},
        {"texts within their parts: as planned", {100, 100, 277, 208, 156, 159}, {90, 100, 200, 0, 150, 100},
         {100, 100, 277, 208, 156, 159}},
        {"the notice takes from the parts before it, the last first", {100, 100, 277, 208, 156, 159},
         {0, 0, 0, 0, 0, 320}, {100, 100, 277, 203, 0, 320}},
        {"a count wider than its part takes from the last part", {80, 80, 222, 166, 125, 127},
         {0, 110, 0, 0, 0, 0}, {80, 110, 222, 166, 125, 97}},
        {"no part gives up its own text", {80, 80, 222, 166, 125, 127}, {86, 115, 150, 0, 0, 330},
         {86, 115, 222, 47, 0, 330}},
        {"too narrow for all: the longer texts share what the shorter leave", {60, 60, 166, 125, 93, 96},
         {80, 110, 150, 250, 190, 320}, {80, 104, 104, 104, 104, 104}},
        {"parts not laid out stay hidden", {273, 341, 341, 0, 0, 0}, {0, 0, 0, 0, 0, 320},
         {273, 341, 341, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitStatusParts(c.planned, c.needed), c.shown) << c.what;
}

TEST(MainWindowLayout, WindowsOpenOverTheMainWindowInsideTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    struct Case {
        const char *what;
        QRect frame, over, placed;
    };
    // Centring comes first, then the pull back into the screen: 900 + (700 - 1000) / 2 = 750 would
    // end at 1750, so x becomes 1600 - 1000 = 600. A frame that cannot fit keeps its size and
    // starts at 0, 0.
    const Case cases[] = {
        {"centred on the main window", {0, 0, 400, 300}, {100, 100, 1000, 700}, {400, 300, 400, 300}},
        {"no main window: centred on the screen", {0, 0, 400, 300}, {}, {600, 350, 400, 300}},
        {"would reach past the bottom right", {0, 0, 1000, 800}, {900, 600, 700, 400}, {600, 200, 1000, 800}},
        {"would start above the top left", {0, 0, 900, 700}, {0, 0, 300, 200}, {0, 0, 900, 700}},
        {"larger than the screen", {0, 0, 1800, 1200}, {0, 0, 1600, 1000}, {0, 0, 1800, 1200}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlacedFrame(c.frame, c.over, screen), c.placed) << c.what;
}

TEST(MainWindowLayout, WindowSizeRules)
{
    // Smaller than the minimum after a resize: back to 800 x 600; a move keeps the size.
    EXPECT_EQ(EnforcedWindowSize({700, 500}, WindowPlacement::Normal, false), QSize(800, 600));
    // Width and height are raised independently; here only the 700 is too small.
    EXPECT_EQ(EnforcedWindowSize({700, 900}, WindowPlacement::Normal, false), QSize(800, 900));
    EXPECT_EQ(EnforcedWindowSize({1200, 500}, WindowPlacement::Maximised, false), QSize(1200, 600));
    EXPECT_EQ(EnforcedWindowSize({700, 500}, WindowPlacement::Normal, true), QSize(700, 500));
    // Centred: always 762 x 700, after a resize and after a move.
    EXPECT_EQ(EnforcedWindowSize({1000, 800}, WindowPlacement::Centred, false), QSize(762, 700));
    EXPECT_EQ(EnforcedWindowSize({1000, 800}, WindowPlacement::Centred, true), QSize(762, 700));
}

TEST(MainWindowLayout, ControlsFollowTheWindow)
{
    const MainWindowGeometry resized = ComputeMainWindowGeometry({800, 600}, false);
    // The grid is the window less 20 across and 131 down. Both labels are centred on the grid's
    // width, not on the window's.
    EXPECT_EQ(resized.grid, QSize(780, 469));
    EXPECT_EQ(resized.tabsWidth, 784);
    EXPECT_EQ(resized.titleLabel, QPoint((780 - 656) / 2, 63));
    EXPECT_EQ(resized.creditLabel, QPoint((780 - 296) / 2, 469 - 64 - 60));

    EXPECT_EQ(ComputeMainWindowGeometry({762, 700}, false).grid, QSize(742, 569));
    // With the second argument set the grid loses 4 pixels of height and no width.
    EXPECT_EQ(ComputeMainWindowGeometry({762, 700}, true).grid, QSize(742, 565));
    // A canvas narrower than the title label puts the label's left edge before it.
    EXPECT_EQ(ComputeMainWindowGeometry({600, 600}, false).titleLabel.x(), (580 - 656) / 2);
}
