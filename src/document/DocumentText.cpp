/*
 * Looks up and changes the plain text of a document by scanning it line by line. The free
 * functions work on a whole QString, while SectionedText cuts the text once into chunks, edits
 * single lines there and joins them in toText(). Both use the same header and key tests, so they
 * agree on what counts as a match. Lines are stored with their own line ends, so cutting and
 * joining without a write gives back the same text.
 */
#include "document/DocumentText.h"

#include "document/TextLines.h"

#include <QStringList>

namespace kelvor {
namespace doctext {
namespace {

using textlines::CrLf;
using textlines::Line;
using textlines::lineAt;
using textlines::withoutLineEnd;

QStringView view(const QString &text, const Line &line)
{
    return QStringView(text).mid(line.start, line.end - line.start);
}

// The size test comes first, so front() and back() are not asked of an empty line. An empty
// section name matches the line "[]".
bool isHeaderOf(QStringView line, QStringView section)
{
    return line.size() == section.size() + 2 && line.front() == QLatin1Char('[')
           && line.back() == QLatin1Char(']') && line.mid(1, section.size()) == section;
}

// The key must reach exactly to the first "=": for "ab=1" the key "a" fails because "b" follows
// it, and a key that itself holds "=" matches no line.
bool isKeyLineOf(QStringView content, QStringView key)
{
    return content.size() > key.size() && content.at(key.size()) == QLatin1Char('=')
           && content.startsWith(key) && !content.left(key.size()).contains(QLatin1Char('='));
}

struct SectionSpan {
    qsizetype headerStart;
    qsizetype bodyStart;
    qsizetype bodyEnd; // start of the next header line, or the end of the text
};

std::optional<SectionSpan> findSection(const QString &text, QStringView section)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        const Line line = lineAt(text, pos);
        if (isHeaderOf(view(text, line), section)) {
            // The body ends at the next line that begins with "[", even one without a closing "]".
            // SectionedText cuts at the same places.
            qsizetype bodyEnd = line.next;
            while (bodyEnd < text.size() && text.at(bodyEnd) != QLatin1Char('['))
                bodyEnd = lineAt(text, bodyEnd).next;
            return SectionSpan{line.start, line.next, bodyEnd};
        }
        pos = line.next;
    }
    return std::nullopt;
}

// The key line of the body, when there is one.
std::optional<Line> findKeyLine(const QString &text, const SectionSpan &span, QStringView key)
{
    qsizetype pos = span.bodyStart;
    while (pos < span.bodyEnd) {
        const Line line = lineAt(text, pos);
        const QStringView content = view(text, line);
        if (isKeyLineOf(content, key))
            return line;
        pos = line.next;
    }
    return std::nullopt;
}

} // namespace

bool isWritable(QStringView section, QStringView key, QStringView value)
{
    auto hasBreak = [](QStringView s) {
        return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
    };
    // A value may hold "=", because the first one in the line ends the key. A key that begins with
    // "[" would be cut as a header at the next read.
    return !hasBreak(section) && !hasBreak(key) && !hasBreak(value)
           && !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char('['))
           && !section.contains(QLatin1Char(']'));
}

std::optional<QString> findValue(const QString &text, QStringView section, QStringView key)
{
    const auto span = findSection(text, section);
    if (!span)
        return std::nullopt;
    const auto line = findKeyLine(text, *span, key);
    if (!line)
        return std::nullopt;
    return text.mid(line->start + key.size() + 1, line->end - line->start - key.size() - 1);
}

void applyReplace(QString &text, QStringView before, QStringView after)
{
    // QString::replace with an empty search text would insert the new text around every character.
    if (before.isEmpty())
        return;
    text.replace(before.toString(), after.toString(), Qt::CaseSensitive);
}

SectionedText::SectionedText(const QString &text)
{
    // Chunk 0 has no header and takes the lines ahead of the first "[", so last() has a chunk to
    // append to from the start.
    chunks_.append(Chunk{});
    qsizetype pos = 0;
    while (pos < text.size()) {
        const Line line = lineAt(text, pos);
        QString raw = text.mid(line.start, line.next - line.start);
        if (text.at(line.start) == QLatin1Char('['))
            chunks_.append(Chunk{std::move(raw), {}});
        else
            chunks_.last().lines.append(std::move(raw));
        pos = line.next;
    }
}

const SectionedText::Chunk *SectionedText::find(QStringView section) const
{
    // Starting at 1 keeps chunk 0 out of reach of reads and removals.
    for (qsizetype i = 1; i < chunks_.size(); ++i)
        if (isHeaderOf(withoutLineEnd(chunks_[i].header), section))
            return &chunks_[i];
    return nullptr;
}

SectionedText::Chunk *SectionedText::find(QStringView section)
{
    return const_cast<Chunk *>(std::as_const(*this).find(section));
}

std::optional<QString> SectionedText::findValue(QStringView section, QStringView key) const
{
    const Chunk *chunk = find(section);
    if (!chunk)
        return std::nullopt;
    for (const QString &line : chunk->lines) {
        const QStringView content = withoutLineEnd(line);
        if (isKeyLineOf(content, key))
            return content.mid(key.size() + 1).toString();
    }
    return std::nullopt;
}

QStringList SectionedText::keys(QStringView section) const
{
    QStringList found;
    const Chunk *chunk = find(section);
    if (!chunk)
        return found;
    for (const QString &line : chunk->lines) {
        const QStringView content = withoutLineEnd(line);
        const qsizetype equals = content.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = content.left(equals).toString();
        if (!found.contains(key))
            found << key;
    }
    return found;
}

void SectionedText::endLastLine()
{
    // The one chunk that can hold nothing is chunk 0, so an empty text is left unchanged.
    for (qsizetype i = chunks_.size() - 1; i >= 0; --i) {
        Chunk &chunk = chunks_[i];
        QString *last = !chunk.lines.isEmpty() ? &chunk.lines.last()
                        : !chunk.header.isEmpty() ? &chunk.header : nullptr;
        if (!last)
            continue;
        textlines::endLastLine(*last);
        return;
    }
}

bool SectionedText::write(QStringView section, QStringView key, QStringView value)
{
    if (!isWritable(section, key, value))
        return false;
    const QString keyLine = key.toString() + QLatin1Char('=') + value.toString();
    Chunk *chunk = find(section);
    if (!chunk) {
        if (section.isEmpty())
            return true;
        // Without a line end before it, the new header would run on from the last line and not be
        // found again.
        endLastLine();
        Chunk added{QLatin1Char('[') + section.toString() + QLatin1Char(']') + CrLf, {}};
        // With an empty key the missing section is added as a bare header line.
        if (!key.isEmpty())
            added.lines.append(keyLine + CrLf);
        chunks_.append(std::move(added));
        return true;
    }
    if (key.isEmpty()) {
        chunks_.removeAt(chunk - chunks_.data());
        return true;
    }
    for (QString &line : chunk->lines) {
        const QStringView content = withoutLineEnd(line);
        if (isKeyLineOf(content, key)) {
            // What follows the content is the old line end, so the line keeps it, or stays without
            // one at the end of the text.
            line = keyLine + line.mid(content.size());
            return true;
        }
    }
    // In a section without body lines the header is the last line, and it too needs its end before
    // a key line follows.
    textlines::endLastLine(chunk->lines.isEmpty() ? chunk->header : chunk->lines.last());
    chunk->lines.append(keyLine + CrLf);
    return true;
}

QString SectionedText::toText() const
{
    qsizetype size = 0;
    for (const Chunk &chunk : chunks_) {
        size += chunk.header.size();
        for (const QString &line : chunk.lines)
            size += line.size();
    }
    QString text;
    text.reserve(size);
    for (const Chunk &chunk : chunks_) {
        text += chunk.header;
        for (const QString &line : chunk.lines)
            text += line;
    }
    return text;
}

} // namespace doctext

// With "|" and ";", the text "a|b;c|d" splits into "a", "b;c" and "d", and the result is "b". A
// trailing empty piece is dropped, so a text that ends right after its one `first` has no field.
// Without `second` in the piece, the whole piece is returned.
QString TextBetween(const QString &text, const QString &first, const QString &second)
{
    if (first.isEmpty())
        return {};
    QStringList pieces = text.split(first, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (!pieces.isEmpty() && pieces.constLast().isEmpty())
        pieces.removeLast();
    if (pieces.size() < 2)
        return {};
    const QString &piece = pieces.at(1);
    if (second.isEmpty())
        return piece;
    const qsizetype at = piece.indexOf(second);
    return at < 0 ? piece : piece.left(at);
}

} // namespace kelvor
