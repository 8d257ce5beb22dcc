// The document reader and writer on arbitrary bytes. The first byte chooses the path:
// even, the bytes are a document's plain text; odd, they are a file that claims to be an
// enciphered document. The plain text is cut at NUL bytes into text, section, key, value.
#include "FuzzSupport.h"

#include "document/DocumentStore.h"
#include "document/DocumentText.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"

#include <QFile>

using namespace kelvor;

namespace {

const QString Password = QStringLiteral("52817");

void plainText(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = fuzz::pieces(data, size, 4);
    const QString text = fromGbk(parts[0]);
    const QString section = fromGbk(parts[1]);
    const QString key = fromGbk(parts[2]);
    const QString value = fromGbk(parts[3]);

    doctext::SectionedText sectioned(text);
    fuzz::check(sectioned.toText() == text, "the sectioned text differs from the text it was cut from");
    fuzz::check(doctext::findValue(text, section, key) == sectioned.findValue(section, key),
                "the two readers disagree");

    if (section.isEmpty() || key.isEmpty() || !doctext::isWritable(section, key, value))
        return;
    fuzz::check(sectioned.write(section, key, value), "a writable key was refused");
    fuzz::check(sectioned.findValue(section, key) == value, "a written key does not read back");
    const QString written = sectioned.toText();
    fuzz::check(doctext::findValue(written, section, key) == value,
                "a written key does not read back from the text");

    // The same through the enciphered file.
    const QString path = fuzz::homeFile(QStringLiteral("文档.QKT"));
    if (!WriteDocumentText(path, Password, text))
        return; // GBK cannot hold a replacement character
    if (WriteDocumentValue(path, Password, section, key, value) == 1)
        fuzz::check(DocumentSnapshot(path, Password).read(section, key) == value,
                    "a key written to the file does not read back");
}

void enciphered(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto plain = decipher(bytes, Password);
    const QString path = fuzz::homeFile(QStringLiteral("外来.QKT"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("cannot write the fuzzed file");
    file.close();
    const DocumentSnapshot snapshot(path, Password);
    fuzz::check(snapshot.isDocument() == (bytes.isEmpty() || plain.has_value()),
                "the snapshot and the cipher disagree on the file");
    snapshot.read(QStringLiteral("排课文件创建信息"), QStringLiteral("软件名"));
    const bool written = WriteDocumentValue(path, Password, QStringLiteral("节"), QStringLiteral("键"),
                                            QStringLiteral("值")) == 1;
    const bool writable = snapshot.isDocument() && (!plain || gbkCanHold(fromGbk(*plain)));
    fuzz::check(written == writable, "a document file was not written, or a foreign one was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        plainText(data + 1, size - 1);
    else
        enciphered(data + 1, size - 1);
    return 0;
}
