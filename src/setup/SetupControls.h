#pragma once

#include "platform/NamedControls.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace kelvor::setupui {

// A control with its name (the setup windows' short spelling of ui::Named).
template <class T>
T *named(T *widget, const QString &name)
{
    return ui::Named(widget, name);
}

// Gives a window of fixed size the height its controls need, with a margin under the lowest.
// The sizes the windows were drawn at count the caption and the borders as well, which the
// window manager adds here: kept whole they leave an empty band at the bottom.
inline void FitHeightToControls(QWidget &window, int margin = 12)
{
    window.setFixedHeight(window.childrenRect().bottom() + 1 + margin);
}

// A label at a place, as wide as its text.
inline QLabel *label(const QString &name, const QString &text, QWidget *parent, QPoint place)
{
    auto *l = ui::NamedLabel(parent, name, text);
    l->move(place);
    l->adjustSize();
    return l;
}

// A button at a place; like every named button, never the default one.
inline QPushButton *button(const QString &name, const QString &text, QWidget *parent, QRect place)
{
    auto *b = ui::NamedButton(parent, name, text);
    b->setGeometry(place);
    return b;
}

} // namespace kelvor::setupui
