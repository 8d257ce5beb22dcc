#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

namespace kelvor {

// The largest timetable document the program reads: far above what any school's timetable
// holds, small enough that reading it takes a moment and little memory.
inline constexpr qint64 MaxDocumentBytes = qint64(64) << 20;

// A file the program reads (a document, 配置.ini, a workbook, an attendance file), opened only
// when it is a regular file of a size the caller allows. The path is looked at before it is
// opened, the opening never waits (a pipe without a writer would hold an ordinary opening for
// ever), and the opened file is looked at again through its descriptor, as something else may
// have taken the path's place between the two. Nothing is read before the file passed.
class RegularFile {
public:
    enum class Kind {
        Regular,    // a regular file within the bound, open for reading
        Missing,    // nothing at the path
        NotAFile,   // a folder, a pipe, a device or a socket
        TooLarge,   // a regular file larger than the bound
        Unreadable, // the system refuses the opening (errorString() says why)
    };

    explicit RegularFile(const QString &path, qint64 maxBytes = std::numeric_limits<qint64>::max());
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    Kind kind() const { return kind_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // The system's reason when the file is Unreadable or a read failed.
    QString errorString() const { return error_; }

    // Up to count bytes from where the last read ended; fewer at the end of the file. Empty
    // on a failure (errorString() says why).
    QByteArray read(qint64 count);
    // The rest of the file; nothing when a read failed or the file grew beyond the bound
    // since it was looked at (kind() is then TooLarge).
    std::optional<QByteArray> readAll();

    // Hands the descriptor, positioned at the file's start, to a reader that closes it
    // itself; -1 when the file is not open.
    int release();

private:
    qint64 maxBytes_;
    // The size the descriptor had when it was looked at.
    qint64 size_ = 0;
    Kind kind_ = Kind::Missing;
    int descriptor_ = -1;
    QString error_;
};

} // namespace kelvor
