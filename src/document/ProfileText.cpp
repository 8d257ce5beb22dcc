#include "document/ProfileText.h"

#include "document/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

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

namespace {

// A pipe, a device or a socket at the path, as the file opened there found it (a folder is
// not one: writing over it fails with the system's reason).
bool isNoFile(const RegularFile &file, const QString &path)
{
    return file.kind() == RegularFile::Kind::NotAFile && !QFileInfo(path).isDir();
}

} // namespace

// Decodes the file line by line, the line ends cut off as lineAt cuts them (GBK never uses
// the CR or LF byte inside a character), so that a damaged line spoils only itself.
FileText loadFile(const QString &path)
{
    FileText loaded;
    RegularFile file(path);
    loaded.noFile = isNoFile(file, path);
    const std::optional<QByteArray> read = file.readAll();
    loaded.exists = read.has_value();
    if (!loaded.exists)
        return loaded;
    const QByteArray &bytes = *read;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        qsizetype end = lf < 0 ? bytes.size() : lf;
        if (end > pos && bytes.at(end - 1) == '\r')
            --end;
        const QByteArray content = bytes.mid(pos, end - pos);
        QString decoded = fromGbk(content);
        if (toGbk(decoded) != content) {
            // A lead byte may swallow a CR after it, or leave one at the end of what it
            // decodes to; inside a damaged line a CR stands as a replacement character, so
            // that the line reads with the same bounds as its bytes. A lead byte cut off at
            // the end may decode to nothing: the line still must not encode as it reads.
            decoded.replace(QLatin1Char('\r'), QChar::ReplacementCharacter);
            if (gbkCanHold(decoded))
                decoded += QChar::ReplacementCharacter;
            loaded.undecodable.append({decoded, content});
        }
        loaded.text += decoded + QString::fromLatin1(bytes.mid(end, next - end));
        pos = next;
    }
    return loaded;
}

bool holdsNoFile(const QString &path)
{
    return isNoFile(RegularFile(path), path);
}

namespace {

// Encodes the text line by line; a line GBK cannot hold is written as the bytes it was read
// from. False when a line is neither (nothing the writes put in makes such a line).
std::optional<QByteArray> encodeFile(const FileText &file)
{
    QByteArray bytes;
    qsizetype rawAt = 0;
    const QString &text = file.text;
    for (qsizetype pos = 0; pos < text.size();) {
        const Line line = lineAt(text, pos);
        pos = line.next;
        const QStringView content = line.in(text);
        if (const auto encoded = toGbk(content)) {
            bytes += *encoded;
        } else {
            while (rawAt < file.undecodable.size() && file.undecodable[rawAt].decoded != content)
                ++rawAt;
            if (rawAt == file.undecodable.size())
                return std::nullopt;
            bytes += file.undecodable[rawAt++].bytes;
        }
        bytes += QStringView(text).mid(line.end, line.next - line.end).toLatin1();
    }
    return bytes;
}

} // namespace

bool saveFile(const QString &path, const FileText &file, QString *error)
{
    if (file.noFile || holdsNoFile(path))
        return true;
    const auto bytes = encodeFile(file);
    if (!bytes)
        return false;
    return ReplaceFileBytes(path, *bytes, error);
}


bool canWrite(const QString &section, const QString &key, const QString &value)
{
    for (const QString *s : {&section, &key, &value})
        if (s->contains(QLatin1Char('\r')) || s->contains(QLatin1Char('\n')))
            return false;
    // A key line that began with "[" could read as a section header.
    return !key.trimmed().isEmpty() && !key.contains(QLatin1Char('='))
           && !key.trimmed().startsWith(QLatin1Char('['))
           && !section.contains(QLatin1Char(']')) && !section.trimmed().isEmpty()
           && gbkCanHold(section + key + value);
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
        textlines::endLastLine(text);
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
        insert.prepend(text.at(at - 1) == QLatin1Char('\r') ? QStringLiteral("\n") : CrLf);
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
    return readText(loadFile(path).text, section, key);
}

bool write(const QString &path, const QString &section, const QString &key, const QString &value,
           QString *error)
{
    if (!canWrite(section, key, value))
        return false;
    FileText file = loadFile(path);
    writeText(file.text, section, key, value);
    return saveFile(path, file, error);
}

bool remove(const QString &path, const QString &section, const QString &key, QString *error)
{
    FileText file = loadFile(path);
    if (!file.exists || !removeText(file.text, section, key))
        return true;
    return saveFile(path, file, error);
}

} // namespace kelvor::profile
