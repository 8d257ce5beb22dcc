/*
 * Works out sizes and positions for the main window as pure calculations: nothing here touches a
 * widget or keeps state. A window size goes through EnforcedWindowSize and then
 * ComputeMainWindowGeometry, which places the grid, tabs and welcome labels. StatusPartWidths
 * plans the status bar, and FitStatusParts adapts that plan to the texts without changing its
 * total.
 */
#include "shell/MainWindowLayout.h"

#include "shell/ShellTexts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvor {

QSize EnforcedWindowSize(QSize size, WindowPlacement placement, bool moved)
{
    // The centred size is tested first, so it wins whether the window was moved or resized.
    if (placement == WindowPlacement::Centred)
        return mainlayout::CentredSize;
    if (moved)
        return size;
    return size.expandedTo(mainlayout::MinimumSize);
}

MainWindowGeometry ComputeMainWindowGeometry(QSize window, bool moved)
{
    MainWindowGeometry g;
    // A 915 x 381 window gives a grid of 895 x 250 after a resize and 895 x 246 after a move.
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
    // For 915 pixels the first five parts are 91, 91, 254, 190 and 142, together 768, so the last
    // gets 147.
    widths << std::max(0, width - std::accumulate(widths.cbegin(), widths.cend(), 0));
    return widths;
}

QList<int> StartupStatusPartWidths(int width)
{
    return {width / 5, width / 4, width / 4};
}

QList<int> FitStatusParts(const QList<int> &planned, const QList<int> &needed)
{
    const int total = std::accumulate(planned.cbegin(), planned.cend(), 0);
    QList<int> need(planned.size(), 0);
    QList<int> shown(planned.size(), 0);
    QList<int> open; // the parts laid out, in order
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (planned[i] <= 0)
            continue;
        // value() yields 0 past the end, so `needed` may be shorter than `planned`.
        need[i] = std::max(0, needed.value(i));
        open << int(i);
    }
    if (open.isEmpty())
        return shown;
    const int wanted = std::accumulate(open.cbegin(), open.cend(), 0, [&](int sum, int i) { return sum + need[i]; });
    if (wanted <= total) {
        int over = 0;
        for (int i : open) {
            shown[i] = std::max(planned[i], need[i]);
            over += shown[i] - planned[i];
        }
        // Widening has overshot the total by `over`; it is taken back from the right, no part
        // going below its text. Plan 10, 20, 30 with needs 15, 5, 10 becomes 15, 20, 25.
        for (auto i = open.crbegin(); i != open.crend() && over > 0; ++i) {
            const int take = std::min(over, shown[*i] - need[*i]);
            shown[*i] -= take;
            over -= take;
        }
        return shown;
    }
    // Too narrow for every text: a level that the longer texts are cut to, the shorter ones
    // whole; what the level leaves over goes to the last part.
    QList<int> byNeed;
    for (int i : open)
        byNeed << need[i];
    std::sort(byNeed.begin(), byNeed.end());
    int room = total;
    int level = 0;
    // Total 61 with needs 10, 40, 50: the even share is 20, so 10 fits whole; the remaining 51
    // gives two parts 25 each, and the odd pixel goes to the last part.
    for (qsizetype k = 0; k < byNeed.size(); ++k) {
        const int parts = int(byNeed.size() - k);
        level = room / parts;
        if (byNeed[k] > level)
            break;
        room -= byNeed[k];
        level = byNeed[k];
    }
    int used = 0;
    for (int i : open) {
        shown[i] = std::min(need[i], level);
        used += shown[i];
    }
    shown[open.last()] += total - used;
    return shown;
}

QRect PlacedFrame(QRect frame, const QRect &over, const QRect &available)
{
    frame.moveCenter((over.isEmpty() ? available : over).center());
    if (available.isEmpty())
        return frame;
    // Right and bottom are limited before left and top, so for an oversized frame the top-left
    // corner wins.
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
    // 1366 x 768 gives 0.5622, rounded to 0.56 and so wide; 1280 x 800 gives 0.63.
    const double ratio = std::round(double(height) / double(width) * 100.0) / 100.0;
    const double wide = std::round(0.5625 * 100.0) / 100.0;
    return std::abs(ratio - wide) <= 0.0000001 ? shelltext::Widescreen : shelltext::Squarescreen;
}

} // namespace kelvor
