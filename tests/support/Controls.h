#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace kelvor::test {

// A control of a window (or an action of a menu) by its object name; a missing one fails the
// test with its name.
template <class T>
T *control(const QObject &window, const QString &name)
{
    auto *found = window.findChild<T *>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return found;
}

template <class T>
T *FindControl(const QObject &window, const char *name)
{
    return control<T>(window, QString::fromUtf8(name));
}

// The shown top-level window of class T, or nullptr: how a test finds a window the program
// keeps to itself.
template <class T>
T *ShownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// The empty room under a window's lowest control (its own child windows left out).
inline int RoomUnderControls(const QWidget &window)
{
    int lowest = 0;
    for (const QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            lowest = std::max(lowest, child->geometry().bottom() + 1);
    return window.height() - lowest;
}

} // namespace kelvor::test
