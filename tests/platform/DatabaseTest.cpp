#include "platform/Database.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kelvor;
using kelvor::test::readBytes;

namespace {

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
        ASSERT_TRUE(db.create(path(), key, kSchema)) << db.errorText().toStdString();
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

    QStringList namesWithKey(const QString &key) const
    {
        Database db;
        if (!db.open(path(), key))
            return {QStringLiteral("<refused>")};
        return names(db);
    }

    bool isPlainSqlite() const { return readBytes(path()).startsWith("SQLite format 3"); }
};

TEST_F(DatabaseTest, RunsOnSqlCipher)
{
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
    EXPECT_FALSE(db.cipherVersion().isEmpty());
}

TEST_F(DatabaseTest, CreatesAndReopensWithAndWithoutKey)
{
    for (const QString &key : {QString(), QStringLiteral("密码1234")}) {
        SCOPED_TRACE(key.toStdString());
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

    kelvor::test::writeBytes(path(), QByteArray(4096, 'x'));
    EXPECT_FALSE(db.open(path(), QString()));
    EXPECT_EQ(db.failure(), Database::Failure::KeyRefused);
}

TEST_F(DatabaseTest, ValuesAreBoundNeverPastedIntoTheStatement)
{
    makeFile(QString());
    Database db;
    ASSERT_TRUE(db.open(path(), QString()));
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
    EXPECT_EQ(namesWithKey(QString()), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
}

TEST_F(DatabaseTest, TheKeyChangesEveryWayAndTheRowsStay)
{
    struct Step {
        QString key;
        bool plain;
    };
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
        ASSERT_TRUE(db.changeKey(QString()));
    }
    QProcess process;
    process.start(tool, {path(), QStringLiteral("SELECT 姓名, 节数 FROM 记录;")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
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

} // namespace
