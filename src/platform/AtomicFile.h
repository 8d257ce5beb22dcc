#pragma once

#include <QByteArray>
#include <QString>

namespace kelvor {

// Every file the program writes replaces its target through this one path: the new content
// goes to a marked temporary file beside the target, every write and the final sync are
// checked, and only then is the temporary renamed over the target and the folder synced.
// On any failure the target stays as it was, byte for byte, the temporary is removed, and
// the system's own reason ("No space left on device") is kept for the caller to tell.
//
// The temporaries are named "<target's name>.~kelvor-XXXXXX" (six letters or digits), a
// name no user would choose, so that leftovers of an interrupted write can be recognised
// and removed without touching the user's own files. A temporary may be a database that
// SQLite fills by path, and SQLite names its journals after it: every temporary's name
// leaves room for the longest of those suffixes, and a target's name too long for that
// within the folder's limit on names is cut to fit (TemporaryStemOf).
//
// The writer respects what the user set: a file he may not write (no write permission, say
// 0444) is refused with the system's reason ("Permission denied") and stays as it is, the
// new file keeps the old one's mode and, where the user may give it, its group (a document
// shared in a group's folder stays the group's), and a target that is a symbolic link stays
// a link: the file it names is replaced, in its own folder, with temporaries beside it.
class AtomicFile {
public:
    // How the new content arrives.
    enum class Filling {
        Bytes,  // through write()
        ByPath, // another writer (a workbook library, a database engine, a PDF printer)
                // writes the file named by temporaryPath() itself
    };

    explicit AtomicFile(const QString &target);
    ~AtomicFile(); // removes the temporary unless commit() succeeded
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Removes the leftovers of earlier interrupted writes of this target, then creates the
    // temporary. The new file gets the target's permissions, or the usual ones for a new
    // file (0666 less the umask) when the target does not exist yet. False, with the
    // reason in errorString(), when the temporary cannot be made.
    [[nodiscard]] bool open(Filling filling = Filling::Bytes);

    // The temporary's path, for a writer that writes by path (Filling::ByPath).
    QString temporaryPath() const { return temporary_; }

    // Appends bytes; a failure is remembered, so commit() refuses afterwards.
    [[nodiscard]] bool write(const QByteArray &bytes);

    // Syncs the temporary to the disk, renames it over the target and syncs the folder.
    // False, with the reason in errorString() and the target untouched, when any step of
    // the whole write failed.
    [[nodiscard]] bool commit();

    // Gives the write up: the temporary is removed and the target stays as it was.
    void cancel();

    // Marks the write failed with a reason of the caller's (a writer by path that reported
    // a failure of its own); commit() then refuses.
    void fail(const QString &reason);

    QString errorString() const { return error_; }
    QString target() const { return target_; }

private:
    bool failWithSystemReason();

    QString target_;
    QString written_; // the file replaced: the target, its links followed
    QString temporary_;
    QString error_;
    int descriptor_ = -1;
    bool committed_ = false;
};

// The mark between a target's name and the six random letters of its temporaries.
inline constexpr char16_t TemporaryMark[] = u".~kelvor-";

// The longest suffix SQLite adds to a database's name for a file of its own beside it: the
// super-journal of a transaction over several files, "-mj" and nine letters. The others
// ("-journal", "-wal", "-shm") are shorter.
inline constexpr int LongestDatabaseSuffixBytes = 12;

// The suffixes of the files SQLite keeps beside a database while it is open or after an
// interrupted write: its rollback journal, its write-ahead log and the log's shared index.
inline constexpr const char *DatabaseCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// The longest name, in bytes, a file of the folder may have.
long NameLimitOf(const QString &folder);

// The part of a target's name its temporaries begin with: the whole name, or as much of it
// (whole characters) as leaves room for the mark, the six letters and the longest database
// suffix within nameLimit bytes.
QString TemporaryStemOf(const QString &targetName, long nameLimit = 255);

// The mkstemp pattern of the target's temporaries: "<folder>/<stem>.~kelvor-XXXXXX".
QString TemporaryPatternOf(const QString &target);

// True when fileName is a temporary of targetName ("课表.QKT.~kelvor-a1B2c3") in a folder
// whose names may be nameLimit bytes long.
bool IsTemporaryOf(const QString &fileName, const QString &targetName, long nameLimit = 255);

// Removes the temporaries that interrupted writes of the target left beside it, with the
// journals, logs and log indexes SQLite kept beside those that were databases.
void RemoveTemporariesOf(const QString &target);

// True when fileName is a temporary of some target ("index.html.~kelvor-a1B2c3"), or a file
// SQLite kept beside one ("kebiao.db.~kelvor-a1B2c3-journal"): a name only the program gives.
bool IsMarkedTemporary(const QString &fileName);

// A folder replaced whole. Its new content is written into a new folder beside it,
// "<folder's name>.~kelvor-XXXXXX", which then takes the folder's place in one step: a crash
// leaves either the old or the new folder, never a mixture, and the next replacement removes
// the new folder an interrupted one left behind. What the old folder holds beyond the new
// content (other than the program's own temporaries) is kept: it is linked into the new
// folder before the swap. A folder that is a link to another is replaced where it really is.
class AtomicFolder {
public:
    explicit AtomicFolder(const QString &target);
    ~AtomicFolder(); // removes the new folder unless commit() succeeded
    AtomicFolder(const AtomicFolder &) = delete;
    AtomicFolder &operator=(const AtomicFolder &) = delete;

    // Removes the new folders of earlier interrupted replacements, then makes the new folder,
    // with the old folder's permissions (or the usual ones for a new folder). The folder
    // above the target must exist. False, with the reason in errorString(), when the target
    // is no folder or the new folder cannot be made.
    [[nodiscard]] bool open();

    // Where the new content goes.
    QString newFolderPath() const { return newFolder_; }

    // Keeps the old folder's other entries, syncs the new folder, puts it in the old one's
    // place and removes the old content. False, with the reason in errorString() and the old
    // folder untouched, when a step before the swap failed.
    [[nodiscard]] bool commit();

    // Gives the replacement up: the new folder is removed and the old one stays as it was.
    void cancel();

    QString errorString() const { return error_; }

private:
    QString target_;    // the folder that is replaced, links resolved
    QString newFolder_;
    QString error_;
};

// Writes bytes to a file through an AtomicFile. False when nothing was written; the
// system's reason then goes to error when one is given.
[[nodiscard]] bool ReplaceFileBytes(const QString &path, const QByteArray &bytes,
                                    QString *error = nullptr);

} // namespace kelvor
