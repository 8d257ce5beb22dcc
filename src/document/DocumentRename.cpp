/*
 * Renames a name inside the text of a document, line by line, leaving longer names that contain it
 * alone. Each line is split at its first "=": the key is matched by what stands around the name,
 * the value by separators. ApplyRenameQueue runs queued renames through a batch, which its caller
 * must commit.
 */
#include "document/DocumentRename.h"

#include "document/DocumentStore.h"

namespace kelvor {
namespace {

bool isEntryBoundary(QChar ch)
{
    static const QString boundaries = QStringLiteral(",|; \t、@");
    return boundaries.contains(ch);
}

QString renameInValue(QStringView value, const QString &before, const QString &after)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = value.indexOf(before, from);
        if (at < 0)
            break;
        const qsizetype end = at + before.size();
        // Both neighbours are looked up in the original value. Renaming 甲 to 丙 turns "甲,甲乙,甲" into
        // "丙,甲乙,丙".
        const bool whole = (at == 0 || isEntryBoundary(value.at(at - 1)))
                           && (end == value.size() || isEntryBoundary(value.at(end)));
        out += value.mid(from, at - from);
        out += whole ? after : before;
        from = end;
    }
    out += value.mid(from);
    return out;
}

bool isKeyPrefix(QStringView left)
{
    return left.isEmpty() || left.endsWith(QStringLiteral(")班")) || left.endsWith(QStringLiteral("年级"))
           || left == QStringLiteral("兼职");
}

bool isKeySuffix(QStringView right)
{
    return right.isEmpty() || right == QStringLiteral("节数") || right == QStringLiteral("教师");
}

QString renameInKey(QStringView key, const QString &before, const QString &after)
{
    // At most one place in a key changes, the first that fits. Moving on by one character also
    // tests overlapping matches. "兼职甲节数" becomes "兼职乙节数".
    for (qsizetype at = key.indexOf(before); at >= 0; at = key.indexOf(before, at + 1)) {
        if (isKeyPrefix(key.left(at)) && isKeySuffix(key.mid(at + before.size())))
            return key.left(at).toString() + after + key.mid(at + before.size()).toString();
    }
    return key.toString();
}

} // namespace

void RenameInDocumentText(QString &text, const QString &before, const QString &after)
{
    // The check for an empty name is essential: renameInValue would find it at the same position
    // for ever.
    if (before.isEmpty() || before == after || !text.contains(before))
        return;
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype next = text.indexOf(QLatin1Char('\n'), start);
        next = next < 0 ? text.size() : next + 1;
        qsizetype end = next;
        // The line ending is set aside and copied back unchanged, so "\r\n" and "\n" both survive.
        while (end > start && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
            --end;
        const QStringView line = QStringView(text).mid(start, end - start);
        const QStringView ending = QStringView(text).mid(end, next - end);
        if (line.startsWith(QLatin1Char('[')) || !line.contains(before)) {
            out += line;
        } else {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0) {
                out += renameInValue(line, before, after);
            } else {
                out += renameInKey(line.left(equals), before, after);
                out += QLatin1Char('=');
                out += renameInValue(line.mid(equals + 1), before, after);
            }
        }
        out += ending;
        start = next;
    }
    text = out;
}

void ApplyRenameQueue(DocumentBatch &batch, const QStringList &queue)
{
    for (const QString &entry : queue) {
        // A later entry sees the result of earlier ones: "甲@乙" followed by "乙@丙" turns 甲 into 丙.
        const QStringList names = entry.split(QLatin1Char('@'));
        if (names.size() != 2 || names[0].isEmpty() || names[1].isEmpty())
            continue;
        batch.edit([&](QString &text) { RenameInDocumentText(text, names[0], names[1]); });
    }
}

} // namespace kelvor
