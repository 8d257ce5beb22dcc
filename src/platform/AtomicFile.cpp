#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor {
namespace {

constexpr int RandomLetters = 6;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The permissions a new file gets from the process: 0666 less the umask.
mode_t newFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

mode_t permissionsFor(const QByteArray &target)
{
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return newFilePermissions();
}

// Makes the renames in the file's folder reach the disk.
bool syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

AtomicFile::AtomicFile(const QString &target) : target_(target) {}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        cancel();
}

bool AtomicFile::failWithSystemReason()
{
    if (error_.isEmpty())
        error_ = systemReason(errno);
    return false;
}

bool AtomicFile::open(Filling filling)
{
    cancel();
    error_.clear();
    committed_ = false;
    RemoveTemporariesOf(target_);
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    QByteArray pattern = target + QFile::encodeName(QString::fromUtf16(TemporaryMark))
                         + QByteArray(RandomLetters, 'X');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return failWithSystemReason();
    temporary_ = QFile::decodeName(pattern);
    if (::fchmod(fd, permissionsFor(target)) != 0) {
        const int error = errno;
        ::close(fd);
        error_ = systemReason(error);
        cancel();
        return false;
    }
    if (filling == Filling::ByPath)
        ::close(fd);
    else
        descriptor_ = fd;
    return true;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (!error_.isEmpty())
        return false;
    if (descriptor_ < 0) {
        error_ = QStringLiteral("file not open for writing");
        return false;
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failWithSystemReason();
        }
        data += written;
        left -= written;
    }
    return true;
}

void AtomicFile::fail(const QString &reason)
{
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("write failed") : reason;
}

bool AtomicFile::commit()
{
    if (temporary_.isEmpty()) {
        fail(QStringLiteral("file not open for writing"));
        return false;
    }
    const auto giveUp = [this] {
        failWithSystemReason();
        cancel();
        return false;
    };
    if (!error_.isEmpty()) {
        cancel();
        return false;
    }
    const QByteArray temporary = QFile::encodeName(temporary_);
    if (descriptor_ < 0) {
        // Written by another writer: sync what it left under the temporary's name.
        descriptor_ = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0)
            return giveUp();
    }
    if (::fsync(descriptor_) != 0)
        return giveUp();
    const int fd = descriptor_;
    descriptor_ = -1;
    if (::close(fd) != 0)
        return giveUp();
    const QByteArray target = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    if (::rename(temporary.constData(), target.constData()) != 0)
        return giveUp();
    committed_ = true;
    temporary_.clear();
    // The new content is in place; a folder that cannot be synced (some file systems refuse)
    // leaves the rename to the system's own schedule.
    syncFolderOf(target_);
    return true;
}

void AtomicFile::cancel()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}

bool IsTemporaryOf(const QString &fileName, const QString &targetName)
{
    const QString prefix = targetName + QString::fromUtf16(TemporaryMark);
    if (fileName.size() != prefix.size() + RandomLetters || !fileName.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(fileName).right(RandomLetters))
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

void RemoveTemporariesOf(const QString &target)
{
    // Names only, no file information: a folder of many files (the web pages) is written
    // file by file, and each write looks for its leftovers.
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (!IsTemporaryOf(QFile::decodeName(entry->d_name), name))
            continue;
        struct stat found {};
        // Only regular files: never a link, whatever it points to.
        if (::fstatat(folderFd, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(found.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

bool ReplaceFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace kelvor
