#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kelvor {

// A plain INI file in GBK with the semantics of private-profile files: section and key
// names are matched without regard to surrounding blanks or ASCII case; a read of a missing
// file, section or key gives the caller's default; a write creates what is missing and
// replaces the value in place; a removal deletes one key line. Lines that the operations do
// not touch stay exactly as they are, byte for byte; so do lines whose bytes GBK cannot
// decode (they read with replacement characters, and a write keeps the file writable).
// Nothing is cached: every call reads the file.
namespace profile {

std::optional<QString> read(const QString &path, const QString &section, const QString &key);

// False when nothing was written: the arguments would break a line (CR, LF, "=" in the
// key or a key that begins with "[", "]" in the section), GBK cannot hold them,
// or the file could not be written (the system's reason then goes to error, when one is given).
[[nodiscard]] bool write(const QString &path, const QString &section, const QString &key,
                         const QString &value, QString *error = nullptr);

// One write of several (WriteSettings, SettingsBatch).
struct Write {
    QString section, key, value;
};

// Removes the key's line; false only when the file could not be written (the system's
// reason then goes to error, when one is given).
[[nodiscard]] bool remove(const QString &path, const QString &section, const QString &key,
                          QString *error = nullptr);

// Whether a write of these names and value could be written (see write).
bool canWrite(const QString &section, const QString &key, const QString &value);

// A line of the file that GBK cannot decode: the bytes of its content, kept to be written
// back as they are, and the decoded content (with replacement characters) that stands for
// it in memory. Line ends are ASCII and live in the text itself.
struct RawLine {
    QString decoded;
    QByteArray bytes;
};

// The file's decoded content with its undecodable lines; `exists` is false when the file
// could not be read (the text is then empty). Only a regular file is read: something else
// at the path reads as empty, without waiting; a pipe, a device or a socket is noFile.
struct FileText {
    QString text;
    QList<RawLine> undecodable; // in file order
    bool exists = false;
    bool noFile = false;
};
FileText loadFile(const QString &path);
// True when a pipe, a device or a socket stands at the path: no file to read or write. (A
// folder is none either, but a write says so itself: it cannot replace a folder.)
bool holdsNoFile(const QString &path);
// Writes the text back, undecodable lines as their bytes, replacing the file atomically;
// false when it could not (the system's reason then goes to error, when one is given).
// What holdsNoFile finds at the path is never written over: nothing is written, and that
// counts as done (the caller has said once that such a file is not kept).
[[nodiscard]] bool saveFile(const QString &path, const FileText &file, QString *error = nullptr);

// The same operations on a text in memory (the file's decoded content).
std::optional<QString> readText(const QString &text, const QString &section, const QString &key);
void writeText(QString &text, const QString &section, const QString &key, const QString &value);
bool removeText(QString &text, const QString &section, const QString &key);

} // namespace profile
} // namespace kelvor
