/*
 * Converts text to and from GBK with Qt's string converters. The check and the exact length both
 * run toGbk(), so they agree with what it can encode.
 */
#include "platform/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kelvor {

std::optional<QByteArray> toGbk(QStringView text)
{
    // The codec is looked up by name and may be absent from a Qt build. toGbk() then gives
    // nothing, even for an empty text.
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt; // the converter put "?" for a character it has no code for
    return bytes;
}

QString fromGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString fromUtf8OrGbk(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // The error state is known only after decoding. Plain ASCII is valid UTF-8 and stays on that
    // path.
    return utf8.hasError() ? fromGbk(bytes) : text;
}

bool gbkCanHold(QStringView text)
{
    return toGbk(text).has_value();
}

qsizetype gbkLength(QStringView text)
{
    const auto bytes = toGbk(text);
    return bytes ? bytes->size() : -1;
}

qsizetype gbkDisplayLength(QStringView text)
{
    qsizetype length = 0;
    for (const QChar ch : text)
        length += ch.unicode() < 0x80 ? 1 : 2;
    return length;
}

} // namespace kelvor
