#include "shell/MainWindowLayout.h"

#include "shell/ShellTexts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvor {

QSize EnforcedWindowSize(QSize size, WindowPlacement placement, bool moved)
{
    if (placement == WindowPlacement::Centred)
        return mainlayout::CentredSize;
    if (moved)
        return size;
    return size.expandedTo(mainlayout::MinimumSize);
}

MainWindowGeometry ComputeMainWindowGeometry(QSize window, bool moved)
{
    MainWindowGeometry g;
    g.grid = QSize(window.width() - 20, window.height() - (moved ? 135 : 131));
    g.tabsWidth = g.grid.width() + 4;
    g.titleLabel = QPoint((g.grid.width() - mainlayout::TitleLabelSize.width()) / 2,
                          mainlayout::TitleLabelPosition.y());
    g.creditLabel = QPoint((g.grid.width() - mainlayout::CreditLabelSize.width()) / 2,
                           g.grid.height() - mainlayout::CreditLabelSize.height() - 60);
    return g;
}

QList<int> StatusPartWidths(int width)
{
    // S / 3.6, S / 4.8 and S / 6.4 in whole numbers, without rounding through floating point.
    // The last part takes what the others leave, so that it ends at the bar's right edge.
    QList<int> widths = {width / 10, width / 10, width * 10 / 36, width * 10 / 48, width * 10 / 64};
    widths << std::max(0, width - std::accumulate(widths.cbegin(), widths.cend(), 0));
    return widths;
}

QList<int> StartupStatusPartWidths(int width)
{
    return {width / 5, width / 4, width / 4};
}

QRect PlacedFrame(QRect frame, const QRect &over, const QRect &available)
{
    frame.moveCenter((over.isEmpty() ? available : over).center());
    if (available.isEmpty())
        return frame;
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

QString ClassifyScreen(int width, int height)
{
    if (width <= 0)
        return shelltext::Squarescreen;
    const double ratio = std::round(double(height) / double(width) * 100.0) / 100.0;
    const double wide = std::round(0.5625 * 100.0) / 100.0;
    return std::abs(ratio - wide) <= 0.0000001 ? shelltext::Widescreen : shelltext::Squarescreen;
}

} // namespace kelvor
