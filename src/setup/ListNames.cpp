/*
 * Checks names meant for stored lists, words the refusals and splits pasted text into lines.
 * CheckListName decides, and ListNameRefusal turns its answer into a message. The check and the
 * message text read the same list of marks, so a mark added there reaches both.
 */
#include "setup/ListNames.h"

#include "platform/Gbk.h"

namespace kelvor {
namespace {

// In the order the messages name them.
const QStringList &forbiddenMarks()
{
    static const QStringList marks = {
        QStringLiteral("|"), QStringLiteral(","), QStringLiteral(";"), QStringLiteral("@"),
        QStringLiteral("、"), QStringLiteral("="), QStringLiteral("["), QStringLiteral("]"),
    };
    return marks;
}

} // namespace

ListNameProblem CheckListName(const QString &name)
{
    // A name of blanks alone counts as empty. The first problem found is the one reported.
    if (name.trimmed().isEmpty())
        return ListNameProblem::Empty;
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
        return ListNameProblem::ForbiddenMark;
    for (const QString &mark : forbiddenMarks())
        if (name.contains(mark))
            return ListNameProblem::ForbiddenMark;
    if (!gbkCanHold(name))
        return ListNameProblem::NotStorable;
    return ListNameProblem::None;
}

QString ForbiddenMarksText()
{
    QString text;
    for (const QString &mark : forbiddenMarks())
        text += QLatin1Char('"') + mark + QLatin1Char('"');
    return text + QStringLiteral("及换行");
}

QString NameMarksMessage(const QString &nameKind)
{
    return nameKind + QStringLiteral("不能含有这些标点符号:") + ForbiddenMarksText();
}

QString ListNameRefusal(const QString &name, const QString &nameKind, const QString &notStorableMessage)
{
    switch (CheckListName(name)) {
    case ListNameProblem::ForbiddenMark:
        return NameMarksMessage(nameKind);
    case ListNameProblem::NotStorable:
        return notStorableMessage;
    // An empty name gives no message, just like a good one, so a caller that must refuse it has to
    // test for that itself.
    case ListNameProblem::Empty:
    case ListNameProblem::None:
        break;
    }
    return {};
}

QStringList SplitPastedLines(const QString &text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // Only one empty line at the end is dropped: "a\r\nb\n" gives a and b, while "a\n\n" gives a
    // and an empty line. Empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace kelvor
