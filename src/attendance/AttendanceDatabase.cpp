/*
 * Finds the attendance database that goes with a timetable document, opens or creates it, keeps a
 * backup copy and changes its password. A connect first derives the path, then creates a missing
 * file, keeps a connection already on that file, or opens the existing one. Creating and opening
 * both end with a backup attempt, whose failure is reported without undoing the connection. The
 * password change derives the same path, so it can recognise the open connection and change the
 * key through it.
 */
#include "attendance/AttendanceDatabase.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvor {

namespace text = attendancetext;

// The chosen path wins only when the switch is on and the path is not empty. Otherwise the path
// follows the document: the suffix replaces the extension, or is appended when there is none, and
// folders named TimetableFolderName become RecordsFolder.
QString AttendanceDatabasePath(const QString &documentPath, const QString &useChosen,
                               const QString &chosenPath)
{
    if (useChosen == settings::True && !chosenPath.isEmpty())
        return chosenPath;
    // The split keeps empty parts, so a leading "/" survives the join, and the list has at least
    // one entry for last().
    QStringList parts = documentPath.split(QLatin1Char('/'));
    QString &name = parts.last();
    if (name.contains(documenttext::Extension))
        name.replace(documenttext::Extension, text::DatabaseSuffix);
    else
        name += text::DatabaseSuffix;
    // The bound i + 1 < size leaves out the file name: for "/a/b.x" the parts are "", "a" and
    // "b.x", and only the first two are compared with the folder name.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == TimetableFolderName)
            parts[i] = text::RecordsFolder;
    }
    return parts.join(QLatin1Char('/'));
}

QString AttendanceDatabasePath(const DocumentState &document)
{
    using namespace settings;
    return AttendanceDatabasePath(document.gDocumentPath, ReadSetting(AttendanceDatabaseSection, UseChosenDatabaseKey),
                                  ReadSetting(AttendanceDatabaseSection, DatabasePathKey));
}

// The path depends on no document, so a new backup takes the place of the previous one, whichever
// database that came from.
QString AttendanceBackupPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(data).filePath(text::BackupFolder + QLatin1Char('/') + text::BackupFile);
}

void PrepareAttendanceBackupFolder()
{
    const QString folder = QFileInfo(AttendanceBackupPath()).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Checks the structure only: the table must exist and have every column of RecordColumns. Further
// columns do no harm, and a closed database gives false.
bool IsAttendanceDatabase(Database &database)
{
    if (!database.isOpen()
        || database.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                               {text::TableName}).toLongLong() != 1)
        return false;
    QStringList missing = text::RecordColumns;
    DatabaseStatement columns = database.prepare(QStringLiteral("PRAGMA table_info(考勤记录)"));
    while (columns.step())
        missing.removeAll(columns.text(1));
    // step() also ends the loop on an error, so failed() is asked before the list of missing
    // columns is believed.
    return !columns.failed() && missing.isEmpty();
}

// Copies the file's bytes to a temporary file, opens that copy as a check, and only then commits
// it as the backup. Failing at any step before the commit leaves the last backup in place. `error`
// may be null.
bool BackUpAttendanceDatabase(Database &database, const QString &key, QString *error)
{
    const auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!IsAttendanceDatabase(database))
        return failed(text::NotAttendanceFile + database.path());
    PrepareAttendanceBackupFolder();
    const QString backup = AttendanceBackupPath();
    AtomicFile copy(backup);
    if (!copy.open())
        return failed(copy.errorString());
    {
        // A file another tool left in write-ahead-log mode may hold records in its log:
        // they go into the file first (nothing happens in the usual rollback mode).
        database.execute(QStringLiteral("PRAGMA wal_checkpoint"));
        // The read lock keeps the file as it is while its bytes are copied.
        if (!database.execute(QStringLiteral("BEGIN")) || database.queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).isNull()) {
            // BEGIN alone takes no lock in SQLite; the count after it does the first read, which
            // does. An empty table counts 0, which is not null, so null means that the read
            // failed.
            database.rollback();
            return failed(database.errorText());
        }
        // Raw bytes are copied, so an encrypted database stays encrypted in the backup and opens
        // with the same key.
        RegularFile source(database.path());
        bool read = source.isOpen();
        // Blocks are at most 1 MiB (1 << 20 bytes), so a large file is never held in memory whole.
        // A failed write clears `read` and ends the loop.
        for (QByteArray block; read && !(block = source.read(1 << 20)).isEmpty();)
            read = copy.write(block);
        // An empty block means the end of the file or a read error; only the error text tells them
        // apart.
        read = read && source.errorString().isEmpty();
        database.rollback();
        if (!read)
            return failed(!copy.errorString().isEmpty()    ? copy.errorString()
                          : !source.errorString().isEmpty() ? source.errorString()
                                                            : text::NotAttendanceFile + database.path());
    }
    {
        // The key must open the copy and the table must be found in it before it may replace the
        // last good backup. The block ends the check's connection before the commit.
        Database check;
        if (!check.open(copy.temporaryPath(), key, Database::Access::ReadOnlyCopy) || !IsAttendanceDatabase(check))
            return failed(check.errorText().isEmpty() ? text::NotAttendanceFile + backup : check.errorText());
    }
    if (!copy.commit())
        return failed(copy.errorString());
    QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

namespace {

// Copies the database to the backup; a copy that cannot be made is no reason to stop the
// work, but the user is told once, with the folder and the reason.
void BackUpOrWarn(Database &database, const QString &key, Prompts &prompts)
{
    QString reason;
    // The result goes no further than this message, so the callers still report Connected.
    if (!BackUpAttendanceDatabase(database, key, &reason))
        prompts.message(text::BackupFailed + QFileInfo(AttendanceBackupPath()).absolutePath() + QLatin1Char('\n') + reason,
                        MessageIcon::Warning);
}

} // namespace

// Three results: nothing when the two entries differ, an empty string when the first is left empty
// (the second is then not asked for), otherwise the password. Callers must tell nothing, which
// stops them, from empty, which is a valid answer.
std::optional<QString> AskNewAttendancePassword(Prompts &prompts, const QString &firstPrompt)
{
    const QString password = prompts.input(QString(), firstPrompt, QString(), true);
    if (password.isEmpty())
        return QString();
    const QString again = prompts.input(QString(), text::PasswordAgainPrompt, QString(), true);
    if (again != password) {
        prompts.message(documenttext::PasswordMismatchMessage, MessageIcon::Information);
        return std::nullopt;
    }
    return password;
}

// Compares absolute paths, so a relative and an absolute spelling of one file match. Links are not
// resolved.
bool AttendanceConnection::isOpenOn(const QString &path) const
{
    return database_.isOpen()
        && QFileInfo(database_.path()).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

// Asks everything before touching the disk, so a refused name or mismatched passwords leave no
// file behind. Declining the password question still creates the database, with an empty password.
AttendanceConnection::Outcome AttendanceConnection::create(const QString &path, Prompts &prompts)
{
    const auto cannotOpen = [&](const QString &reason) {
        prompts.message(text::CannotOpen + path + QLatin1Char('\n') + reason, MessageIcon::Warning);
        return Outcome::Failed;
    };
    // A name the folder cannot hold with its journal is said before any question.
    if (const QString refusal = DatabaseNameRefusal(path); !refusal.isEmpty())
        return cannotOpen(refusal);
    QString password;
    if (prompts.ask(text::CreateQuestion, MessageIcon::Information)) {
        const std::optional<QString> typed = AskNewAttendancePassword(prompts, text::PasswordPrompt);
        if (!typed)
            return Outcome::Failed;
        password = *typed;
    }
    Database created;
    if (!created.create(path, password, {text::CreateTableStatement}))
        return cannotOpen(created.errorText());
    // The creating connection is closed first, so database_ is the only one left on the new file.
    created.close();
    // The records are the teachers' own: owner-only, as the backup copy is. A key change
    // later keeps these permissions.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!database_.open(path, password))
        return cannotOpen(database_.errorText());
    BackUpOrWarn(database_, password, prompts);
    return Outcome::Connected;
}

// Works on a local candidate, so every refusal or failure leaves the present connection as it was.
// Refused stands for a password problem, Failed for the rest.
AttendanceConnection::Outcome AttendanceConnection::openExisting(const QString &path, Prompts &prompts)
{
    Database candidate;
    QString password;
    // The empty password is tried first, so a file without one opens with no question. The user
    // gets one try; if the second open fails for a reason other than the key, the switch below
    // reports it.
    if (!candidate.open(path, QString()) && candidate.failure() == Database::Failure::KeyRefused) {
        password = prompts.input(QString(), text::PasswordPrompt, QString(), true);
        if (password.isEmpty() || (!candidate.open(path, password) && candidate.failure() == Database::Failure::KeyRefused)) {
            prompts.message(text::WrongPassword, MessageIcon::Information);
            return Outcome::Refused;
        }
    }
    if (!candidate.isOpen()) {
        switch (candidate.failure()) {
        case Database::Failure::Damaged:
            prompts.message(text::DamagedFile + path, MessageIcon::Warning);
            break;
        case Database::Failure::NotAFile:
            prompts.message(text::NotAttendanceFile + path, MessageIcon::Warning);
            break;
        default:
            prompts.message(text::CannotOpen + path, MessageIcon::Warning);
            break;
        }
        return Outcome::Failed;
    }
    // Another program's database is neither opened nor copied over the last good backup.
    if (!IsAttendanceDatabase(candidate)) {
        prompts.message(text::NotAttendanceFile + path, MessageIcon::Warning);
        return Outcome::Failed;
    }
    // A file that can be read but not written is no use to the window either.
    if (!QFileInfo(path).isWritable()) {
        prompts.message(text::CannotOpen + path, MessageIcon::Warning);
        return Outcome::Failed;
    }
    // The backup needs the password too, since it opens its copy with it.
    BackUpOrWarn(candidate, password, prompts);
    // The connection goes over to the file just opened (opening again would check the key
    // and every page a second time).
    database_.swap(candidate);
    return Outcome::Connected;
}

// The only source of NoDatabase, given when the file is missing and may not be created. A
// connection already on the path is kept, with no new password question and no new backup.
AttendanceConnection::Outcome AttendanceConnection::connect(const DocumentState &document, Prompts &prompts,
                                                            bool createWhenMissing)
{
    const QString path = AttendanceDatabasePath(document);
    // SQLite creates a file but not its folder, so the folder must be there before create() runs.
    if (createWhenMissing)
        QDir().mkpath(QFileInfo(path).absolutePath());
    PrepareAttendanceBackupFolder();
    if (!QFileInfo::exists(path)) {
        if (!createWhenMissing) {
            prompts.message(text::NoDatabase, MessageIcon::Information);
            return Outcome::NoDatabase;
        }
        return create(path, prompts);
    }
    if (isOpenOn(path))
        return Outcome::Connected;
    return openExisting(path, prompts);
}

// Opening with an empty password shows whether there is a password to change at all. Only then
// does `settle` run, before any password is typed; when it returns false, nothing is changed.
void ChangeAttendancePassword(const DocumentState &document, Prompts &prompts,
                              AttendanceConnection &connection, const SettleBeforePasswordChange &settle)
{
    const QString path = AttendanceDatabasePath(document);
    if (!QFileInfo::exists(path)) {
        prompts.message(text::NoFileYet, MessageIcon::Information);
        return;
    }
    Database probe;
    if (probe.open(path, QString())) {
        prompts.message(text::NoPasswordSet, MessageIcon::Information);
        return;
    }
    if (!settle())
        return;
    const QString oldPassword = prompts.input(QString(), text::OldPasswordPrompt, QString(), true);
    // The old password is proved by opening the file with it, even when the attendance connection
    // is already open.
    if (oldPassword.isEmpty() || !probe.open(path, oldPassword)) {
        prompts.message(text::OldPasswordWrong, MessageIcon::Information);
        return;
    }
    const std::optional<QString> newPassword = AskNewAttendancePassword(prompts, text::NewPasswordPrompt);
    if (!newPassword)
        return;
    // The attendance connection, when it is open on this file, changes the key itself and
    // goes on with the new one; otherwise the probe does it.
    Database &changer = connection.isOpenOn(path) ? connection.database() : probe;
    // Leaves one connection of the two on the file while its key changes.
    if (&changer != &probe)
        probe.close();
    if (!changer.changeKey(*newPassword)) {
        prompts.message(text::ChangeFailed, MessageIcon::Critical);
        return;
    }
    prompts.message(text::ChangeSucceeded, MessageIcon::Information);
    prompts.message(text::PasswordChanged, MessageIcon::Information);
}

// The database path normally derives from the document's, so without a document nothing is asked.
void OnCancelAttendancePassword(const DocumentState &document, Prompts &prompts, AttendanceConnection &connection,
                                DocumentGates &gates, const SettleBeforePasswordChange &settle)
{
    if (gates.requireDocument())
        ChangeAttendancePassword(document, prompts, connection, settle);
}

} // namespace kelvor
