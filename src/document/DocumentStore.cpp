#include "document/DocumentStore.h"

#include "document/DocumentText.h"
#include "platform/AtomicFile.h"
#include "platform/BuildSettings.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvor {
namespace {

enum class FileState { Missing, Document, Foreign };

FileState readText(const QString &path, const QString &password, QString &text)
{
    text.clear();
    QFile file(path);
    if (!QFileInfo::exists(path))
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Foreign;
    const QByteArray data = file.readAll();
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

void RemoveStaleTemporaryFiles(const QString &path)
{
    RemoveTemporariesOf(path);
    // Earlier versions named their temporaries "<document>.XXXXXX", a name a user may choose
    // too: such a file goes only when it is an enciphered document of the program that is
    // older than the document itself, a save that was written and never put in place. Those
    // six characters were drawn at random from letters of both cases and digits; a name
    // without all three ("backup", "Backup", "copy01") is the user's own, even when it holds
    // an older copy of the document, and stays.
    const QFileInfo target(path);
    if (!target.exists())
        return;
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.(?=[A-Za-z0-9]*[A-Z])(?=[A-Za-z0-9]*[a-z])(?=[A-Za-z0-9]*[0-9])"
                       "[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(target.fileName())));
    const QDir folder = target.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                       QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !leftover.match(entry.fileName()).hasMatch()
            || entry.lastModified() >= target.lastModified())
            continue;
        QFile file(entry.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly) && decipher(file.readAll(), ProgramDocumentPassword()))
            QFile::remove(entry.absoluteFilePath());
    }
}

DocumentSnapshot::DocumentSnapshot(const QString &path, const QString &password)
{
    QString text;
    document_ = readText(path, password, text) == FileState::Document;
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
        *ok = state != FileState::Foreign;
    return text;
}

bool WriteDocumentText(const QString &path, const QString &password, const QString &text,
                       QString *error)
{
    const auto bytes = toGbk(text);
    if (!bytes)
        return false;
    if (!ReplaceFileBytes(path, encipher(*bytes, password), error))
        return false;
    RemoveStaleTemporaryFiles(path);
    return true;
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
    if (!document_ || refused_)
        return false;
    return WriteDocumentText(path_, password_, text_.toText());
}

} // namespace kelvor
