#pragma once

#include <QString>
#include <optional>

namespace kelvor {

// A plain INI file in GBK with the semantics of private-profile files: section and key
// names are matched without regard to surrounding blanks or ASCII case; a read of a missing
// file, section or key gives the caller's default; a write creates what is missing and
// replaces the value in place; a removal deletes one key line. Lines that the operations do
// not touch stay exactly as they are. Nothing is cached: every call reads the file.
namespace profile {

std::optional<QString> read(const QString &path, const QString &section, const QString &key);

// False when nothing was written: the arguments would break a line, GBK cannot hold them,
// or the file could not be written.
bool write(const QString &path, const QString &section, const QString &key, const QString &value);

// Removes the key's line; false only when the file could not be written.
bool remove(const QString &path, const QString &section, const QString &key);

// Whether a write of these names and value can be stored: no line break anywhere, a key
// without "=", a section without "]", neither blank, and text that GBK can hold.
bool canWrite(const QString &section, const QString &key, const QString &value);

// The file's decoded content (empty when it cannot be read; `exists` tells which), and a
// text written to it at once through a temporary file; false when nothing was written.
QString loadFile(const QString &path, bool *exists = nullptr);
bool saveFile(const QString &path, const QString &text);

// The same operations on a text in memory (the file's decoded content).
std::optional<QString> readText(const QString &text, const QString &section, const QString &key);
void writeText(QString &text, const QString &section, const QString &key, const QString &value);
bool removeText(QString &text, const QString &section, const QString &key);

} // namespace profile
} // namespace kelvor
