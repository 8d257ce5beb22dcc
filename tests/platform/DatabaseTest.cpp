/*
 * Tests the SQLCipher database wrapper on real files: creating, opening with and without a key,
 * bound statements, transactions, key changes, and what stays on disk when one of these fails.
 * makeFile lays down a file with one row and closes it; namesWithKey reads it back on a fresh
 * connection, so checks see what was stored and not what a live connection holds. The failure
 * tests share a pattern: take the file's bytes, provoke the failure, then compare the bytes and
 * the folder's listing. The parameterised suites build on the same fixture and vary the keys, the
 * obstacle or the damage.
 */
#include "platform/Database.h"
#include "support/FileSizeLimit.h"
#include "support/ModesBindRoot.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor;
using kelvor::test::readBytes;

namespace {

// A text, an integer and a real column, so that binding is tried with each of these types.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE 记录 (姓名 TEXT(20), 节数 INTEGER, 天数 REAL)"),
};

class DatabaseTest : public kelvor::test::HomeTest {
protected:
    QString path() const { return home.file(QStringLiteral("考勤.db")); }

    // Creates the file with the key and one row in it, and closes it.
    void makeFile(const QString &key)
    {
        Database db;
        // An ASSERT in a helper ends only the helper: the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(db.create(path(), key, kSchema)) << db.errorText().toStdString();
        // The first row, so it takes rowid 1 and the next insert gets 2, which the binding test
        // relies on.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, ?, ?)"),
                               {QStringLiteral("张三"), 3, 1.5}));
    }

    // The names stored in the file, read with the key; empty when it does not open.
    static QStringList names(Database &db)
    {
        QStringList result;
        DatabaseStatement query = db.prepare(QStringLiteral("SELECT 姓名 FROM 记录 ORDER BY rowid"));
        while (query.step())
            result << query.text(0);
        return result;
    }

    // Opens a connection of its own. A file that does not open gives the marker "<refused>", so a
    // refusal cannot be mistaken for a table without rows.
    QStringList namesWithKey(const QString &key) const
    {
        Database db;
        if (!db.open(path(), key))
            return {QStringLiteral("<refused>")};
        return names(db);
    }

    // A plain SQLite file begins with this text. SQLCipher by default puts a random salt in its
    // place, so the prefix tells a plain file from a keyed one.
    bool isPlainSqlite() const { return readBytes(path()).startsWith("SQLite format 3"); }
};

TEST_F(DatabaseTest, RunsOnSqlCipher)
{
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
    // Stock SQLite has no cipher version to report, so a non-empty one shows that SQLCipher is the
    // library in use.
    EXPECT_FALSE(db.cipherVersion().isEmpty());
}

TEST_F(DatabaseTest, CreatesAndReopensWithAndWithoutKey)
{
    for (const QString &key : {QString(), QStringLiteral("密码1234")}) {
        SCOPED_TRACE(key.toStdString());
        // create refuses an existing file, so the one from the previous round has to go first.
        QFile::remove(path());
        makeFile(key);
        EXPECT_EQ(isPlainSqlite(), key.isEmpty());
        EXPECT_EQ(namesWithKey(key), QStringList{QStringLiteral("张三")});
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")})
            << "no temporary file is left behind";
    }
}

TEST_F(DatabaseTest, CreateRefusesAnExistingFileAndLeavesNothingOfAFailedOne)
{
    makeFile(QString());
    const QByteArray before = readBytes(path());
    Database db;
    EXPECT_FALSE(db.create(path(), QString(), kSchema));
    EXPECT_EQ(db.failure(), Database::Failure::Exists);
    EXPECT_EQ(readBytes(path()), before);

    const QString other = home.file(QStringLiteral("新.db"));
    // The statement is cut short, so creation fails at the schema. The listing below then shows
    // that neither the new file nor a temporary stayed behind.
    EXPECT_FALSE(db.create(other, QString(), {QStringLiteral("CREATE TABLE")}));
    EXPECT_EQ(db.failure(), Database::Failure::StatementFailed);
    EXPECT_FALSE(db.errorText().isEmpty());
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")});
}

TEST_F(DatabaseTest, AKeyThatDoesNotReadTheFileIsRefusedAndTheFileStaysAsItWas)
{
    struct Case {
        const char *name;
        QString stored;
        QString given;
    };
    const Case cases[] = {
        {"wrong key", QStringLiteral("right"), QStringLiteral("wrong")},
        {"no key for a keyed file", QStringLiteral("right"), QString()},
        {"a key for a plain file", QString(), QStringLiteral("right")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        makeFile(c.stored);
        const QByteArray before = readBytes(path());
        Database db;
        EXPECT_FALSE(db.open(path(), c.given));
        // All three cases give the same failure and message: a page that does not decrypt looks
        // the same whether the key is wrong or the file is no database at all.
        EXPECT_EQ(db.failure(), Database::Failure::KeyRefused);
        EXPECT_EQ(db.errorText(), QStringLiteral("密码错误或不是数据库文件: ") + path());
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(readBytes(path()), before);
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")});
    }
}

TEST_F(DatabaseTest, AMissingFileOrAForeignFileIsNotOpened)
{
    Database db;
    EXPECT_FALSE(db.open(path(), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::Missing);
    EXPECT_FALSE(QFileInfo::exists(path())) << "opening never creates";

    // The file exists now but has no SQLite header, so the answer changes from Missing to
    // KeyRefused, the same as for a wrong key.
    kelvor::test::writeBytes(path(), QByteArray(4096, 'x'));
    EXPECT_FALSE(db.open(path(), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::KeyRefused);
}

TEST_F(DatabaseTest, ValuesAreBoundNeverPastedIntoTheStatement)
{
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
    // Pasted into the statement, the quote would end the literal and DROP TABLE would run as a
    // statement of its own. Bound, the whole string is one value and comes back unchanged.
    const QString hostile = QStringLiteral("x'); DROP TABLE 记录;--");
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, ?, ?)"), {hostile, QVariant(), 0.5}));
    const qint64 rowid = db.lastInsertRowId();
    EXPECT_EQ(rowid, 2);
    DatabaseStatement query =
        db.prepare(QStringLiteral("SELECT 姓名, 节数, 天数 FROM 记录 WHERE rowid = ?"));
    ASSERT_TRUE(query.bind({rowid}));
    ASSERT_TRUE(query.step());
    EXPECT_EQ(query.text(0), hostile);
    EXPECT_TRUE(query.value(1).isNull());
    EXPECT_EQ(query.value(2).toDouble(), 0.5);
    EXPECT_EQ(names(db), (QStringList{QStringLiteral("张三"), hostile}));

    // SQLite itself takes an unbound placeholder as NULL, so the refusal must come from the
    // wrapper: here one value meets three placeholders.
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, ?, ?)"), {QStringLiteral("少")}))
        << "a missing value is an error, not a NULL";
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT * FROM 没有")));
    EXPECT_TRUE(db.errorText().contains(QStringLiteral("没有"))) << db.errorText().toStdString();
}

TEST_F(DatabaseTest, ATransactionRolledBackLeavesNothing)
{
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 记录")));
    db.rollback();
    EXPECT_EQ(names(db), QStringList{QStringLiteral("张三")});

    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 (姓名) VALUES (?)"), {QStringLiteral("李四")}));
    ASSERT_TRUE(db.commit());
    db.close();
    // Read on a new connection after the close, so both rows are known to have reached the file.
    EXPECT_EQ(namesWithKey(QString()), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
}

TEST_F(DatabaseTest, TheKeyChangesEveryWayAndTheRowsStay)
{
    struct Step {
        QString key;
        bool plain;
    };
    // The steps run in this order on one open connection, each starting from the key the step
    // before it left.
    const Step steps[] = {
        {QStringLiteral("甲1"), false},  // plain → keyed
        {QStringLiteral("乙2"), false},  // keyed → keyed
        {QString(), true},               // keyed → plain
        {QString(), true},               // plain → plain: nothing to do
    };
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
    QString previous;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.key.toStdString());
        ASSERT_TRUE(db.changeKey(step.key)) << db.errorText().toStdString();
        EXPECT_TRUE(db.isOpen());
        EXPECT_EQ(names(db), QStringList{QStringLiteral("张三")}) << "the open database goes on with the new key";
        EXPECT_EQ(isPlainSqlite(), step.plain);
        EXPECT_EQ(namesWithKey(step.key), QStringList{QStringLiteral("张三")});
        // In the last step the old and the new key are both empty, so the old one still opens the
        // file and no refusal is expected.
        if (previous != step.key) {
            EXPECT_EQ(namesWithKey(previous), QStringList{QStringLiteral("<refused>")});
        }
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")});
        previous = step.key;
    }
}

TEST_F(DatabaseTest, TheSqliteToolReadsAFileWithoutKey)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    ASSERT_FALSE(tool.isEmpty()) << "the sqlcipher tool is part of the set-up";
    makeFile(QStringLiteral("秘密"));
    {
        Database db;
        ASSERT_TRUE(db.open(path(), QStringLiteral("秘密")));
        // The file starts out keyed, so the tool reads a plain file written by changeKey, not one
        // written by create. The block closes the connection before the tool starts.
        ASSERT_TRUE(db.changeKey(QString()));
    }
    QProcess process;
    process.start(tool, {path(), QStringLiteral("SELECT 姓名, 节数 FROM 记录;")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The shell's default list mode joins the columns of a row with a bar.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QStringLiteral("张三|3"));
}

TEST_F(DatabaseTest, AFailedChangeLeavesTheOldFileWholeAndOpen)
{
    makeFile(QStringLiteral("旧"));
    const QByteArray before = readBytes(path());
    Database db;
    ASSERT_TRUE(db.open(path(), QStringLiteral("旧")));

    // A file size limit below the database's size makes writing the new file fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default kills the process. Ignored, the write
    // fails with an error instead and changeKey gets to handle it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. With the hard limit untouched, a process without privileges
    // can raise it again afterwards.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, since the limit binds the whole
    // process, a test log written to a file included.
    const bool changed = db.changeKey(QString());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(changed);
    EXPECT_FALSE(db.errorText().isEmpty());
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")});
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(names(db), QStringList{QStringLiteral("张三")});

    // Inside an open transaction the change is refused as well.
    ASSERT_TRUE(db.beginTransaction());
    EXPECT_FALSE(db.changeKey(QString()));
    db.rollback();
    EXPECT_EQ(readBytes(path()), before);
}

// What stops a key change from writing its copy.
enum class Obstacle { FullDisk, ReadOnlyFolder };

// A key change that must fail: the keys before and after it, where an empty string means no key,
// and what blocks the copy.
struct FailedKeyChangeCase {
    const char *name;
    QString from;
    QString to;
    Obstacle obstacle = Obstacle::FullDisk;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const FailedKeyChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class DatabaseFailedKeyChangeTest : public DatabaseTest, public testing::WithParamInterface<FailedKeyChangeCase> {};

// A change that cannot be written is refused: the file keeps its old key with every row,
// and the connection goes on with the old key, so what it writes afterwards stays readable.
TEST_P(DatabaseFailedKeyChangeTest, TheFileKeepsItsOldKeyAndTheConnectionGoesOnWithIt)
{
    const FailedKeyChangeCase &c = GetParam();
    makeFile(c.from);
    Database db;
    ASSERT_TRUE(db.open(path(), c.from));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, 1, 0)"), {QStringLiteral("李四")}));
    const QByteArray before = readBytes(path());

    bool changed = true;
    if (c.obstacle == Obstacle::FullDisk) {
        // The limit is tied to this object's scope, so it is gone before the file is read and
        // written again below.
        kelvor::test::FileSizeLimit full(4096);
        changed = db.changeKey(c.to);
    } else {
        // Without write permission on the folder no new file can be created in it, while the
        // database, already open, keeps its own permissions.
        QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            // Root is not held back by permission bits, hence this guard, kept to the key change
            // alone.
            kelvor::test::ModesBindRoot modes;
            changed = db.changeKey(c.to);
        }
        // Write permission returns before the checks: the insert below may need a journal in this
        // folder, and the folder has to be removable after the test.
        QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    EXPECT_FALSE(changed);
    EXPECT_FALSE(db.errorText().isEmpty());
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("考勤.db")});
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, 2, 0)"), {QStringLiteral("王五")}));
    db.close();
    const QStringList rows = namesWithKey(c.from);
    // One row from makeFile, a hundred inserted before the failed change and one after it.
    ASSERT_EQ(rows.size(), 102);
    EXPECT_EQ(rows.first(), QStringLiteral("张三"));
    EXPECT_EQ(rows.last(), QStringLiteral("王五"));
    // The new key must not open the file, or part of the change would have reached it.
    EXPECT_EQ(namesWithKey(c.to), QStringList{QStringLiteral("<refused>")});
}

INSTANTIATE_TEST_SUITE_P(Obstacles, DatabaseFailedKeyChangeTest, testing::Values(
    FailedKeyChangeCase{.name = "keyed to keyed on a full disk", .from = QStringLiteral("旧"), .to = QStringLiteral("新")},
    FailedKeyChangeCase{.name = "plain to keyed on a full disk", .from = QString(), .to = QStringLiteral("新")},
    FailedKeyChangeCase{.name = "keyed to keyed in a read-only folder", .from = QStringLiteral("旧"),
                        .to = QStringLiteral("新"), .obstacle = Obstacle::ReadOnlyFolder},
    FailedKeyChangeCase{.name = "keyed to plain in a read-only folder", .from = QStringLiteral("旧"),
                        .to = QString(), .obstacle = Obstacle::ReadOnlyFolder}));

// The rowids of the table, each with its name, in rowid order.
QStringList RowsWithRowids(Database &db)
{
    QStringList rows;
    // The rowid is not among the columns of SELECT *, so it is asked for by name. A row comes out
    // as "3:丙".
    DatabaseStatement query = db.prepare(QStringLiteral("SELECT rowid, 姓名 FROM 记录 ORDER BY rowid"));
    while (query.step())
        rows << query.text(0) + QLatin1Char(':') + query.text(1);
    return rows;
}

struct KeyChangeCase {
    const char *name;
    QString from;
    QString to;
};

void PrintTo(const KeyChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class DatabaseKeyChangeTest : public DatabaseTest, public testing::WithParamInterface<KeyChangeCase> {};

// Whoever holds a rowid (the attendance window's rows) reaches the same record after the
// key changed: a deleted row leaves its gap and the rows after it keep their numbers.
TEST_P(DatabaseKeyChangeTest, EveryRowKeepsItsRowid)
{
    const KeyChangeCase &c = GetParam();
    {
        Database db;
        ASSERT_TRUE(db.create(path(), c.from, kSchema));
        for (const char *name : {"甲", "乙", "丙", "丁"})
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, 1, 0)"), {QString::fromUtf8(name)}));
        // Without 乙 the rowids are 1, 3 and 4. A copy that let SQLite number the rows afresh would
        // give 1, 2 and 3 and fail the check below.
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 记录 WHERE rowid = 2")));
    }
    Database db;
    ASSERT_TRUE(db.open(path(), c.from));
    ASSERT_TRUE(db.changeKey(c.to)) << db.errorText().toStdString();
    EXPECT_EQ(RowsWithRowids(db), (QStringList{QStringLiteral("1:甲"), QStringLiteral("3:丙"), QStringLiteral("4:丁")}));

    // Rowid 3 must still mean 丙. Had the rows been renumbered, the same statement would delete 丁.
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 记录 WHERE rowid = 3")));
    EXPECT_EQ(db.changes(), 1);
    // A second connection with the new key shows that the delete went into the rekeyed file and
    // not into a copy that was left aside.
    Database reopened;
    ASSERT_TRUE(reopened.open(path(), c.to));
    EXPECT_EQ(RowsWithRowids(reopened), (QStringList{QStringLiteral("1:甲"), QStringLiteral("4:丁")}));
}

INSTANTIATE_TEST_SUITE_P(Directions, DatabaseKeyChangeTest, testing::Values(
    KeyChangeCase{.name = "plain to keyed", .from = QString(), .to = QStringLiteral("新")},
    KeyChangeCase{.name = "keyed to plain", .from = QStringLiteral("旧"), .to = QString()},
    KeyChangeCase{.name = "keyed to keyed", .from = QStringLiteral("旧"), .to = QStringLiteral("新")}));

// A key change killed while it copies leaves its marked temporary, the rows without a key
// in it; the next open of the file removes it, and never a file of the user's.
TEST_F(DatabaseTest, AKilledKeyChangeLeavesACopyThatTheNextOpenRemoves)
{
    makeFile(QStringLiteral("秘密"));
    {
        Database db;
        ASSERT_TRUE(db.open(path(), QStringLiteral("秘密")));
        // The names alone come to 200 × 100 = 20,000 bytes, so the copy cannot fit into the 4096
        // bytes the child may write.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, 1, 0)"), {QString(100, QLatin1Char('x'))}));
    }
    const QByteArray before = readBytes(path());
    // The block above has closed its connection first: an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The size limit kills the copy part way (SIGXFSZ), as a crash would.
        rlimit small{};
        // Reads the current limits first so that the hard limit is passed back unchanged. SIGXFSZ
        // keeps its default action here, unlike in the test that expects an error.
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        Database db;
        if (db.open(path(), QStringLiteral("秘密")))
            db.changeKey(QString());
        // Reached only when the signal did not come, which WIFSIGNALED then reports. _exit leaves
        // without running the parent's test framework or its destructors a second time.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not cut short";

    kelvor::test::writeBytes(home.file(QStringLiteral("考勤.db.backup")), "mine");
    // Six letters and digits as in a temporary's name but without the ".~kelvor-" mark, so the
    // file counts as the user's.
    kelvor::test::writeBytes(home.file(QStringLiteral("考勤.db.a1B2c3")), "mine");
    // The super-journal of the copy's transaction, when the kill came while it committed,
    // and files of the user's whose names only look like one.
    kelvor::test::writeBytes(home.file(QStringLiteral("考勤.db-mj5E0C7A91F")), QByteArray("/tmp/x.db-journal\0", 18));
    // The first name goes on after the hexadecimal digits, the second has letters that are not
    // hexadecimal. Either difference must be enough to keep the file.
    kelvor::test::writeBytes(home.file(QStringLiteral("考勤.db-mj5E0C7A91F.txt")), "mine");
    kelvor::test::writeBytes(home.file(QStringLiteral("考勤.db-mjNOTES")), "mine");
    const QStringList left = QDir(home.path()).entryList({QStringLiteral("考勤.db.~kelvor-*")}, QDir::Files);
    ASSERT_FALSE(left.isEmpty());
    // Not anchored at the end, because the killed copy may have left its journal too, named after
    // the temporary with a suffix.
    EXPECT_TRUE(left.first().contains(QRegularExpression(QStringLiteral("^考勤\\.db\\.~kelvor-[A-Za-z0-9]{6}"))));
    EXPECT_EQ(readBytes(path()), before);

    Database db;
    // The open itself does the clearing; nothing else runs between the kill and the listing.
    ASSERT_TRUE(db.open(path(), QStringLiteral("秘密")));
    // QDir sorts by name and the lists are compared in order, so a file added to this test needs
    // its sorted place here.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("考勤.db"), QStringLiteral("考勤.db-mj5E0C7A91F.txt"),
                           QStringLiteral("考勤.db-mjNOTES"), QStringLiteral("考勤.db.a1B2c3"),
                           QStringLiteral("考勤.db.backup")}));
}

// One stretch of damaged bytes and the answer expected from open. The defaults stand for a plain
// file reported as damaged, so a case names only what differs.
struct DamageCase {
    const char *name;
    QString key = {};
    qint64 offset = 0; // where the damage begins; negative: counted from the end
    qsizetype length = 0;
    Database::Failure failure = Database::Failure::Damaged;
    QString message = QStringLiteral("数据库文件已损坏: ");
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class DatabaseDamageTest : public DatabaseTest, public testing::WithParamInterface<DamageCase> {};

// A file with damaged bytes is refused on open, with its reason, and stays byte for byte.
TEST_P(DatabaseDamageTest, IsRefusedAndLeftAsItIs)
{
    const DamageCase &c = GetParam();
    makeFile(c.key);
    {
        Database db;
        ASSERT_TRUE(db.open(path(), c.key));
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 记录 VALUES (?, 1, 0)"), {QString(100, QLatin1Char('x'))}));
    }
    QByteArray bytes = readBytes(path());
    // A negative offset is counted back from the file's size: in a file of 12288 bytes, -1000
    // becomes 11288. offset and length together must stay inside the file.
    const qint64 at = c.offset >= 0 ? c.offset : bytes.size() + c.offset;
    // The pattern changes from byte to byte (0xA5, 0xA2, 0xAB and so on), so the stretch is not
    // uniform as an unused area would be.
    for (qsizetype i = 0; i < c.length; ++i)
        bytes[at + i] = char(0xA5 ^ (i * 7));
    kelvor::test::writeBytes(path(), bytes);

    Database db;
    EXPECT_FALSE(db.open(path(), c.key));
    EXPECT_EQ(db.failure(), c.failure);
    EXPECT_EQ(db.errorText(), c.message + path());
    EXPECT_FALSE(db.isOpen());
    // Opening must not attempt a repair: the file still holds exactly the damaged bytes.
    EXPECT_EQ(readBytes(path()), bytes);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("考勤.db")});
}

// Offset 16 spares the 16-byte text at the start and ruins the rest of the 100-byte header, so the
// file still passes for SQLite and is reported as damaged. In a keyed file the first page is what
// proves the key, so damage there cannot be told from a wrong key, while damage in a later page is
// found with the key already accepted.
INSTANTIATE_TEST_SUITE_P(Damage, DatabaseDamageTest, testing::Values(
    DamageCase{.name = "plain, first page's header", .offset = 16, .length = 84},
    DamageCase{.name = "plain, a data page", .offset = -1024, .length = 1024},
    DamageCase{.name = "keyed, a data page", .key = QStringLiteral("秘密"), .offset = -1000, .length = 200},
    DamageCase{.name = "keyed, the first page: as a wrong key", .key = QStringLiteral("秘密"), .offset = 100,
               .length = 200, .failure = Database::Failure::KeyRefused,
               .message = QStringLiteral("密码错误或不是数据库文件: ")}));

// A pipe, a folder or a device where the file should be is refused at once: never opened,
// so nothing waits for a writer.
TEST_F(DatabaseTest, OnlyARegularFileIsOpened)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    Database db;
    EXPECT_FALSE(db.open(path(), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::NotAFile);
    EXPECT_EQ(db.errorText(), QStringLiteral("不是数据库文件: ") + path());

    EXPECT_FALSE(db.open(home.path(), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::NotAFile);
    // The device reads as an empty file, which SQLite would accept as a new, empty database, so
    // its type has to be what rules it out.
    EXPECT_FALSE(db.open(QStringLiteral("/dev/null"), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::NotAFile);
}

} // namespace
