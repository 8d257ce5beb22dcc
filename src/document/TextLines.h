#pragma once

#include <QString>
#include <QStringView>

namespace kelvor::textlines {

// One line of a text: lines end at LF (with CR before it when there is one); the last line
// may lack an end.
struct Line {
    qsizetype start; // first character
    qsizetype end;   // one past the last character, line end excluded
    qsizetype next;  // start of the following line

    QStringView in(const QString &text) const { return QStringView(text).mid(start, end - start); }
};

inline Line lineAt(const QString &text, qsizetype start)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    if (lf < 0)
        return {start, text.size(), text.size()};
    const qsizetype end = (lf > start && text.at(lf - 1) == QLatin1Char('\r')) ? lf - 1 : lf;
    return {start, end, lf + 1};
}

inline const QString CrLf = QStringLiteral("\r\n");

} // namespace kelvor::textlines
