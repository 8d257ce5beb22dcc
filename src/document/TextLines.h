#pragma once

#include <QString>
#include <QStringView>

namespace kelvor::textlines {

// One line of a text: lines end at LF (with CR before it when there is one); the last line
// may lack an end, and a CR that ends the whole text is the last line's end (a CR LF cut
// short), so that every reader of a line sees the same content.
struct Line {
    qsizetype start; // first character
    qsizetype end;   // one past the last character, line end excluded
    qsizetype next;  // start of the following line

    QStringView in(QStringView text) const { return text.mid(start, end - start); }
};

inline Line lineAt(QStringView text, qsizetype start)
{
    const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    if (lf < 0) {
        const qsizetype size = text.size();
        const bool cr = size > start && text.at(size - 1) == QLatin1Char('\r');
        return {start, cr ? size - 1 : size, size};
    }
    const qsizetype end = (lf > start && text.at(lf - 1) == QLatin1Char('\r')) ? lf - 1 : lf;
    return {start, end, lf + 1};
}

// The content of one line kept with its line end.
inline QStringView withoutLineEnd(QStringView line)
{
    return lineAt(line, 0).in(line);
}

inline const QString CrLf = QStringLiteral("\r\n");

// Completes the end of a text's last line so that the next line can follow: CR LF, or the
// LF that a lone CR at the end lacks. An empty text or one that ends in LF stays as it is.
inline void endLastLine(QString &text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n')))
        return;
    text += text.endsWith(QLatin1Char('\r')) ? QStringLiteral("\n") : CrLf;
}

} // namespace kelvor::textlines
