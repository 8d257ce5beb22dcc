#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvor {

// Moves a top-level window to where PlacedFrame puts it: over `over` (the screen when null
// or hidden), inside the available area of the screen.
void PlaceWindow(QWidget &window, const QWidget *over);

// Watches the application: a top-level window (not a dialog, menu or tip) that opens for
// the first time without a place of its own opens centred on the main window and inside
// the screen. Dialogs are placed by Qt the same way.
class WindowPlacer final : public QObject {
public:
    explicit WindowPlacer(QWidget &mainWindow, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> mainWindow_;
};

} // namespace kelvor
