#include "platform/WindowFrame.h"

#include <QLayout>
#include <QWidget>

namespace kelvor {

void PlaceWindowFrame(QWidget &window, const QSize &size, const QPoint &frameTopLeft)
{
    // The style sheet and fonts are applied on polishing; only then does the layout know
    // the room its controls need.
    window.ensurePolished();
    if (QLayout *layout = window.layout())
        layout->activate();
    window.resize(size.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize()));
    window.move(frameTopLeft);
}

} // namespace kelvor
