#include "document/DocumentStore.h"

#include "document/DocumentText.h"
#include "platform/AtomicFile.h"
#include "platform/BuildSettings.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace kelvor {
namespace {

enum class FileState { Missing, Document, Foreign, TooLarge };

// Only a regular file of a document's size is read: a pipe, a device or a folder is foreign,
// and so is a file that cannot be read.
FileState readText(const QString &path, const QString &password, QString &text)
{
    text.clear();
    RegularFile file(path, MaxDocumentBytes);
    if (file.kind() == RegularFile::Kind::Missing)
        return FileState::Missing;
    if (file.kind() == RegularFile::Kind::TooLarge)
        return FileState::TooLarge;
    const std::optional<QByteArray> read = file.readAll();
    if (!read)
        return file.kind() == RegularFile::Kind::TooLarge ? FileState::TooLarge : FileState::Foreign;
    const QByteArray &data = *read;
    if (data.isEmpty())
        return FileState::Document;
    const auto plain = decipher(data, password);
    if (!plain)
        return FileState::Foreign;
    text = fromGbk(*plain);
    return FileState::Document;
}

// A value as the one-value read answers: the fallback for a missing key or an empty value.
QString valueOr(const std::optional<QString> &value, const QString &fallback)
{
    return (!value || value->isEmpty()) ? fallback : *value;
}

} // namespace

QString ProgramDocumentPassword()
{
    return QString::fromUtf8(build::DocumentPassword);
}

DocumentSnapshot::DocumentSnapshot(const QString &path, const QString &password)
{
    QString text;
    const FileState state = readText(path, password, text);
    document_ = state == FileState::Document;
    tooLarge_ = state == FileState::TooLarge;
    text_ = doctext::SectionedText(text);
}

QString DocumentSnapshot::read(const QString &section, const QString &key,
                               const QString &fallback) const
{
    return valueOr(text_.findValue(section, key), fallback);
}

QString ReadDocumentText(const QString &path, const QString &password, bool *ok)
{
    QString text;
    const FileState state = readText(path, password, text);
    if (ok)
        *ok = state == FileState::Document || state == FileState::Missing;
    return text;
}

bool WriteDocumentText(const QString &path, const QString &password, const QString &text,
                       QString *error)
{
    const auto bytes = toGbk(text);
    if (!bytes)
        return false;
    return ReplaceFileBytes(path, encipher(*bytes, password), error);
}

bool IsReadableDocument(const QString &path, const QString &password)
{
    QString text;
    return readText(path, password, text) == FileState::Document;
}

QString ReadDocumentValue(const QString &path, const QString &password, const QString &section,
                          const QString &key, const QString &fallback)
{
    QString text;
    readText(path, password, text);
    return valueOr(doctext::findValue(text, section, key), fallback);
}

int WriteDocumentValue(const QString &path, const QString &password, const QString &section,
                       const QString &key, const QString &value)
{
    DocumentBatch batch(path, password);
    if (!batch.write(section, key, value))
        return 0;
    return batch.commit() ? 1 : 0;
}

bool ReplaceInDocument(const QString &path, const QString &password, const QString &before,
                       const QString &after)
{
    DocumentBatch batch(path, password);
    batch.replace(before, after);
    return batch.commit();
}

// A file that does not decipher is not ours to overwrite: the batch is not open then.
DocumentBatch::DocumentBatch(QString path, QString password)
    : DocumentSnapshot(path, password), path_(std::move(path)), password_(std::move(password))
{
}

bool DocumentBatch::write(const QString &section, const QString &key, const QString &value)
{
    // Text that GBK cannot hold is caught when the batch is written, so it fails whole.
    if (!document_ || !text_.write(section, key, value)) {
        refused_ = true;
        return false;
    }
    return true;
}

void DocumentBatch::replace(const QString &before, const QString &after)
{
    edit([&](QString &text) { doctext::applyReplace(text, before, after); });
}

void DocumentBatch::edit(const std::function<void(QString &)> &change)
{
    if (!document_) {
        refused_ = true;
        return;
    }
    QString text = text_.toText();
    change(text);
    text_ = doctext::SectionedText(text);
}

bool DocumentBatch::commit()
{
    error_.clear();
    if (!document_) {
        // Nothing is written where no document could be read: said as the system says it,
        // or, for a file that does not decipher, in the program's words.
        const QFileInfo info(path_);
        const int error = !info.exists() ? ENOENT : info.isDir() ? EISDIR : !info.isReadable() ? EACCES : 0;
        error_ = error ? QString::fromLocal8Bit(std::strerror(error)) : NotADocumentReason;
        return false;
    }
    if (refused_) {
        error_ = QStringLiteral("有不能写入课表文件的内容");
        return false;
    }
    if (WriteDocumentText(path_, password_, text_.toText(), &error_))
        return true;
    if (error_.isEmpty())
        error_ = QStringLiteral("有GBK不能表示的文字");
    return false;
}

} // namespace kelvor
