#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kelvor {

// Placement of the main window. While it is centred every resize or move brings the window
// back to its centred size.
enum class WindowPlacement { Normal, Centred, Minimised, Maximised };

namespace mainlayout {
inline constexpr QSize DesignedSize{915, 381};
inline constexpr QSize CentredSize{762, 700};
inline constexpr QSize MinimumSize{800, 600};
inline constexpr QPoint GridPosition{3, 5};
inline constexpr QPoint TabsPosition{4, 0};
inline constexpr QPoint TitleLabelPosition{57, 63};
inline constexpr QSize TitleLabelSize{656, 96};
inline constexpr QSize CreditLabelSize{296, 64};
constexpr int ToolbarHeight = 45;
constexpr int StatusBarHeight = 20;
constexpr int StatusParts = 6;
} // namespace mainlayout

// The window size after a resize or move: the centred size while centred; after a resize
// otherwise at least the minimum size.
QSize EnforcedWindowSize(QSize size, WindowPlacement placement, bool moved);

// Sizes and places of the window's controls for a window of the given size.
struct MainWindowGeometry {
    QSize grid;        // the master grid, and the canvas of the welcome page
    int tabsWidth = 0; // the tab control 选择夹1
    QPoint titleLabel; // top left of 透明标签1 on the canvas
    QPoint creditLabel;

    bool operator==(const MainWindowGeometry &) const = default;
};

// moved: after a move the grid is four pixels lower than after a resize.
MainWindowGeometry ComputeMainWindowGeometry(QSize window, bool moved);

// Widths of the six status-bar parts for a status bar `width` pixels wide; the last one
// fills the rest of the bar.
QList<int> StatusPartWidths(int width);
// Widths of the three parts the start-up lays out before the first resize.
QList<int> StartupStatusPartWidths(int width);

// The widths the status-bar parts are shown at: the planned widths (StatusPartWidths), each
// part widened to the width its text needs (`needed`, 0 for no text) where the bar allows.
// The room a part takes beyond its plan comes from what the other parts have beyond their own
// texts, the last part's first. When the bar cannot hold every text, the parts whose texts
// are shorter than an even share keep them whole and the longer ones share the rest. Parts
// planned at 0 stay hidden; the total stays the planned total.
QList<int> FitStatusParts(const QList<int> &planned, const QList<int> &needed);

// Where a window whose frame is `frame` opens: centred on `over` (on the available area when
// `over` is empty), then moved inside the available area of the screen; a frame larger than
// the area keeps its top-left corner in it.
QRect PlacedFrame(QRect frame, const QRect &over, const QRect &available);

// "宽屏" when height / width rounded to two decimals is 0.56, otherwise "方屏".
QString ClassifyScreen(int width, int height);

} // namespace kelvor
