#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvor {

// Database files (the replacement for the Jet engine): SQLite files through SQLCipher.
//
// A file with a key is enciphered with SQLCipher's key; a file without one is a plain
// SQLite file that any SQLite tool reads. Statements take their values only as bound
// parameters ("?"), never pasted into the statement text. Every failure leaves its text in
// errorText(); nothing here talks to the user.

class Database;

// One prepared statement of an open Database. Bind the values, then step() through the
// rows. Valid while its Database stays open.
class DatabaseStatement {
public:
    DatabaseStatement() = default;
    ~DatabaseStatement();
    DatabaseStatement(DatabaseStatement &&other) noexcept;
    DatabaseStatement &operator=(DatabaseStatement &&other) noexcept;
    DatabaseStatement(const DatabaseStatement &) = delete;
    DatabaseStatement &operator=(const DatabaseStatement &) = delete;

    // False when the statement text could not be prepared (see the database's errorText()).
    bool isValid() const { return statement_ != nullptr; }

    // Binds the values to the parameters 1, 2, … in order: a null QVariant as NULL, whole
    // numbers and booleans as integers, reals as reals, QByteArray as a blob, all else as
    // text. False when a value does not fit the statement.
    bool bind(const QVariantList &values);

    // Runs the statement one row further: true while a row stands ready to be read; false
    // at the end or on a failure (then failed() is true).
    bool step();
    bool failed() const { return failed_; }

    // Runs the statement to its end; false on a failure.
    bool run();

    // Makes the statement ready to run again with new bindings.
    void reset();

    int columnCount() const;
    // The value of a column of the current row: null, qint64, double, QString or QByteArray.
    QVariant value(int column) const;
    QString text(int column) const;

private:
    friend class Database;
    DatabaseStatement(Database *database, sqlite3_stmt *statement);

    Database *database_ = nullptr;
    sqlite3_stmt *statement_ = nullptr;
    bool failed_ = false;
};

class Database {
public:
    // Why an open() or create() failed.
    enum class Failure {
        None,
        Missing,        // no file at that path
        NotAFile,       // something other than a regular file (a folder, a pipe, a device) is there
        Exists,         // create() found a file already there
        KeyRefused,     // the key (or the lack of one) does not read the file, or it is no database
        Damaged,        // a database file whose pages do not read back whole
        CannotOpen,     // the file or its folder cannot be read or written
        StatementFailed // a statement of create() failed
    };

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    enum class Access {
        ReadWrite,
        ReadOnly,
        // A copy nothing else writes (a backup before it takes its place): read without
        // locks, and without a journal, log or log index beside it, also when the file was
        // left in write-ahead-log mode.
        ReadOnlyCopy,
    };

    // Opens an existing regular file with the key (empty: none), first removing what
    // interrupted creations and key changes of it left beside it. A key that does not
    // read the file is refused before anything is written, and so is a file whose pages
    // fail the integrity check (Damaged): the file stays as it was and the database stays
    // closed. A plain database file whose first page is unreadable is Damaged, not
    // KeyRefused: no key can read it.
    bool open(const QString &path, const QString &key, Access access = Access::ReadWrite);

    // Makes a new file with the key (empty: none) holding what the statements create,
    // written to a marked temporary file beside it (AtomicFile) that takes the path only
    // when all of them succeeded, and opens it. Refused when the path already exists, and,
    // with the system's reason, when its name leaves no room for its journal's
    // (DatabaseNameRefusal).
    bool create(const QString &path, const QString &key, const QStringList &statements);

    void close();
    // Exchanges the open files (and their keys) of the two databases.
    void swap(Database &other) noexcept;
    bool isOpen() const { return handle_ != nullptr; }
    QString path() const { return path_; }
    Failure failure() const { return failure_; }

    // The text of the last failure; empty after a call that succeeded.
    QString errorText() const { return errorText_; }

    // Prepares one statement; an invalid statement on failure.
    DatabaseStatement prepare(const QString &sql);

    // Prepares, binds and runs one statement to its end.
    bool execute(const QString &sql, const QVariantList &values = {});

    // The first column of the first row of a query; a null QVariant when there is none or
    // the query failed (see errorText()).
    QVariant queryValue(const QString &sql, const QVariantList &values = {});

    bool beginTransaction();
    bool commit();
    // Undoes the open transaction; keeps the text of the failure that led to it.
    void rollback();

    // The rowid of the last row inserted on this connection.
    qint64 lastInsertRowId() const;
    // Rows changed by the last statement.
    int changes() const;

    // Changes the key of the open file to the new key (empty: none). The content is copied
    // into a marked temporary file with the new key; the copy replaces the old file whole
    // only when it reads back with the new key holding every row of every table with its
    // rowid, and the change succeeds only when the file in its place then opens with the
    // new key. On failure the old file stays as it was and the database is open on it again
    // with the old key. A copy left by an interrupted change (it may hold the rows without
    // a key) is removed at the next open() of the file, with the super-journal SQLite may
    // have left for the copy.
    bool changeKey(const QString &newKey);

    // The SQLCipher version the layer runs on ("3.4.1"); empty when SQLCipher is missing.
    QString cipherVersion();

private:
    friend class DatabaseStatement;
    bool openHandle(const QString &path, const QString &key, int flags);
    bool checkPages();
    bool exportTo(const QString &targetPath, const QString &newKey);
    bool copyRowids();
    // The names of the file's own tables (not SQLite's); nothing when they cannot be read.
    std::optional<QStringList> tableNames();
    bool hasRowids(const QString &quotedTable);
    bool checkCopy(const QString &copyPath, const QString &newKey);
    bool fail(Failure failure, const QString &text);
    bool failFromHandle(const QString &context);
    void succeed();

    sqlite3 *handle_ = nullptr;
    QString path_;
    QString key_;
    Failure failure_ = Failure::None;
    QString errorText_;
};

// Why a database cannot be made at the path: the system's reason ("File name too long")
// when the file's name with the suffix of its journal, "-journal", is longer than the
// folder's names may be; empty when it fits.
QString DatabaseNameRefusal(const QString &path);

} // namespace kelvor
