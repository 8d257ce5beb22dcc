#pragma once

#include <QString>

namespace kelvor {

// A stored number such as 色调值 or a port: the whole number the text holds (blanks around
// it allowed), 0 when it holds none.
inline int WholeNumberOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace kelvor
