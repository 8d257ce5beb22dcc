#include "document/ProfileText.h"

#include "document/TextLines.h"
#include "platform/Gbk.h"

#include <QFile>
#include <QSaveFile>

namespace kelvor::profile {
namespace {

using textlines::CrLf;
using textlines::Line;
using textlines::lineAt;

bool sameName(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or nothing for other lines.
std::optional<QStringView> headerName(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

struct Section {
    qsizetype bodyStart;
    qsizetype bodyEnd;      // start of the next header, or the end of the text
    qsizetype lastKeyLineNext; // just past the last non-blank line of the body
};

std::optional<Section> findSection(const QString &text, const QString &section)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        const Line line = lineAt(text, pos);
        const auto name = headerName(QStringView(text).mid(line.start, line.end - line.start));
        pos = line.next;
        if (!name || !sameName(*name, section))
            continue;
        Section found{line.next, text.size(), line.next};
        qsizetype p = line.next;
        while (p < text.size()) {
            const Line body = lineAt(text, p);
            const QStringView content = QStringView(text).mid(body.start, body.end - body.start);
            if (headerName(content)) {
                found.bodyEnd = body.start;
                break;
            }
            if (!content.trimmed().isEmpty())
                found.lastKeyLineNext = body.next;
            p = body.next;
        }
        return found;
    }
    return std::nullopt;
}

std::optional<Line> findKey(const QString &text, const Section &section, const QString &key)
{
    qsizetype pos = section.bodyStart;
    while (pos < section.bodyEnd) {
        const Line line = lineAt(text, pos);
        const QStringView content = QStringView(text).mid(line.start, line.end - line.start);
        const qsizetype eq = content.indexOf(QLatin1Char('='));
        if (eq >= 0 && sameName(content.left(eq), key))
            return line;
        pos = line.next;
    }
    return std::nullopt;
}

} // namespace

bool canWrite(const QString &section, const QString &key, const QString &value)
{
    for (const QString *s : {&section, &key, &value})
        if (s->contains(QLatin1Char('\r')) || s->contains(QLatin1Char('\n')))
            return false;
    return !key.trimmed().isEmpty() && !key.contains(QLatin1Char('='))
           && !section.contains(QLatin1Char(']')) && !section.trimmed().isEmpty()
           && gbkCanHold(section + key + value);
}

QString loadFile(const QString &path, bool *exists)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? fromGbk(file.readAll()) : QString();
}

bool saveFile(const QString &path, const QString &text)
{
    const auto bytes = toGbk(text);
    if (!bytes)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        return false;
    return file.commit();
}

std::optional<QString> readText(const QString &text, const QString &section, const QString &key)
{
    const auto found = findSection(text, section);
    if (!found)
        return std::nullopt;
    const auto line = findKey(text, *found, key);
    if (!line)
        return std::nullopt;
    const QStringView content = QStringView(text).mid(line->start, line->end - line->start);
    return content.mid(content.indexOf(QLatin1Char('=')) + 1).trimmed().toString();
}

void writeText(QString &text, const QString &section, const QString &key, const QString &value)
{
    const QString keyLine = key.trimmed() + QLatin1Char('=') + value;
    const auto found = findSection(text, section);
    if (!found) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += CrLf;
        text += QLatin1Char('[') + section.trimmed() + QLatin1Char(']') + CrLf + keyLine + CrLf;
        return;
    }
    if (const auto line = findKey(text, *found, key)) {
        text.replace(line->start, line->end - line->start, keyLine);
        return;
    }
    QString insert = keyLine + CrLf;
    const qsizetype at = found->lastKeyLineNext;
    if (at > 0 && text.at(at - 1) != QLatin1Char('\n'))
        insert.prepend(CrLf);
    text.insert(at, insert);
}

bool removeText(QString &text, const QString &section, const QString &key)
{
    const auto found = findSection(text, section);
    if (!found)
        return false;
    const auto line = findKey(text, *found, key);
    if (!line)
        return false;
    text.remove(line->start, line->next - line->start);
    return true;
}

std::optional<QString> read(const QString &path, const QString &section, const QString &key)
{
    return readText(loadFile(path), section, key);
}

bool write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    if (!canWrite(section, key, value))
        return false;
    QString text = loadFile(path);
    writeText(text, section, key, value);
    return saveFile(path, text);
}

bool remove(const QString &path, const QString &section, const QString &key)
{
    bool exists = false;
    QString text = loadFile(path, &exists);
    if (!exists || !removeText(text, section, key))
        return true;
    return saveFile(path, text);
}

} // namespace kelvor::profile
