#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

RegularFile::RegularFile(const QString &path, qint64 maxBytes) : maxBytes_(maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Judged twice: by the path before the opening, and by the descriptor after it.
    const auto judge = [this](const struct stat &info) {
        if (!S_ISREG(info.st_mode))
            kind_ = Kind::NotAFile;
        else if (info.st_size > maxBytes_)
            kind_ = Kind::TooLarge;
        else
            kind_ = Kind::Regular;
        return kind_ == Kind::Regular;
    };
    const auto refuse = [this](int error) {
        if (error == ENOENT || error == ENOTDIR) {
            kind_ = Kind::Missing;
        } else {
            kind_ = Kind::Unreadable;
            error_ = systemReason(error);
        }
    };
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0) {
        refuse(name.isEmpty() ? ENOENT : errno);
        return;
    }
    if (!judge(info))
        return;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(errno);
        return;
    }
    if (::fstat(fd, &info) != 0) {
        refuse(errno);
        ::close(fd);
        return;
    }
    if (!judge(info)) {
        ::close(fd);
        return;
    }
    // A regular file's reads never wait; the flag goes all the same, for whoever takes the
    // descriptor over.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = fd;
    size_ = info.st_size;
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QByteArray RegularFile::read(qint64 count)
{
    QByteArray bytes;
    if (descriptor_ < 0 || count <= 0)
        return bytes;
    bytes.resize(count);
    qint64 filled = 0;
    while (filled < count) {
        const ssize_t n = ::read(descriptor_, bytes.data() + filled, size_t(count - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = systemReason(errno);
            return {};
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
}

std::optional<QByteArray> RegularFile::readAll()
{
    if (descriptor_ < 0)
        return std::nullopt;
    // One read of the size the file had, and a byte more to see whether it grew since; a
    // file that grew is read on in blocks up to the bound.
    QByteArray all = read(size_ + 1);
    while (error_.isEmpty() && all.size() > size_) {
        if (all.size() > maxBytes_) {
            kind_ = Kind::TooLarge;
            return std::nullopt;
        }
        const QByteArray block = read(qint64(64) << 10);
        if (block.isEmpty())
            break;
        all += block;
    }
    if (!error_.isEmpty())
        return std::nullopt;
    return all;
}

int RegularFile::release()
{
    if (descriptor_ >= 0 && ::lseek(descriptor_, 0, SEEK_SET) != 0)
        return -1;
    return std::exchange(descriptor_, -1);
}

} // namespace kelvor
