#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace kelvor::test {

// A control of a window by its object name; throws (failing the test) when there is none.
template <typename T>
T *FindControl(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromUtf8(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

} // namespace kelvor::test
