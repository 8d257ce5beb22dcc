/*
 * Finds the tutorial videos beside the program, picks their zip package out of a server listing,
 * unpacks it and words the progress of its download. Unpacking makes two passes over one open
 * archive: the first turns entry names into places under the target folder and gives up at a name
 * or link it refuses, the second creates folders and copies data. A failed copy comes back as a
 * CopyResult, which the unpacking maps to its own UnpackResult. The progress functions keep no
 * state, so the caller passes in the byte counts, speeds and previous caption.
 */
#include "shell/Tutorials.h"

#include "shell/MenuPaths.h"

#include "document/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "shell/TutorialServer.h"
#include "shell/WholeNumber.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <sys/stat.h>
#include <zip.h>

namespace kelvor {
namespace {

// Kept in lower case, because FindTutorialVideo lowers a file's suffix before looking it up here.
const QStringList VideoSuffixes = {
    QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("ogv"),
    QStringLiteral("avi"), QStringLiteral("wmv"), QStringLiteral("flv"), QStringLiteral("mov"),
};

const QString ServerSection = QStringLiteral("视频教程服务器");

// Closes the archive on every way out of UnpackTutorialPackage, early returns included.
// zip_discard drops the handle without writing anything back; after a failed zip_open the pointer
// is null and nothing is done.
struct ZipArchive {
    zip_t *zip = nullptr;
    ~ZipArchive()
    {
        if (zip)
            zip_discard(zip);
    }
};

struct ZipEntry {
    zip_uint64_t index;
    QString target;    // where it goes; empty for a folder entry
    QString folder;    // the folder it needs
};

// The place of an archive entry inside `root`, or nothing when the name would leave it.
std::optional<QString> placeInside(const QString &root, const QString &name)
{
    // Backslashes become separators first, so that "a\..\b" is split like "a/../b" and its ".." is
    // seen below.
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/')) || (relative.size() > 1 && relative.at(1) == QLatin1Char(':')))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." is refused wherever it stands, even in "a/../b", which would end up inside root;
        // no path has to be resolved to decide.
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    // Empty and "." parts have fallen away: "./v//xxsz.mp4" becomes "v/xxsz.mp4" under root, and
    // "./" gives root itself.
    return parts.isEmpty() ? root : joinPath(root, parts.join(QLatin1Char('/')));
}

// An entry made on Unix keeps its file mode in the upper 16 bits of the external attributes. A
// mode of 0120777 has the type bits S_IFLNK, an ordinary file's 0100644 does not.
bool isLink(zip_t *zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

enum class CopyResult { Written, Unreadable, Unwritable };

// Copies one entry in chunks of up to 64 KiB and commits only after the whole entry was read. The
// source is opened first, so an entry that cannot be opened never touches its target. reason is
// filled only for Unwritable.
CopyResult copyEntry(zip_t *zip, const ZipEntry &entry, QString &reason)
{
    zip_file_t *source = zip_fopen_index(zip, entry.index, 0);
    if (!source)
        return CopyResult::Unreadable;
    AtomicFile target(entry.target);
    CopyResult result = target.open() ? CopyResult::Written : CopyResult::Unwritable;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (result == CopyResult::Written) {
        const zip_int64_t count = zip_fread(source, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (count < 0)
            result = CopyResult::Unreadable; // damaged data, a checksum that does not match
        else if (count == 0)
            break;
        else if (!target.write(QByteArray::fromRawData(buffer.constData(), qsizetype(count))))
            result = CopyResult::Unwritable;
    }
    zip_fclose(source);
    if (result == CopyResult::Written && !target.commit())
        result = CopyResult::Unwritable;
    if (result == CopyResult::Unwritable)
        reason = target.errorString();
    return result; // a target not committed is removed with its temporary
}

// Rounds to tenths and then drops a zero tenth: 1.25 gives "1.3", 1.04 gives "1.0" and so "1".
QString oneDecimal(double value)
{
    QString text = QString::number(std::round(value * 10.0) / 10.0, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

} // namespace

const QList<TutorialTopic> &TutorialTopics()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<TutorialTopic> topics = {
        {menupath::TutorialSchool, tutorial::SchoolSetup},
        {menupath::TutorialSubjects, tutorial::SubjectSetup},
        {menupath::TutorialAssignments, tutorial::Assignment},
        {menupath::TutorialHeadTeachers, tutorial::HeadTeacher},
        {menupath::TutorialConditions, tutorial::Conditions},
        {menupath::TutorialNoLessons, tutorial::PrePlacement},
        {menupath::TutorialScheduling, tutorial::Scheduling},
        {menupath::TutorialAttendance, tutorial::Attendance},
    };
    return topics;
}

QString TutorialFolder()
{
    return besideProgram(QStringLiteral("视频教程"));
}

QString TutorialPackagePath()
{
    return besideProgram(QStringLiteral("视频教程.zip"));
}

QString FindTutorialVideo(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QDir folder(TutorialFolder());
    // The pattern also lets "xxsz.old.mp4" through; its complete base name "xxsz.old" then fails
    // the comparison. With both xxsz.avi and xxsz.mp4 present, the sorting by name makes the avi
    // file win.
    for (const QFileInfo &file : folder.entryInfoList({name + QStringLiteral(".*")}, QDir::Files, QDir::Name)) {
        if (file.completeBaseName() == name && VideoSuffixes.contains(file.suffix().toLower()))
            return file.filePath();
    }
    return {};
}

UnpackResult UnpackTutorialPackage(const QString &package, const QString &folder, QString *reason)
{
    QString why;
    // Holds why by reference, so why must be filled before this is called.
    const auto unwritable = [&why, reason] {
        if (reason)
            *reason = why;
        return UnpackResult::WriteFailed;
    };
    ZipArchive archive;
    int error = 0;
    // ZIP_CHECKCONS adds consistency checks to the opening, so a damaged archive can be turned
    // away before the folder is touched.
    archive.zip = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive.zip)
        return UnpackResult::NotWhole;

    // Absolute and cleaned, because places are built on this text and compared with it below.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const zip_int64_t count = zip_get_num_entries(archive.zip, 0);
    QList<ZipEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // The raw bytes are asked for, without libzip's own conversion, since fromUtf8OrGbk does
        // the decoding.
        const char *raw = zip_get_name(archive.zip, index, ZIP_FL_ENC_RAW);
        if (!raw)
            return UnpackResult::NotWhole;
        const QString name = fromUtf8OrGbk(QByteArray(raw));
        const std::optional<QString> place = placeInside(root, name);
        if (!place || isLink(archive.zip, index))
            return UnpackResult::Refused;
        const bool isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        if (isFolder)
            entries.append({index, {}, *place});
        else if (*place != root)
            entries.append({index, *place, QFileInfo(*place).absolutePath()});
    }

    // Starts only when all entries have passed the checks above; a refused package therefore
    // leaves the folder as it was. A failure from here on leaves the files already committed in
    // place.
    for (const ZipEntry &entry : entries) {
        if (!QDir().mkpath(entry.folder)) {
            why = QStringLiteral("不能建立文件夹“%1”").arg(entry.folder);
            return unwritable();
        }
        if (entry.target.isEmpty())
            continue;
        switch (copyEntry(archive.zip, entry, why)) {
        case CopyResult::Written:
            break;
        case CopyResult::Unreadable:
            return UnpackResult::NotWhole;
        case CopyResult::Unwritable:
            return unwritable();
        }
    }
    return UnpackResult::Unpacked;
}

FtpAccount TutorialServerAccount()
{
    FtpAccount account;
    account.host = ReadSetting(ServerSection, QStringLiteral("主机"), QString::fromUtf8(build::TutorialFtpHost));
    account.user = ReadSetting(ServerSection, QStringLiteral("账号"), QString::fromUtf8(build::TutorialFtpAccount));
    account.password = ReadSetting(ServerSection, QStringLiteral("密码"), QString::fromUtf8(build::TutorialFtpPassword));
    // Text that holds no whole number gives port 0.
    account.port = WholeNumberOf(ReadSetting(ServerSection, QStringLiteral("端口"), QString::fromUtf8(build::TutorialFtpPort)));
    return account;
}

std::optional<FtpEntry> FindTutorialPackage(const QList<FtpEntry> &entries)
{
    for (const FtpEntry &entry : entries) {
        if (entry.name.contains(QLatin1String("TUTVID")))
            return entry;
    }
    return std::nullopt;
}

QString FormatByteCount(qint64 bytes)
{
    constexpr double Tolerance = 1e-7;
    if (bytes < 1024)
        return QString::number(bytes) + QLatin1Char('B');
    double value = static_cast<double>(bytes) / 1024.0;
    QString unit = QStringLiteral("KB");
    if (value >= 1024.0 - Tolerance) {
        // Each unit is worked out from the byte count again, not from the previous value: 1572864
        // bytes reach 1536 KB, pass the limit and become 1.5MB.
        value = static_cast<double>(bytes) / 1048576.0;
        unit = QStringLiteral("MB");
        if (value >= 1024.0 - Tolerance) {
            value = static_cast<double>(bytes) / 1073741824.0;
            unit = QStringLiteral("GB");
        }
    }
    return oneDecimal(value) + unit;
}

QString FormatRemainingTime(qint64 seconds)
{
    // For 3605 seconds: 1 hour, 5 / 60 = 0 minutes and 5 seconds, which gives "1时5秒".
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    QString text;
    if (hours != 0)
        text += QString::number(hours) + QStringLiteral("时");
    if (minutes != 0)
        text += QString::number(minutes) + QStringLiteral("分");
    return text + QString::number((seconds % 3600) % 60) + QStringLiteral("秒");
}

qint64 AverageSpeed(qint64 bytes, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    if (seconds <= 0 || bytes <= 0)
        return 0;
    // The value is rounded to tenths before the fraction is cut: 249 bytes in 25 seconds are 9.96,
    // rounded 10.0, so 10 and not 9.
    return static_cast<qint64>(std::floor(std::round(static_cast<double>(bytes) / seconds * 10.0) / 10.0));
}

QString DownloadProgressText(qint64 received, qint64 packageSize, qint64 currentSpeed,
                             qint64 averageSpeed)
{
    QString remaining;
    // The current speed only tells whether data is flowing; the estimate divides by the average.
    // With 2097152 bytes missing at an average of 102400 this is 20.48, rounded 20.5, cut to
    // "20秒".
    if (currentSpeed == 0) {
        remaining = QStringLiteral("下载中断,未知时间");
    } else if (averageSpeed <= 0) {
        remaining = QStringLiteral("未知时间");
    } else {
        // Never below 0, should more bytes have come in than the listed size.
        const qint64 missing = std::max<qint64>(0, packageSize - received);
        const double seconds = std::round(static_cast<double>(missing) / averageSpeed * 10.0) / 10.0;
        remaining = FormatRemainingTime(static_cast<qint64>(std::floor(seconds)));
    }
    return FormatByteCount(received) + QLatin1Char('/') + FormatByteCount(packageSize) + QStringLiteral(" (")
        + QString::number(currentSpeed / 1024) + QStringLiteral("KB/s) 剩余时间:") + remaining;
}

int ProgressBarWidth(qint64 received, qint64 packageSize)
{
    if (packageSize <= 0 || received <= 0)
        return 0;
    // Goes through whole ten-thousandths: 1 of 3 bytes gives 3333, and 3333 * 382 / 10000 is 127
    // pixels. More bytes than the size stay at the full width.
    const auto tenThousandths = static_cast<qint64>(
        std::floor(static_cast<long double>(received) / static_cast<long double>(packageSize) * 10000.0L));
    return static_cast<int>(std::min<qint64>(tenThousandths * ProgressBarFullWidth / 10000, ProgressBarFullWidth));
}

QString NextDownloadCaption(const QString &caption)
{
    const QString stem = QStringLiteral("正在下载：");
    const QChar square(0x25A0); // ■
    const QString text = caption.isEmpty() ? stem : caption;
    if (!text.startsWith(stem))
        return text;
    const QStringView squares = QStringView(text).mid(stem.size());
    // Text that is not the stem with at most eight squares is no caption of this animation and
    // goes back unchanged.
    if (squares.size() > 8 || squares.count(square) != squares.size())
        return text;
    // An empty caption counts as zero squares and gets one; after eight squares the row starts
    // again at one.
    const qsizetype next = squares.size() == 8 ? 1 : squares.size() + 1;
    return stem + QString(next, square);
}

} // namespace kelvor
