#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor {
namespace {

constexpr int RandomLetters = 6;
constexpr int LinkHops = 40; // as the system's own limit on links in a path (ELOOP)
constexpr long UsualNameLimit = 255;

// The file a path names when its last part is a symbolic link: the link's target, and that
// target's target in turn. A path whose last part is no link names itself. Empty, with errno
// set, for a chain of links that does not end.
QString followLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < LinkHops; ++hop) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat info {};
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray to(info.st_size > 0 ? info.st_size + 1 : 4096, '\0');
        const ssize_t length = ::readlink(encoded.constData(), to.data(), size_t(to.size()));
        if (length < 0)
            return current;
        to.truncate(length);
        const QString named = QFile::decodeName(to);
        current = QFileInfo(named).isAbsolute()
                      ? QDir::cleanPath(named)
                      : QDir::cleanPath(QFileInfo(current).absolutePath() + QLatin1Char('/') + named);
    }
    errno = ELOOP;
    return {};
}

// True when the user may change the existing file. Whoever runs the program as the system's
// administrator could write any file: for him the file's write permissions say what its owner
// allowed, and a file without any is left alone as well.
bool userMayWrite(const QByteArray &path, const struct stat &info)
{
    if (::geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    return ::access(path.constData(), W_OK) == 0;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

mode_t processUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions a new file gets from the process: 0666 less the umask.
mode_t newFilePermissions()
{
    return 0666 & ~processUmask();
}

mode_t permissionsFor(const QByteArray &target)
{
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return newFilePermissions();
}

// Makes the entries of a folder reach the disk.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Makes the renames in the file's folder reach the disk.
bool syncFolderOf(const QString &path)
{
    return syncFolder(QFileInfo(path).absolutePath());
}

namespace fs = std::filesystem;

fs::path fileSystemPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString reasonOf(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

// Gives the entry `from` the second name `to`: a folder is made anew with the same
// permissions and its entries are linked in turn; anything else gets one more hard link (a
// regular file or a link is copied where the file system has no hard links).
bool linkTree(const fs::path &from, const fs::path &to, std::error_code &error)
{
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        return false;
    if (fs::is_directory(status)) {
        fs::create_directory(to, from, error);
        if (error)
            return false;
        for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error))
            if (!linkTree(entry->path(), to / entry->path().filename(), error))
                return false;
        return !error;
    }
    fs::create_hard_link(from, to, error);
    if (error && fs::is_symlink(status)) {
        error.clear();
        fs::copy_symlink(from, to, error);
    } else if (error && fs::is_regular_file(status)) {
        error.clear();
        fs::copy_file(from, to, error);
    }
    return !error;
}

// Removes the new folders that interrupted replacements of the folder left beside it.
void removeFolderTemporariesOf(const QString &target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const long limit = NameLimitOf(info.absolutePath());
    std::error_code error;
    for (fs::directory_iterator entry(fileSystemPath(info.absolutePath()), error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        // Only folders: never a link, whatever it points to.
        if (IsTemporaryOf(QFile::decodeName(entry->path().filename().c_str()), name, limit)
            && fs::is_directory(entry->symlink_status(ignored)))
            fs::remove_all(entry->path(), ignored);
    }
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
    // A link is kept: the file it names is the one replaced, in its own folder.
    written_ = followLinks(target_);
    if (written_.isEmpty())
        return failWithSystemReason();
    const QByteArray target = QFile::encodeName(written_);
    struct stat existing {};
    if (::stat(target.constData(), &existing) != 0)
        existing = {};
    else if (!userMayWrite(target, existing)) {
        // The user protected the file: it is not replaced behind his back.
        error_ = systemReason(EACCES);
        return false;
    }
    RemoveTemporariesOf(written_);
    QByteArray pattern = QFile::encodeName(TemporaryPatternOf(written_));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return failWithSystemReason();
    temporary_ = QFile::decodeName(pattern);
    // The replaced file's group, where the user may give it (he belongs to it); the mode
    // follows, as a change of group may clear its set-group-ID bit.
    if (S_ISREG(existing.st_mode) && ::fchown(fd, uid_t(-1), existing.st_gid) != 0 && errno != EPERM) {
        const int error = errno;
        ::close(fd);
        error_ = systemReason(error);
        cancel();
        return false;
    }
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
    const QByteArray target = QFile::encodeName(written_);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return giveUp();
    committed_ = true;
    temporary_.clear();
    // The new content is in place; a folder that cannot be synced (some file systems refuse)
    // leaves the rename to the system's own schedule.
    syncFolderOf(written_);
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

long NameLimitOf(const QString &folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : UsualNameLimit;
}

QString TemporaryStemOf(const QString &targetName, long nameLimit)
{
    const qsizetype added =
        QFile::encodeName(QString::fromUtf16(TemporaryMark)).size() + RandomLetters + LongestDatabaseSuffixBytes;
    QString stem = targetName;
    while (!stem.isEmpty() && QFile::encodeName(stem).size() + added > nameLimit) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1); // whole characters only
    }
    return stem;
}

QString TemporaryPatternOf(const QString &target)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    return folder + QLatin1Char('/') + TemporaryStemOf(info.fileName(), NameLimitOf(folder))
           + QString::fromUtf16(TemporaryMark) + QString(RandomLetters, QLatin1Char('X'));
}

bool IsTemporaryOf(const QString &fileName, const QString &targetName, long nameLimit)
{
    const QString prefix = TemporaryStemOf(targetName, nameLimit) + QString::fromUtf16(TemporaryMark);
    if (fileName.size() != prefix.size() + RandomLetters || !fileName.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(fileName).right(RandomLetters))
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

namespace {

// The name without a suffix SQLite gives the files it keeps beside a database; the name
// itself when it has none.
QString WithoutDatabaseCompanionSuffix(const QString &fileName)
{
    for (const char *suffix : DatabaseCompanionSuffixes) {
        const QLatin1String ending(suffix);
        if (fileName.endsWith(ending))
            return fileName.chopped(ending.size());
    }
    return fileName;
}

} // namespace

void RemoveTemporariesOf(const QString &target)
{
    // Names only, no file information: a folder of many files (the web pages) is written
    // file by file, and each write looks for its leftovers.
    const QFileInfo info(target);
    const QString name = info.fileName();
    const long limit = NameLimitOf(info.absolutePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (!IsTemporaryOf(WithoutDatabaseCompanionSuffix(QFile::decodeName(entry->d_name)), name, limit))
            continue;
        struct stat found {};
        // Only regular files: never a link, whatever it points to.
        if (::fstatat(folderFd, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(found.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

bool IsMarkedTemporary(const QString &fileName)
{
    const QString temporary = WithoutDatabaseCompanionSuffix(fileName);
    const qsizetype mark = temporary.lastIndexOf(QString::fromUtf16(TemporaryMark));
    return mark > 0 && IsTemporaryOf(temporary, temporary.left(mark));
}

AtomicFolder::AtomicFolder(const QString &target) : target_(target) {}

AtomicFolder::~AtomicFolder()
{
    cancel();
}

bool AtomicFolder::open()
{
    cancel();
    error_.clear();
    const QFileInfo info(target_);
    const QString real = info.canonicalFilePath();
    target_ = real.isEmpty() ? info.absoluteFilePath() : real;
    const QByteArray target = QFile::encodeName(target_);
    mode_t permissions = 0777 & ~processUmask(); // as a new folder gets them
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        if (!S_ISDIR(existing.st_mode)) {
            error_ = systemReason(ENOTDIR);
            return false;
        }
        permissions = existing.st_mode & 07777;
    }
    removeFolderTemporariesOf(target_);
    QByteArray pattern = QFile::encodeName(TemporaryPatternOf(target_));
    if (!::mkdtemp(pattern.data())) {
        error_ = systemReason(errno);
        return false;
    }
    newFolder_ = QFile::decodeName(pattern);
    if (::chmod(pattern.constData(), permissions) != 0) {
        error_ = systemReason(errno);
        cancel();
        return false;
    }
    return true;
}

bool AtomicFolder::commit()
{
    if (newFolder_.isEmpty()) {
        if (error_.isEmpty())
            error_ = QStringLiteral("folder not open for writing");
        return false;
    }
    const auto giveUp = [this](const QString &reason) {
        error_ = reason;
        cancel();
        return false;
    };
    const fs::path target = fileSystemPath(target_);
    const fs::path fresh = fileSystemPath(newFolder_);
    std::error_code error;
    const bool replacing = fs::is_directory(fs::symlink_status(target, error));
    if (replacing) {
        for (fs::directory_iterator entry(target, error), end; !error && entry != end; entry.increment(error)) {
            const fs::path name = entry->path().filename();
            std::error_code ignored;
            if (IsMarkedTemporary(QFile::decodeName(name.c_str()))
                || fs::exists(fs::symlink_status(fresh / name, ignored)))
                continue;
            if (!linkTree(entry->path(), fresh / name, error))
                break;
        }
        if (error)
            return giveUp(reasonOf(error));
    }
    if (!syncFolder(newFolder_))
        return giveUp(systemReason(errno));

    const QByteArray from = QFile::encodeName(newFolder_);
    const QByteArray to = QFile::encodeName(target_);
    QString oldContent; // where the old folder's content is once the new one is in place
    if (!replacing) {
        if (::rename(from.constData(), to.constData()) != 0)
            return giveUp(systemReason(errno));
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        oldContent = newFolder_;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the exchange: the old folder steps aside under a marked name
        // first (an empty folder reserves it), then the new one takes its place.
        QByteArray aside = QFile::encodeName(TemporaryPatternOf(target_));
        if (!::mkdtemp(aside.data()))
            return giveUp(systemReason(errno));
        if (::rename(to.constData(), aside.constData()) != 0) {
            const QString reason = systemReason(errno);
            ::rmdir(aside.constData());
            return giveUp(reason);
        }
        if (::rename(from.constData(), to.constData()) != 0) {
            const QString reason = systemReason(errno);
            ::rename(aside.constData(), to.constData());
            return giveUp(reason);
        }
        oldContent = QFile::decodeName(aside);
    } else {
        return giveUp(systemReason(errno));
    }
    newFolder_.clear();
    syncFolderOf(target_);
    // What is left of the old folder goes; should that fail, the next replacement removes it.
    if (!oldContent.isEmpty())
        fs::remove_all(fileSystemPath(oldContent), error);
    return true;
}

void AtomicFolder::cancel()
{
    if (newFolder_.isEmpty())
        return;
    std::error_code ignored;
    fs::remove_all(fileSystemPath(newFolder_), ignored);
    newFolder_.clear();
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
