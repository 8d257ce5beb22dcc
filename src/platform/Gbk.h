#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kelvor {

// Text lives as QString in memory; GBK bytes exist only at the file boundary.

// The GBK bytes of a text, or nothing when GBK cannot hold one of its characters.
std::optional<QByteArray> toGbk(QStringView text);

// Decodes GBK bytes; bytes that are not GBK become replacement characters.
QString fromGbk(const QByteArray &bytes);

// A name that came from outside (an archive, a server) in an unknown code page: UTF-8
// when the bytes are valid UTF-8, GBK otherwise.
QString fromUtf8OrGbk(const QByteArray &bytes);

// True when every character of the text has a GBK code.
bool gbkCanHold(QStringView text);

// Length of the text in GBK bytes (the unit in which stored limits are counted);
// -1 when GBK cannot hold the text.
qsizetype gbkLength(QStringView text);

// Length in GBK bytes counted without encoding: one byte for ASCII, two for every other
// character. Equal to gbkLength for every text GBK can hold; for sizing columns.
qsizetype gbkDisplayLength(QStringView text);

} // namespace kelvor
