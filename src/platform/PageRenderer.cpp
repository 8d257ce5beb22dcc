/*
 * Draws a page description through a painter scaled so that, at content scale 1, one unit is 0.1
 * mm of the described paper. RenderPage sets up that transformation and then draws title, free
 * texts and table in this order, so table cells cover any text beneath them. Font pixel sizes use
 * the same unit, which is why text can be measured for fitting and scaling before a device is
 * involved. Drawing and measuring share the same font helpers, and their results agree only as
 * long as both do.
 */
#include "platform/PageRenderer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvor {
namespace {

// 0.1 mm per point.
constexpr double TenthsPerPoint = 254.0 / 72.0;
// The free edge kept inside a cell around its text.
constexpr int CellPadding = 2;

int pixelsOfPoints(int pointSize)
{
    // 10 points are 35.28 units and become 35. The lower bound of 1 matters because Qt rejects a
    // pixel size of zero or less.
    return std::max(1, int(std::lround(pointSize * TenthsPerPoint)));
}

QFont pixelFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

QString normalisedLines(const QString &text)
{
    // The pair "\r\n" has to go first: replacing single "\r" before it would turn one line break
    // into two.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QSizeF textExtent(const QString &lines, const QFont &font)
{
    // Without the single-line flag, size() breaks at newlines and returns the widest line's width
    // with the height of all lines together.
    const QFontMetricsF metrics(font);
    return metrics.size(0, lines);
}

// The rectangle of a cell, merged blocks included; empty for a cell a merge covers.
QRect cellRect(const PageTable &table, int row, int column, const QList<int> &xs,
               const QList<int> &ys)
{
    // The first merge in the list that contains the cell decides; later overlapping ones are not
    // looked at.
    for (const PageMerge &merge : table.merges) {
        const bool inside = row >= merge.row && row < merge.row + merge.rowSpan &&
                            column >= merge.column && column < merge.column + merge.columnSpan;
        if (!inside)
            continue;
        // The anchor draws the whole block, so the other cells in it return an empty rectangle and
        // paintTable skips them, text included.
        if (row != merge.row || column != merge.column)
            return {};
        // A span running past the table is cut at its edge. The edge lists hold one entry more
        // than there are columns or rows, so the count itself is a valid index.
        const int lastRow = std::min(table.rowCount(), merge.row + merge.rowSpan);
        const int lastColumn = std::min(table.columnCount(), merge.column + merge.columnSpan);
        // A QRect built from two points includes both corners; taking one off makes a column from
        // 0 to 100 exactly 100 wide.
        return QRect(QPoint(xs[column], ys[row]), QPoint(xs[lastColumn], ys[lastRow]))
            .adjusted(0, 0, -1, -1);
    }
    return QRect(QPoint(xs[column], ys[row]), QPoint(xs[column + 1], ys[row + 1]))
        .adjusted(0, 0, -1, -1);
}

void paintTable(const PageTable &table, QPainter &painter)
{
    // Running sums give the cell edges: left 20 with widths 100 and 50 gives 20, 120, 170.
    QList<int> xs{table.left};
    for (int width : table.columnWidths)
        xs << xs.last() + width;
    QList<int> ys{table.top};
    for (int height : table.rowHeights)
        ys << ys.last() + height;

    QPen rule(Qt::black);
    rule.setWidthF(1.5);
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QRect box = cellRect(table, r, c, xs, ys);
            if (box.isEmpty())
                continue;
            // The added unit makes a cell reach 0.1 mm into its neighbours to the right and below.
            const QRectF area(box.left(), box.top(), box.width() + 1, box.height() + 1);
            const PageCell &cell = table.cell(r, c);
            painter.fillRect(area, toQColor(cell.background));
            painter.setPen(rule);
            painter.drawRect(area);
            if (cell.text.isEmpty())
                continue;
            const QString family = cell.fontFamily.isEmpty() ? table.fontFamily : cell.fontFamily;
            const int points = cell.pointSize > 0 ? cell.pointSize : table.pointSize;
            const QRectF inner = area.adjusted(CellPadding, CellPadding, -CellPadding,
                                               -CellPadding);
            const QString lines = normalisedLines(cell.text);
            // Fitting starts at the requested size and only shrinks, so short texts keep their
            // size and long ones get smaller cell by cell.
            const int size = FittingPixelSize(lines, family, pixelsOfPoints(points),
                                              int(inner.width()), int(inner.height()));
            painter.setFont(pixelFont(family, size));
            painter.setPen(Qt::black);
            painter.drawText(inner, Qt::AlignCenter, lines);
        }
    }
}

} // namespace

QFont PageFont(const QString &family, int pointSize)
{
    return pixelFont(family, pixelsOfPoints(pointSize));
}

int PageTextHeight(const QString &family, int pointSize)
{
    return int(std::ceil(QFontMetricsF(PageFont(family, pointSize)).height()));
}

int FittingPixelSize(const QString &text, const QString &family, int startSize, int width,
                     int height)
{
    const QString lines = normalisedLines(text);
    int size = std::max(1, startSize);
    // No size fits a box without area, and the division further down is not reached with such a
    // box.
    if (width <= 0 || height <= 0)
        return 1;
    const QSizeF start = textExtent(lines, pixelFont(family, size));
    if (start.width() <= width && start.height() <= height)
        return size;
    // Text grows about linearly with the size: jump near the answer, then step down.
    const double scale = std::min(width / std::max(1.0, start.width()),
                                  height / std::max(1.0, start.height()));
    // Text 300 wide at size 40 in a box 200 wide jumps to 26. The loop then corrects an estimate
    // that is still too large, and stops at 1 even if the text does not fit there.
    size = std::clamp(int(size * scale), 1, size);
    while (size > 1) {
        const QSizeF extent = textExtent(lines, pixelFont(family, size));
        if (extent.width() <= width && extent.height() <= height)
            break;
        --size;
    }
    return size;
}

int PageTextWidth(const PageText &text)
{
    return int(std::ceil(QFontMetricsF(PageFont(text.fontFamily, text.pointSize)).horizontalAdvance(text.text)));
}

// Measures the extent of the content at scale 1, from the margins' corner to the farthest right
// and bottom edges; the page's current contentScale plays no part. An inner area of 1900 x 2770
// and content of 950 x 2000 give min(2.0, 1.385) = 1.385, so height is the limit.
double FillingContentScale(const PageDescription &page)
{
    const QSize paper = page.paperSize();
    const int innerWidth = paper.width() - page.marginLeft - page.marginRight;
    const int innerHeight = paper.height() - page.marginTop - page.marginBottom;
    int width = page.table.left + page.table.width();
    int height = page.table.top + page.table.height();
    if (!page.title.text.isEmpty()) {
        const QFontMetricsF metrics(PageFont(page.title.fontFamily, page.title.pointSize));
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(page.title.text))));
        height = std::max(height, PageTextHeight(page.title.fontFamily, page.title.pointSize));
    }
    for (const PageText &text : page.texts) {
        width = std::max(width, text.x + PageTextWidth(text));
        height = std::max(height, text.y + PageTextHeight(text.fontFamily, text.pointSize));
    }
    // Also catches margins that use up the whole paper, which would otherwise give a zero or
    // negative scale.
    if (width <= 0 || height <= 0 || innerWidth <= 0 || innerHeight <= 0)
        return 1.0;
    return std::min(double(innerWidth) / width, double(innerHeight) / height);
}

void RenderPage(const PageDescription &page, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    RenderPage(page, device, painter);
}

void RenderPage(const PageDescription &page, QPagedPaintDevice &device, QPainter &painter)
{
    // The painter's origin is the corner of the device's paint rectangle; the page is drawn
    // on the whole paper.
    const QPageLayout layout = device.pageLayout();
    const int dpi = device.logicalDpiX();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    const QSize paper = page.paperSize();
    // Device pixels per 0.1 mm: A4 at 600 dpi is about 4960 pixels over 2100 units, roughly 2.36.
    // The smaller ratio keeps the whole page on a paper of other proportions.
    const double scale = std::min(double(full.width()) / paper.width(),
                                  double(full.height()) / paper.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The order of these steps matters: the shift to the paper's corner is in device pixels and
    // precedes scaling, while the margins are in page units and precede the content scale, so they
    // do not grow with the content.
    painter.translate(-paint.left(), -paint.top());
    painter.scale(scale, scale);
    painter.translate(page.marginLeft, page.marginTop);
    const double content = page.contentScale > 0 ? page.contentScale : 1.0;
    painter.scale(content, content);

    // Dividing by the content scale undoes it for the centring width: 1900 units at scale 2 become
    // 950, which again span the margins on paper.
    const int innerWidth = int((paper.width() - page.marginLeft - page.marginRight) / content);
    if (!page.title.text.isEmpty()) {
        painter.setFont(PageFont(page.title.fontFamily, page.title.pointSize));
        painter.setPen(Qt::black);
        const int height = PageTextHeight(page.title.fontFamily, page.title.pointSize);
        painter.drawText(QRectF(0, 0, innerWidth, height), Qt::AlignHCenter | Qt::AlignTop,
                         page.title.text);
    }
    for (const PageText &text : page.texts) {
        painter.setFont(PageFont(text.fontFamily, text.pointSize));
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(painter.font());
        // drawText at a point takes the baseline, so the ascent is added to make y the top of the
        // text.
        painter.drawText(QPointF(text.x, text.y + metrics.ascent()), text.text);
    }
    paintTable(page.table, painter);
    painter.restore();
}

} // namespace kelvor
