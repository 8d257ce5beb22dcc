/*
 * Places top-level windows relative to the main window. The event filter picks the windows to
 * place as they are shown, marks each with a property so that it is handled once, and hands it to
 * PlaceWindow. That function gathers the frame, the reference frame and the available screen area,
 * and leaves the arithmetic to PlacedFrame.
 */
#include "shell/WindowPlacer.h"

#include "shell/MainWindowLayout.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kelvor {

void PlaceWindow(QWidget &window, const QWidget *over)
{
    const bool overShown = over && over->isVisible();
    const QScreen *screen = overShown ? over->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Before its first show a window has no frame yet: it will get one like the main window's.
    QRect frame = window.frameGeometry();
    if (!window.isVisible() && overShown) {
        const QRect outer = over->frameGeometry();
        const QRect inner = over->geometry();
        // Adds the other window's borders: if its frame starts 8 left of and 31 above its
        // contents, this rectangle grows by the same amounts.
        frame = window.geometry().adjusted(outer.left() - inner.left(), outer.top() - inner.top(),
                                           outer.right() - inner.right(),
                                           outer.bottom() - inner.bottom());
    }
    const QRect placed = PlacedFrame(frame, overShown ? over->frameGeometry() : QRect(), available);
    window.move(placed.topLeft());
}

WindowPlacer::WindowPlacer(QWidget &mainWindow, QObject *parent)
    : QObject(parent), mainWindow_(&mainWindow)
{
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        // WA_Moved is set once a window has been given a position, so such a window keeps it. Tool
        // windows, menus and tips have another window type.
        if (window->isWindow() && window != mainWindow_ && !qobject_cast<QDialog *>(window)
            && (type == Qt::Window) && !window->testAttribute(Qt::WA_Moved)
            && !window->property("kelvorPlaced").toBool()) {
            window->setProperty("kelvorPlaced", true);
            PlaceWindow(*window, mainWindow_);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvor
