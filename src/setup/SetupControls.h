#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace kelvor::setupui {

// A control with its name, by which the program and its tests find it.
template <class T>
T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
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
    auto *l = named(new QLabel(text, parent), name);
    l->move(place);
    l->adjustSize();
    return l;
}

// A button at a place. Enter in a box or a list of the setup windows presses no button.
inline QPushButton *button(const QString &name, const QString &text, QWidget *parent, QRect place)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setGeometry(place);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace kelvor::setupui
