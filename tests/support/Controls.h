#pragma once

#include <QObject>
#include <QString>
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

} // namespace kelvor::test
