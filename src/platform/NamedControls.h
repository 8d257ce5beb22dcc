#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QToolButton>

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

// The tutorial button of the setup windows: 图形按钮1 with a play icon and TutorialTip.
inline const QString TutorialTip = QStringLiteral("打开视频教程");
inline QToolButton *TutorialButton(QWidget *parent)
{
    auto *button = Named(new QToolButton(parent), QStringLiteral("图形按钮1"));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_MediaPlay));
    button->setToolTip(TutorialTip);
    return button;
}

} // namespace kelvor::ui
