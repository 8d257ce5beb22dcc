/*
 * Redirects environment variables to temporary folders for the lifetime of an object and puts the
 * earlier values back in the destructor, next to small helpers that read and write whole files.
 * Nested objects must end in reverse order, as scopes do, for the outer value to return.
 */
#include "support/TestHome.h"

#include <QDir>
#include <QFile>

namespace kelvor::test {

HomeFolder::HomeFolder()
    : dir_(std::make_unique<QTemporaryDir>()), previous_(qgetenv("KELVOR_HOME"))
{
    qputenv("KELVOR_HOME", dir_->path().toUtf8());
}

HomeFolder::~HomeFolder()
{
    // An earlier value that was unset and one that was empty both end as unset.
    if (previous_.isEmpty())
        qunsetenv("KELVOR_HOME");
    else
        qputenv("KELVOR_HOME", previous_);
}

ChildTemporaryFolder::ChildTemporaryFolder()
{
    // The separate check keeps an empty TMPDIR apart from an unset one, so both come back as they
    // were.
    if (qEnvironmentVariableIsSet("TMPDIR"))
        previous_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir_.path()));
}

ChildTemporaryFolder::~ChildTemporaryFolder()
{
    if (previous_)
        qputenv("TMPDIR", *previous_);
    else
        qunsetenv("TMPDIR");
}

QString HomeFolder::file(const QString &name) const
{
    return QDir(dir_->path()).filePath(name);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write test file");
    file.write(bytes);
}

} // namespace kelvor::test
