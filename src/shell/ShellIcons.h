#pragma once

#include <QIcon>
#include <QString>

namespace kelvor {

// Images of the main window: the program's icon, the tray icon, the toolbar's images and
// the two images of the zoom item.
QIcon ProgramIcon();
QIcon TrayIcon();
// A tile with the first character of the caption, coloured by the toolbar group.
QIcon ToolbarIcon(int index, const QString &caption);
QIcon ZoomItemIcon(bool zoomed);

} // namespace kelvor
