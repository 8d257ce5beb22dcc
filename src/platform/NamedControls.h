#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace kelvor::ui {

// A control with its name, by which the program and its tests find it.
template <class T>
T *Named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

inline QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &caption = {})
{
    return Named(new QLabel(caption, parent), name);
}

// Enter in a box or a list presses no button: a named button is never the dialog's default.
inline QPushButton *NamedButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A fixed list to choose from; nothing can be typed into it.
inline QComboBox *NamedChooser(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(false);
    box->addItems(items);
    return box;
}

} // namespace kelvor::ui
