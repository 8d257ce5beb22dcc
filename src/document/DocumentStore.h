#pragma once

#include "document/DocumentText.h"
#include "platform/AtomicFile.h"

#include <QString>
#include <functional>

namespace kelvor {

// The enciphered timetable document on disk. Every call reads the file afresh; nothing is
// kept between calls. Writes replace the whole file atomically.

// The value of [section] key, or `fallback` when the file, the section or the key is
// missing or the value is empty. A file that does not decipher reads as no sections.
QString ReadDocumentValue(const QString &path, const QString &password, const QString &section,
                          const QString &key, const QString &fallback = {});

// Adds or replaces the key; an empty key removes the whole section. Returns 1 when the file
// was rewritten, 0 when it was not: the file is missing or not a document, the arguments
// would break a line (CR, LF, "=" in a key, "]" in a section), GBK cannot hold the text, or
// the file could not be written.
[[nodiscard]] int WriteDocumentValue(const QString &path, const QString &password, const QString &section,
                       const QString &key, const QString &value);

// Replaces every occurrence of a text in the whole document, header lines and keys too.
// Returns false when nothing was written.
[[nodiscard]] bool ReplaceInDocument(const QString &path, const QString &password, const QString &before,
                       const QString &after);

// Why a file is not read as a document, where the system gives no reason of its own.
inline const QString NotADocumentReason = QStringLiteral("不是本程序的课表文件");

// True when the file exists and deciphers with the password (a zero-byte file counts: it
// is a document without sections).
bool IsReadableDocument(const QString &path, const QString &password);

// Reads and deciphers a document into its text. Missing file, zero bytes: empty text.
// A file that does not decipher, or is no regular file of a document's size, gives an empty
// text and ok == false.
QString ReadDocumentText(const QString &path, const QString &password, bool *ok = nullptr);

// Enciphers a text into the file, replacing it atomically. False when GBK cannot hold the
// text or the write failed (the system's reason then goes to error, when one is given).
[[nodiscard]] bool WriteDocumentText(const QString &path, const QString &password, const QString &text,
                       QString *error = nullptr);

// The password the program's documents are enciphered with (a build setting).
QString ProgramDocumentPassword();

// A document read once, for commands that read many values in a row (loading). Reads
// answer as ReadDocumentValue would have answered at the time of the snapshot.
class DocumentSnapshot {
public:
    DocumentSnapshot(const QString &path, const QString &password);

    // True when the file existed and deciphered (a zero-byte file counts).
    bool isDocument() const { return document_; }
    // True when the file is larger than any document (MaxDocumentBytes): it was not read.
    bool isTooLarge() const { return tooLarge_; }
    QString read(const QString &section, const QString &key, const QString &fallback = {}) const;
    // True when the text has a header line of the section.
    bool hasSection(const QString &section) const { return text_.hasSection(section); }
    // The keys of the section's key lines, each once, in order.
    QStringList keys(const QString &section) const { return text_.keys(section); }

protected:
    doctext::SectionedText text_{QString()};
    bool document_ = false;
    bool tooLarge_ = false;
};

// Many writes with one read and one write: the resulting file is the very text that the
// same sequence of single calls would produce.
class DocumentBatch : public DocumentSnapshot {
public:
    // Reads the document once. A missing or foreign file makes the batch unusable:
    // every write is refused and commit() returns false.
    DocumentBatch(QString path, QString password);

    bool isOpen() const { return document_; }

    // read() gives the value as the batch's text holds it now.

    // As WriteDocumentValue; false when the write was refused. A refused write leaves the
    // text as it was and makes commit() fail, so that nothing is half-written; so does text
    // that GBK cannot hold, found when the batch is committed.
    bool write(const QString &section, const QString &key, const QString &value);
    // Removes a whole section (a write with an empty key).
    bool removeSection(const QString &section) { return write(section, QString(), QString()); }
    void replace(const QString &before, const QString &after);
    // Changes the whole text at once (renames).
    void edit(const std::function<void(QString &)> &change);

    // Writes the file once. False when a write was refused or the file could not be written.
    [[nodiscard]] bool commit();
    // Why the last commit() failed: the system's reason for a file that could not be written,
    // else a short reason of the store's own.
    QString errorString() const { return error_; }

    QString text() const { return text_.toText(); }

private:
    QString path_;
    QString password_;
    QString error_;
    bool refused_ = false;
};

} // namespace kelvor
