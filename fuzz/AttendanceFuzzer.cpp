// The attendance database opened from damaged bytes: the bytes are the file. Whatever they
// hold, the opening returns; a file it refuses stays byte for byte; a file it opens as an
// attendance database lists its records and is backed up whole, or the last backup stays.
#include "FuzzSupport.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceRows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kelvor;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("cannot write the attendance file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The backup folder lies under the user's data folder: the run's own.
    qputenv("XDG_DATA_HOME", fuzz::home().toUtf8());
    const QString path = fuzz::homeFile(QStringLiteral("初二 考勤.db"));
    QFile::remove(path + QStringLiteral("-journal"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    writeAll(path, bytes);
    PrepareAttendanceBackupFolder();
    const QByteArray earlier = "the last good backup";
    writeAll(AttendanceBackupPath(), earlier);

    Database database;
    if (!database.open(path, QString())) {
        fuzz::check(!database.isOpen(), "a refused file is open");
        fuzz::check(readAll(path) == bytes, "a refused file was changed");
        return 0;
    }
    if (!IsAttendanceDatabase(database)) {
        database.close();
        return 0;
    }
    AttendanceRows rows;
    rows.load(database, QDate(1900, 1, 1), QDate(2999, 12, 31));
    const bool backedUp = BackUpAttendanceDatabase(database, QString());
    const QByteArray now = readAll(path);
    database.close();
    fuzz::check(readAll(AttendanceBackupPath()) == (backedUp ? now : earlier), "the backup is neither the file nor the last one");
    fuzz::check(QDir(QFileInfo(AttendanceBackupPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() == 1,
                "a temporary of the backup was left");
    return 0;
}
