#pragma once

#include "platform/PageDescription.h"

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace kelvor {

// The one painter of page descriptions, for every device (a printer, a PDF file, the
// preview). Fonts are measured in 0.1 mm, so that what the page asks for is what it gets.

// A font of the family at the size in points, sized in 0.1 mm.
QFont PageFont(const QString &family, int pointSize);

// The height of a line of text in the font, in 0.1 mm.
int PageTextHeight(const QString &family, int pointSize);

// The width of the text in its font, in 0.1 mm.
int PageTextWidth(const PageText &text);

// The content scale at which the page's title, texts and table, drawn from the top-left corner
// of the margins, fill the area inside the margins in width or in height, whichever comes
// first (the proportions stay). 1 for a page without content.
double FillingContentScale(const PageDescription &page);

// Paints the page on the device's current page, scaled uniformly to the device's paper.
// The device's own margins are ignored: the page places everything itself.
void RenderPage(const PageDescription &page, QPagedPaintDevice &device);

// Paints the page with a painter already open on the device.
void RenderPage(const PageDescription &page, QPagedPaintDevice &device, QPainter &painter);

// The largest size, in 0.1 mm of pixel height, at which every line of text fits into a
// box of width x height with the family's font, starting from (and never above) startSize.
// At least 1.
int FittingPixelSize(const QString &text, const QString &family, int startSize, int width,
                     int height);

} // namespace kelvor
