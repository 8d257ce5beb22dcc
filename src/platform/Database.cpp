#include "platform/Database.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace kelvor {

namespace {

const QString JournalSuffix = QStringLiteral("-journal");

// True when fileName is a super-journal SQLite made for a transaction over the database
// and an attached one: "<name>-mj", six hexadecimal digits, "9" and two more.
bool IsSuperJournalOf(const QString &fileName, const QString &name)
{
    const QString prefix = name + QStringLiteral("-mj");
    if (fileName.size() != prefix.size() + 9 || !fileName.startsWith(prefix))
        return false;
    const QStringView digits = QStringView(fileName).right(9);
    if (digits[6] != u'9')
        return false;
    for (const QChar c : digits)
        if (!(c.isDigit() || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// Removes the marked temporaries that interrupted creations and key changes of the file
// left beside it, with the journals SQLite kept for them (RemoveTemporariesOf), and the
// super-journals of their transactions. A super-journal is left alone while the database has
// a journal of its own: that journal may name it, and SQLite decides by the super-journal
// whether to roll it back.
void RemoveDatabaseTemporaries(const QString &path)
{
    RemoveTemporariesOf(path);
    if (QFileInfo::exists(path + JournalSuffix))
        return;
    const QFileInfo info(path);
    const QString name = info.fileName();
    QDir folder = info.absoluteDir();
    const QStringList superJournals =
        folder.entryList({name + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &superJournal : superJournals)
        if (IsSuperJournalOf(superJournal, name))
            folder.remove(superJournal);
}

// A double-quoted SQL name, its quotes doubled.
QString QuotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// True when the file begins as a plain SQLite file does. An enciphered file begins with
// random bytes, so a file with this start that does not read without a key is damaged.
bool HasPlainHeader(const QString &path)
{
    return RegularFile(path).read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

// --- DatabaseStatement -------------------------------------------------------------------

DatabaseStatement::DatabaseStatement(Database *database, sqlite3_stmt *statement)
    : database_(database), statement_(statement)
{
}

DatabaseStatement::~DatabaseStatement()
{
    sqlite3_finalize(statement_);
}

DatabaseStatement::DatabaseStatement(DatabaseStatement &&other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)), failed_(other.failed_)
{
}

DatabaseStatement &DatabaseStatement::operator=(DatabaseStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(statement_);
        database_ = std::exchange(other.database_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
        failed_ = other.failed_;
    }
    return *this;
}

bool DatabaseStatement::bind(const QVariantList &values)
{
    if (!statement_)
        return false;
    if (values.size() != sqlite3_bind_parameter_count(statement_)) {
        failed_ = true;
        database_->fail(Database::Failure::None,
                        QStringLiteral("参数个数不符:需要 %1 个,给了 %2 个")
                            .arg(sqlite3_bind_parameter_count(statement_))
                            .arg(values.size()));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values[i];
        const int index = i + 1;
        int result = SQLITE_OK;
        switch (value.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            result = sqlite3_bind_null(statement_, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            result = sqlite3_bind_int64(statement_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            result = sqlite3_bind_double(statement_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob64(statement_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (value.isNull() && value.metaType().id() != QMetaType::QString) {
                result = sqlite3_bind_null(statement_, index);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text64(statement_, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (result != SQLITE_OK) {
            failed_ = true;
            database_->failFromHandle(QStringLiteral("绑定参数"));
            return false;
        }
    }
    return true;
}

bool DatabaseStatement::step()
{
    if (!statement_ || failed_)
        return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE) {
        failed_ = true;
        database_->failFromHandle(QString());
    }
    return false;
}

bool DatabaseStatement::run()
{
    while (step()) {
    }
    return statement_ && !failed_;
}

void DatabaseStatement::reset()
{
    if (!statement_)
        return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    failed_ = false;
}

int DatabaseStatement::columnCount() const
{
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

QVariant DatabaseStatement::value(int column) const
{
    if (!statement_)
        return {};
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(statement_, column);
        return QVariant(QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(statement_, column)));
    }
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(statement_, column)));
    }
    default:
        return {};
    }
}

QString DatabaseStatement::text(int column) const
{
    return value(column).toString();
}

// --- Database ----------------------------------------------------------------------------

Database::~Database()
{
    close();
}

bool Database::fail(Failure failure, const QString &text)
{
    failure_ = failure;
    errorText_ = text;
    return false;
}

bool Database::failFromHandle(const QString &context)
{
    const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QStringLiteral("数据库未打开");
    return fail(Failure::None, context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

void Database::succeed()
{
    failure_ = Failure::None;
    errorText_.clear();
}

void Database::close()
{
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    path_.clear();
    key_.clear();
}

void Database::swap(Database &other) noexcept
{
    std::swap(handle_, other.handle_);
    std::swap(path_, other.path_);
    std::swap(key_, other.key_);
    std::swap(failure_, other.failure_);
    std::swap(errorText_, other.errorText_);
}

bool Database::openHandle(const QString &path, const QString &key, int flags)
{
    close();
    // A file opened as a URI ("immutable": a copy nothing else writes) has its name escaped.
    const QByteArray fileName = flags & SQLITE_OPEN_URI
                                    ? "file:" + QFile::encodeName(path).toPercentEncoding("/") + "?immutable=1"
                                    : QFile::encodeName(path);
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(fileName.constData(), &handle, flags, nullptr) != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
        sqlite3_close_v2(handle);
        return fail(Failure::CannotOpen, QStringLiteral("不能打开数据库文件 %1: %2").arg(path, message));
    }
    if (!key.isEmpty()) {
        const QByteArray keyBytes = key.toUtf8();
        if (sqlite3_key_v2(handle, "main", keyBytes.constData(), int(keyBytes.size())) != SQLITE_OK) {
            sqlite3_close_v2(handle);
            return fail(Failure::CannotOpen, QStringLiteral("不能为数据库文件 %1 设置密码").arg(path));
        }
    }
    // The first read tells whether the key fits: a wrong key, a missing one, a key given
    // for a plain file and a file that is no database all read as "not a database". It
    // also rolls back what an interrupted write left in a hot journal.
    const int check = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        const int code = sqlite3_errcode(handle) & 0xff;
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close_v2(handle);
        if (code == SQLITE_CORRUPT || (code == SQLITE_NOTADB && key.isEmpty() && HasPlainHeader(path)))
            return fail(Failure::Damaged, QStringLiteral("数据库文件已损坏: %1").arg(path));
        if (code == SQLITE_NOTADB)
            return fail(Failure::KeyRefused,
                        QStringLiteral("密码错误或不是数据库文件: %1").arg(path));
        return fail(Failure::CannotOpen, QStringLiteral("不能读取数据库文件 %1: %2").arg(path, message));
    }
    // Enciphered pages are deciphered each time they enter the page cache: a cache that
    // holds a year of attendance records keeps repeated queries from deciphering again.
    sqlite3_exec(handle, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    handle_ = handle;
    path_ = path;
    key_ = key;
    succeed();
    return true;
}

bool Database::checkPages()
{
    // quick_check reads every page (and, enciphered, checks each page's authentication):
    // a damaged page answers with something other than the one row "ok", or fails.
    DatabaseStatement check = prepare(QStringLiteral("PRAGMA quick_check"));
    const bool whole = check.step() && check.text(0) == QStringLiteral("ok") && !check.step() && !check.failed();
    check = DatabaseStatement();
    if (whole)
        return true;
    const QString path = path_;
    close();
    return fail(Failure::Damaged, QStringLiteral("数据库文件已损坏: %1").arg(path));
}

bool Database::open(const QString &path, const QString &key, Access access)
{
    close();
    // Only a regular file, looked at without waiting: opening a pipe would wait for a writer
    // for ever.
    switch (RegularFile(path).kind()) {
    case RegularFile::Kind::Missing:
        return fail(Failure::Missing, QStringLiteral("数据库文件不存在: %1").arg(path));
    case RegularFile::Kind::NotAFile:
        return fail(Failure::NotAFile, QStringLiteral("不是数据库文件: %1").arg(path));
    default:
        break;
    }
    RemoveDatabaseTemporaries(path);
    const int flags = access == Access::ReadWrite  ? SQLITE_OPEN_READWRITE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    return openHandle(path, key, flags) && checkPages();
}

bool Database::create(const QString &path, const QString &key, const QStringList &statements)
{
    close();
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(Failure::Exists, QStringLiteral("文件已存在: %1").arg(path));
    if (const QString refusal = DatabaseNameRefusal(path); !refusal.isEmpty())
        return fail(Failure::CannotOpen, refusal);
    RemoveDatabaseTemporaries(path);
    AtomicFile file(path);
    if (!file.open(AtomicFile::Filling::ByPath))
        return fail(Failure::CannotOpen, QStringLiteral("不能在此文件夹中建立文件 %1: %2").arg(path, file.errorString()));
    const QString temporary = file.temporaryPath();
    if (!openHandle(temporary, key, SQLITE_OPEN_READWRITE))
        return false;
    for (const QString &statement : statements) {
        if (!execute(statement)) {
            const QString message = errorText_;
            close();
            return fail(Failure::StatementFailed, message);
        }
    }
    close();
    if (!file.commit())
        return fail(Failure::CannotOpen, QStringLiteral("不能建立数据库文件 %1: %2").arg(path, file.errorString()));
    return openHandle(path, key, SQLITE_OPEN_READWRITE);
}

DatabaseStatement Database::prepare(const QString &sql)
{
    if (!handle_) {
        fail(Failure::None, QStringLiteral("数据库未打开"));
        return {};
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        failFromHandle(QString());
        return {};
    }
    succeed();
    return DatabaseStatement(this, statement);
}

bool Database::execute(const QString &sql, const QVariantList &values)
{
    DatabaseStatement statement = prepare(sql);
    return statement.isValid() && statement.bind(values) && statement.run();
}

QVariant Database::queryValue(const QString &sql, const QVariantList &values)
{
    DatabaseStatement statement = prepare(sql);
    if (!statement.isValid() || !statement.bind(values) || !statement.step())
        return {};
    return statement.value(0);
}

bool Database::beginTransaction()
{
    return execute(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit()
{
    return execute(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (handle_ && !sqlite3_get_autocommit(handle_))
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

qint64 Database::lastInsertRowId() const
{
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

int Database::changes() const
{
    return handle_ ? sqlite3_changes(handle_) : 0;
}

QString Database::cipherVersion()
{
    return queryValue(QStringLiteral("PRAGMA cipher_version")).toString();
}

bool Database::copyRowids()
{
    // sqlcipher_export copies the rows without their rowids; a table without an integer
    // primary key (the attendance records) would come out renumbered, and whoever holds a
    // rowid of it would then reach another row. Each such table is copied again with them.
    const std::optional<QStringList> tables = tableNames();
    if (!tables)
        return false;
    for (const QString &table : *tables) {
        const QString name = QuotedName(table);
        // A table without rowids has nothing to keep.
        if (!hasRowids(name))
            continue;
        QStringList columns;
        int keyColumns = 0;
        bool integerKey = false;
        DatabaseStatement info = prepare(QStringLiteral("PRAGMA main.table_info(%1)").arg(name));
        while (info.step()) {
            columns << QuotedName(info.text(1));
            if (info.value(5).toLongLong() > 0) {
                ++keyColumns;
                integerKey = info.text(2).compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
            }
        }
        if (info.failed())
            return false;
        // An INTEGER PRIMARY KEY is the rowid itself and came over with the rows.
        if (keyColumns == 1 && integerKey)
            continue;
        const QString list = columns.join(QLatin1Char(','));
        if (!execute(QStringLiteral("DELETE FROM target.%1").arg(name))
            || !execute(QStringLiteral("INSERT INTO target.%1(rowid,%2) SELECT rowid,%2 FROM main.%1").arg(name, list)))
            return false;
    }
    return true;
}

bool Database::exportTo(const QString &targetPath, const QString &newKey)
{
    // An empty key makes the attached file a plain one.
    if (!execute(QStringLiteral("ATTACH DATABASE ? AS target KEY ?"), {targetPath, newKey}))
        return false;
    bool copied = queryValue(QStringLiteral("SELECT sqlcipher_export('target')")).isNull() && errorText_.isEmpty();
    if (copied) {
        // A deferred transaction only reads the file itself: written is the copy alone, so
        // SQLite needs no super-journal, whose name (the file's own and twelve bytes more)
        // a long name would leave no room for.
        copied = execute(QStringLiteral("BEGIN")) && copyRowids() && commit();
        if (!copied)
            rollback();
    }
    const QString message = errorText_;
    execute(QStringLiteral("DETACH DATABASE target"));
    if (!copied)
        return fail(Failure::None, message);
    return true;
}

std::optional<QStringList> Database::tableNames()
{
    QStringList tables;
    DatabaseStatement list = prepare(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    while (list.step())
        tables << list.text(0);
    if (list.failed())
        return std::nullopt;
    return tables;
}

bool Database::hasRowids(const QString &quotedTable)
{
    return prepare(QStringLiteral("SELECT rowid FROM main.%1 LIMIT 0").arg(quotedTable)).isValid();
}

bool Database::checkCopy(const QString &copyPath, const QString &newKey)
{
    // The copy is attached afresh, so that its pages are read back from the disk with the
    // new key; every table of the file must come back in it row for row, rowids included.
    if (!execute(QStringLiteral("ATTACH DATABASE ? AS replacement KEY ?"), {copyPath, newKey}))
        return false;
    const auto rowsDiffer = [this](const QString &columns, const QString &table, const char *from, const char *to) {
        const QVariant count = queryValue(QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM %2.%3 EXCEPT SELECT %1 FROM %4.%3)")
                                              .arg(columns, QLatin1String(from), table, QLatin1String(to)));
        return count.isNull() || count.toLongLong() != 0;
    };
    bool whole = queryValue(QStringLiteral("PRAGMA replacement.quick_check")).toString() == QStringLiteral("ok");
    const std::optional<QStringList> tables = whole ? tableNames() : std::nullopt;
    whole = whole && tables;
    for (qsizetype i = 0; whole && i < tables->size(); ++i) {
        const QString name = QuotedName(tables->at(i));
        const QString columns = hasRowids(name) ? QStringLiteral("rowid, *") : QStringLiteral("*");
        whole = !rowsDiffer(columns, name, "main", "replacement") && !rowsDiffer(columns, name, "replacement", "main");
    }
    const QString message = errorText_.isEmpty() ? QStringLiteral("数据库副本与原文件不符: %1").arg(copyPath) : errorText_;
    execute(QStringLiteral("DETACH DATABASE replacement"));
    if (!whole)
        return fail(Failure::None, message);
    return true;
}

bool Database::changeKey(const QString &newKey)
{
    if (!handle_)
        return fail(Failure::None, QStringLiteral("数据库未打开"));
    const QString path = path_;
    const QString oldKey = key_;
    if (oldKey.isEmpty() && newKey.isEmpty()) {
        succeed();
        return true;
    }

    // Every change, also from one key to another, goes through a copy with the new key that
    // replaces the file whole: SQLCipher's own re-enciphering in place can report success
    // after a full disk made it roll back, and the file would then keep the old key while
    // this connection went on writing with the new one.
    AtomicFile file(path);
    if (!file.open(AtomicFile::Filling::ByPath))
        return fail(Failure::CannotOpen, QStringLiteral("不能在此文件夹中建立文件 %1: %2").arg(path, file.errorString()));
    if (!exportTo(file.temporaryPath(), newKey) || !checkCopy(file.temporaryPath(), newKey))
        return false;
    close();
    if (!file.commit()) {
        const QString reason = file.errorString();
        openHandle(path, oldKey, SQLITE_OPEN_READWRITE);
        return fail(Failure::CannotOpen, QStringLiteral("不能替换数据库文件 %1: %2").arg(path, reason));
    }
    // The key has changed only when the file in its place opens with it.
    if (openHandle(path, newKey, SQLITE_OPEN_READWRITE) && checkPages())
        return true;
    const QString reason = errorText_;
    openHandle(path, oldKey, SQLITE_OPEN_READWRITE);
    return fail(Failure::CannotOpen, reason);
}

QString DatabaseNameRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (QFile::encodeName(info.fileName() + JournalSuffix).size() <= NameLimitOf(info.absolutePath()))
        return {};
    return QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
}

} // namespace kelvor
