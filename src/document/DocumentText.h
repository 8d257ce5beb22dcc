#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Operations on the plain text of a timetable document: header lines "[name]" and key
// lines "key=value", each ended by CR LF. Sections and keys are matched whole and exactly;
// the first header of a name and the first line of a key count.
namespace doctext {

// The value of a key, or nothing when the section or the key line is missing.
// An existing key line with an empty value gives an empty (not null) value.
std::optional<QString> findValue(const QString &text, QStringView section, QStringView key);

// Replaces every occurrence of a text, scanning from the start, without overlaps.
void applyReplace(QString &text, QStringView before, QStringView after);

// A document text cut into sections at every line that begins with "[", so that a write
// touches only its own section. A write replaces the key's line in place, adds a new key as
// the last line of its section, appends a missing section at the end of the text, or (with
// an empty key) removes the whole section; with an empty section name on a missing section
// nothing changes. Returns false, changing nothing, for arguments that would break the line
// structure (see isWritable). Every line not written keeps its exact text and line end.
class SectionedText {
public:
    explicit SectionedText(const QString &text);

    std::optional<QString> findValue(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const { return find(section) != nullptr; }
    // The keys of a section's key lines (the text before the first "="), each once, in order.
    QStringList keys(QStringView section) const;
    bool write(QStringView section, QStringView key, QStringView value);
    QString toText() const;

private:
    struct Chunk {
        QString header;     // the line that opened the chunk, with its line end; empty for the lines ahead of the first "["
        QStringList lines;  // body lines, each with its own line end
    };
    Chunk *find(QStringView section);
    const Chunk *find(QStringView section) const;
    // Gives the last line of the text its CR LF when it has no line end.
    void endLastLine();

    QList<Chunk> chunks_;
};

// True when a write of these arguments keeps every line intact: no CR or LF anywhere,
// no "=" in the key, no key that begins with "[", and no "]" in the section name.
bool isWritable(QStringView section, QStringView key, QStringView value);

} // namespace doctext

// The field after the first occurrence of `first`, up to the next `first` or the first
// `second` inside it; empty when there is no such field.
QString TextBetween(const QString &text, const QString &first, const QString &second);

} // namespace kelvor
