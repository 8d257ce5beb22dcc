#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace kelvor {

// Gives a top-level window, before it is first shown, its size (grown to what its layout
// needs) and puts its frame's top-left corner at the point. The layout is settled here: a
// window that its layout resized while being shown would keep the point for its client area
// instead, and its frame would cover what lies above it (the main window's menu bar).
void PlaceWindowFrame(QWidget &window, const QSize &size, const QPoint &frameTopLeft);

} // namespace kelvor
