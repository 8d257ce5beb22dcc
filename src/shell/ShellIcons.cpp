/*
 * Provides the shell's icons, two loaded from resources and the rest painted at run time.
 * ToolbarIcon picks a group colour by entry index and has Tile paint the caption's first character
 * in several sizes. Painting on a QPixmap needs a running GUI application.
 */
#include "shell/ShellIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvor {
namespace {

QColor GroupColour(int index)
{
    // The limits follow the indexes of ToolbarEntries(), separators included: 9 is 条件, 14 is 检查,
    // and 21 is 考勤.
    if (index <= 3)
        return QColor(40, 110, 200); // files
    if (index <= 9)
        return QColor(46, 150, 80); // setup
    if (index <= 14)
        return QColor(220, 120, 30); // scheduling
    if (index <= 21)
        return QColor(120, 80, 190); // timetables and attendance
    return QColor(70, 90, 110); // display and help
}

QPixmap Tile(const QColor &colour, const QString &glyph, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before the rounded corners leave parts
    // unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(125));
    gradient.setColorAt(1, colour);
    p.fillPath(path, gradient);
    QFont font;
    // Whole-number division gives glyphs of 13, 17 and 26 pixels for tiles of 24, 32 and 48.
    font.setPixelSize(size * 11 / 20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/kelvor/shell/program.png"));
}

QIcon TrayIcon()
{
    return QIcon(QStringLiteral(":/kelvor/shell/tray.png"));
}

QIcon ToolbarIcon(int index, const QString &caption)
{
    QIcon icon;
    // Each size is drawn afresh, so the glyph stays sharper than in one scaled picture.
    for (int size : {24, 32, 48})
        icon.addPixmap(Tile(GroupColour(index), caption.left(1), size));
    return icon;
}

QIcon ZoomItemIcon(bool zoomed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 90, 160), 2));
    p.drawEllipse(QRectF(2, 2, 9, 9));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    // Both signs share this bar; the upright stroke below turns the minus into a plus.
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (zoomed) // a minus shrinks the grid into view, a plus brings the large cells back
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
    return QIcon(pixmap);
}

} // namespace kelvor
