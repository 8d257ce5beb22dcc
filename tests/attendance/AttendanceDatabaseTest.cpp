/*
 * Tests how the attendance database of a timetable document is located, created, opened, backed up
 * and given another password. The tests work on real SQLite files in a test home. A connection
 * derives the path from the document, asks for passwords through scripted prompts and, once a file
 * has opened, leaves a copy in the backup folder. Outcomes are checked through the returned value,
 * the dialogs shown, the bytes of the file and of its copy, and what remains in the folders.
 * Several tests first build a damaged, foreign or interrupted file and then connect to it.
 */
#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceRows.h"
#include "document/AppState.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor;
using kelvor::test::readBytes;
using kelvor::test::ScriptedPrompts;
namespace text = kelvor::attendancetext;

namespace {

// The chosen path counts when the setting reads 真 and the path is not empty; otherwise the path is
// derived from the document's own.
TEST(AttendanceDatabasePath, FollowsTheSettingsAndTheDocumentPath)
{
    struct Case {
        const char *name;
        QString document;
        QString useChosen;
        QString chosen;
        QString expected;
    };
    const QString chosen = QStringLiteral("/data/共用 考勤.db");
    // Deriving swaps a folder named exactly 课表文件 for 考勤记录 and turns .QKT in the file name into "
    // 考勤.db", at each occurrence: "a.QKT.QKT" gives "a 考勤.db 考勤.db". A folder called a.QKT keeps
    // its name, and a document without .QKT gets the ending appended.
    const Case cases[] = {
        {"chosen", "/p/课表文件/初二.QKT", "真", chosen, chosen},
        {"真 without a path", "/p/课表文件/初二.QKT", "真", "", "/p/考勤记录/初二 考勤.db"},
        {"假 with a path", "/p/课表文件/初二.QKT", "假", chosen, "/p/考勤记录/初二 考勤.db"},
        {"missing with a path", "/p/课表文件/初二.QKT", "", chosen, "/p/考勤记录/初二 考勤.db"},
        {"elsewhere", "/home/u/初二.QKT", "", "", "/home/u/初二 考勤.db"},
        {".QKT twice", "/p/a.QKT.QKT", "", "", "/p/a 考勤.db 考勤.db"},
        {"folder a.QKT", "/p/a.QKT/初二.QKT", "", "", "/p/a.QKT/初二 考勤.db"},
        {"no .QKT", "/p/课表文件/初二", "", "", "/p/考勤记录/初二 考勤.db"},
        {"whole folder names only", "/p/旧课表文件/课表文件/初二.QKT", "", "", "/p/旧课表文件/考勤记录/初二 考勤.db"},
    };
    for (const Case &c : cases) {
        // Names the case in a failure, since the expectation line is the same for the whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttendanceDatabasePath(c.document, c.useChosen, c.chosen), c.expected);
    }
}

// Keeps a document path in the state but no database, so a test decides for itself whether the
// file is created, prepared by hand or left out.
class AttendanceConnectionTest : public kelvor::test::HomeTest {
protected:
    AttendanceConnectionTest()
    {
        state.document.gDocumentPath = timetableFolder() + QStringLiteral("/初二.QKT");
        QDir().mkpath(timetableFolder());
    }
    // Computed anew at each call, so it follows a test that changes gDocumentPath.
    QString databasePath() const { return AttendanceDatabasePath(state.document); }

    // Creates the database through the connection, with the password (empty: none).
    void create(AttendanceConnection &connection, const QString &password)
    {
        ScriptedPrompts prompts;
        // The answer to the question follows from the password: an empty one says no, and then no
        // input is scripted.
        prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), !password.isEmpty(), MessageIcon::Information);
        if (!password.isEmpty()) {
            prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), password, true)
                .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), password, true);
        }
        // The last argument lets a missing file be created; with false the connection reports
        // NoDatabase instead.
        ASSERT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Connected);
    }

    // Menu 文件/取消考勤密码 with the gates on the fixture's state; the settling before the
    // change is counted and answers `settles`.
    void cancelPassword(Prompts &prompts, AttendanceConnection &connection, bool settles = true)
    {
        // The gates live for this one call and use the same prompts as the command, so dialogs
        // from both fall into one script.
        kelvor::test::StateGates gates{state, prompts, host};
        OnCancelAttendancePassword(state.document, prompts, connection, gates, [this, settles] {
            ++settled;
            return settles;
        });
    }
    // Keeps counting across several cancelPassword() calls within a test.
    int settled = 0;

    kelvor::test::XdgHome xdg;
    AppState state;
    kelvor::test::RecordingHost host;
};

// Two connection objects stand for two runs of the program: the first creates the file and
// remembers that it is open, the second has to ask for the password again.
TEST_F(AttendanceConnectionTest, CreatesTheFileWithAPasswordAndAsksForItNextTime)
{
    {
        AttendanceConnection connection;
        create(connection, QStringLiteral("考勤123"));
        EXPECT_EQ(connection.path(), besideProgram(QStringLiteral("考勤记录/初二 考勤.db")));
        // An unencrypted SQLite file begins with this text; its absence shows that the password
        // really encrypted the file.
        EXPECT_FALSE(readBytes(databasePath()).startsWith("SQLite format 3"));
        EXPECT_EQ(readBytes(AttendanceBackupPath()), readBytes(databasePath()));
        // Owner-only: no bit for the group or others, on the file, its copy and the copy's folder.
        EXPECT_EQ(QFileInfo(databasePath()).permissions() & 0x77, 0);
        EXPECT_EQ(QFileInfo(AttendanceBackupPath()).permissions() & 0x77, 0);
        EXPECT_EQ(QFileInfo(QFileInfo(AttendanceBackupPath()).absolutePath()).permissions() & 0x77, 0);

        // A second opening in the same run asks nothing.
        ScriptedPrompts silent;
        EXPECT_EQ(connection.connect(state.document, silent, true), AttendanceConnection::Outcome::Connected);
    }
    // Removed so that its return, or its absence, tells whether the next opening made a copy.
    QFile::remove(AttendanceBackupPath());
    const QByteArray before = readBytes(databasePath());

    AttendanceConnection restarted;
    ScriptedPrompts wrong;
    wrong.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("错的"), true)
        .expectMessage(QStringLiteral("密码错误!"), MessageIcon::Information);
    // A wrong password gives Refused, which sets it apart from the Failed of an unusable file.
    EXPECT_EQ(restarted.connect(state.document, wrong, true), AttendanceConnection::Outcome::Refused);
    EXPECT_FALSE(restarted.database().isOpen());
    EXPECT_EQ(readBytes(databasePath()), before);
    EXPECT_FALSE(QFileInfo::exists(AttendanceBackupPath())) << "only a file that opened is copied";

    ScriptedPrompts right;
    right.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("考勤123"), true);
    // The same object can try again after a refusal.
    EXPECT_EQ(restarted.connect(state.document, right, true), AttendanceConnection::Outcome::Connected);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), before);
}

// The two inputs are compared before anything is written, so a mismatch ends in Failed and leaves
// no file.
TEST_F(AttendanceConnectionTest, APasswordTypedDifferentlyTwiceCreatesNothing)
{
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), true, MessageIcon::Information)
        .expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("a"), true)
        .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), QStringLiteral("b"), true)
        .expectMessage(QStringLiteral("前后两次输入的密码不一致"), MessageIcon::Information);
    EXPECT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
}

TEST_F(AttendanceConnectionTest, WithoutAPasswordNothingIsAskedAndAnotherDocumentHasItsOwnFile)
{
    AttendanceConnection connection;
    create(connection, QString());
    // Without a password the file is ordinary SQLite, readable from its first bytes.
    EXPECT_TRUE(readBytes(databasePath()).startsWith("SQLite format 3"));
    const QString first = connection.path();

    AttendanceConnection restarted;
    ScriptedPrompts silent;
    EXPECT_EQ(restarted.connect(state.document, silent, true), AttendanceConnection::Outcome::Connected);

    // The connection is still open on the first document's file. A changed document path makes it
    // leave that file and go through the creation again, question included.
    state.document.gDocumentPath = timetableFolder() + QStringLiteral("/初三.QKT");
    create(restarted, QString());
    EXPECT_NE(restarted.path(), first);
    EXPECT_TRUE(QFileInfo::exists(first));
}

TEST_F(AttendanceConnectionTest, StatisticsWithoutADatabaseCreateNothing)
{
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("未进行考勤登记!"), MessageIcon::Information);
    // Asking for statistics must not have side effects: neither the file nor its folder 考勤记录
    // appears.
    EXPECT_EQ(connection.connect(state.document, prompts, false), AttendanceConnection::Outcome::NoDatabase);
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    EXPECT_FALSE(QFileInfo::exists(besideProgram(QStringLiteral("考勤记录"))));
}

// The attendance file that cannot be made (a full disk) is not made, and the message says why.
TEST_F(AttendanceConnectionTest, ACreationTheDiskRefusesSaysWhy)
{
    // Made beforehand so that the listing at the end looks into a real folder; a missing one would
    // list as empty too.
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectQuestion(QStringLiteral("现在将创建考勤记录数据文件,要设置密码吗?"), false, MessageIcon::Information)
        .expectMessage(QStringLiteral("不能打开考勤数据文件:") + databasePath() + QStringLiteral("\ndisk I/O error"),
                       MessageIcon::Warning);
    {
        // Stands in for the full disk: files cannot grow past 1024 bytes. Its own block ends the
        // limit before the checks that follow.
        kelvor::test::FileSizeLimit full(1024);
        EXPECT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Failed);
    }
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    // Hidden files are listed as well, so a leftover journal or temporary file would also fail the
    // test.
    EXPECT_EQ(QDir(QFileInfo(databasePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(AttendanceConnectionTest, AFileWithoutTheTableIsNotOpened)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    {
        // A sound SQLite file whose one table is not the attendance table. The block closes it
        // before the connection opens the same path.
        Database other;
        ASSERT_TRUE(other.create(databasePath(), QString(), {QStringLiteral("CREATE TABLE 别的 (a)")}));
    }
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("不是考勤数据文件:") + databasePath(), MessageIcon::Warning);
    EXPECT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Failed);
}

// A document whose name takes nearly all the bytes a file name may have: its attendance file
// is made, saved to and given another password while its name leaves room for the journal
// SQLite keeps beside it; otherwise the creation says why before it asks anything, and
// nothing is made.
struct LongNameCase {
    // Length of the document's file name in encoded bytes, .QKT included and the folder excluded.
    int documentBytes;
    bool fits; // the attendance file's name and its journal's fit the folder
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe a
// failing case; otherwise it would print raw bytes.
void PrintTo(const LongNameCase &c, std::ostream *os)
{
    *os << c.documentBytes << " bytes";
}

class AttendanceLongNameTest : public AttendanceConnectionTest, public testing::WithParamInterface<LongNameCase> {};

TEST_P(AttendanceLongNameTest, IsCreatedSavedAndRekeyedOrRefusedWithTheReason)
{
    const LongNameCase &c = GetParam();
    // "课" is three bytes, ".QKT" four; letters fill up the rest.
    const QString name = QString((c.documentBytes - 4) / 3, QChar(u'课'))
                         + QString((c.documentBytes - 4) % 3, QLatin1Char('k')) + QStringLiteral(".QKT");
    // For 241 bytes the name is 79 × 3 + 0 + 4; for 255 it is 83 × 3 + 2 + 4. The attendance name
    // drops the 4 bytes of .QKT and gains the 10 of " 考勤.db", so 241 becomes 247, and "-journal"
    // adds 8 to reach 255.
    ASSERT_EQ(QFile::encodeName(name).size(), c.documentBytes);
    state.document.gDocumentPath = timetableFolder() + QLatin1Char('/') + name;
    const QString records = besideProgram(QStringLiteral("考勤记录"));

    AttendanceConnection connection;
    // From 250 bytes the attendance name alone has 256, one more than a file name may have. The
    // warning is the one scripted dialog, so the password question must not come first.
    if (!c.fits) {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("不能打开考勤数据文件:") + databasePath() + QStringLiteral("\nFile name too long"),
                              MessageIcon::Warning);
        EXPECT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Failed);
        EXPECT_EQ(QDir(records).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // As no file was made, the password command finds nothing to change.
        ScriptedPrompts rekey;
        rekey.expectMessage(QStringLiteral("还没有建立考勤数据文件!"), MessageIcon::Information);
        cancelPassword(rekey, connection);
        return;
    }
    create(connection, QStringLiteral("旧的"));
    // One saved record shows that writing works with the long name, and later that the data
    // survived the change of password.
    AttendanceRows rows;
    AttendanceRow row;
    row.name = QStringLiteral("张三");
    row.date = QDate(2024, 3, 4);
    row.weekday = QStringLiteral("星期一");
    row.kind = QStringLiteral("事假");
    row.halfDay = QStringLiteral("整天");
    row.days = 1;
    rows.append(row);
    ASSERT_TRUE(rows.save(connection.database()));

    ScriptedPrompts rekey;
    // The order is old password, new password, its repetition, then two messages of success.
    rekey.expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("旧的"), true)
        .expectInput(QString(), QStringLiteral("请输入新密码:"), QStringLiteral("新的"), true)
        .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), QStringLiteral("新的"), true)
        .expectMessage(QStringLiteral("修改Access密码成功"), MessageIcon::Information)
        .expectMessage(QStringLiteral("密码已经修改!"), MessageIcon::Information);
    cancelPassword(rekey, connection);
    // Closed so that the next connection depends on the file and the new password alone.
    connection.database().close();

    AttendanceConnection restarted;
    ScriptedPrompts reopen;
    reopen.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("新的"), true);
    ASSERT_EQ(restarted.connect(state.document, reopen, true), AttendanceConnection::Outcome::Connected);
    AttendanceRows loaded;
    // Both ends of the range are the record's own day, so the load has to include its limits.
    ASSERT_TRUE(loaded.load(restarted.database(), QDate(2024, 3, 4), QDate(2024, 3, 4)));
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).name, QStringLiteral("张三"));
    restarted.database().close();
    // Closed first, then listed: the attendance file must be alone, with no journal or temporary
    // file left by the save or the password change.
    EXPECT_EQ(QDir(records).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(databasePath()).fileName()});
}

// 241 bytes: the attendance file's name is 247 bytes, its journal's 255.
INSTANTIATE_TEST_SUITE_P(Names, AttendanceLongNameTest,
                         testing::Values(LongNameCase{241, true}, LongNameCase{250, false}, LongNameCase{255, false}));

// Plain attendance records of Monday, enough of them to fill several pages.
void FillRecords(Database &db, int count)
{
    // The filler text alone makes 60 bytes a row, so 100 rows exceed 6000 bytes. The names run
    // from 教师0 to 教师99, which lets a query tell these rows from others.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 考勤记录 (姓名, 日期, 项目, 详细情况) VALUES (?, '2024-03-04', '事假', ?)"),
                               {QStringLiteral("教师%1").arg(i), QString(60, QLatin1Char('x'))}));
}

// What stands at the database's place instead of a good attendance file.
struct BadFileCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need comes in as the database path and the home folder for extra files.
    void (*make)(const QString &path, const QString &folder);
    QString message;               // shown before the connection gives up
    bool asksPassword = false;     // the file reads as one with a password
    // Failed fits the unusable files; a case overrides it when the connection stops at the
    // password instead.
    AttendanceConnection::Outcome outcome = AttendanceConnection::Outcome::Failed;
};

void PrintTo(const BadFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds a good, unencrypted attendance file with 100 records. The database object ends with the
// function, so callers can read or alter the bytes afterwards.
void MakeAttendanceFile(const QString &path)
{
    Database db;
    ASSERT_TRUE(db.create(path, QString(), {text::CreateTableStatement}));
    FillRecords(db, 100);
}

// Overwrites `length` bytes with a changing pattern and keeps the file's size. The range must lie
// inside the file.
void Damage(const QString &path, qint64 at, qsizetype length)
{
    QByteArray bytes = readBytes(path);
    // A negative position counts from the end: -1024 in a file of 8192 bytes becomes 7168.
    if (at < 0)
        at += bytes.size();
    for (qsizetype i = 0; i < length; ++i)
        bytes[at + i] = char(0x5A ^ i);
    kelvor::test::writeBytes(path, bytes);
}

class AttendanceBadFileTest : public AttendanceConnectionTest, public testing::WithParamInterface<BadFileCase> {};

// Neither window hangs on, opens or backs up a file that is no whole attendance database:
// the file stays as it is and the last good backup stays too.
TEST_P(AttendanceBadFileTest, IsRefusedAndTheBackupKept)
{
    const BadFileCase &c = GetParam();
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    // Runs after the records folder is made, because the cases create their file directly in it.
    c.make(databasePath(), home.path());
    PrepareAttendanceBackupFolder();
    // A recognisable text instead of a database: if a bad file were copied, these bytes would be
    // gone.
    kelvor::test::writeBytes(AttendanceBackupPath(), "the last good copy");
    // Reading a pipe that nobody writes to would block, so the snapshot is limited to regular
    // files. A link to a file counts as one and gives its target's bytes.
    const QByteArray before = QFileInfo(databasePath()).isFile() ? readBytes(databasePath()) : QByteArray();

    AttendanceConnection connection;
    ScriptedPrompts prompts;
    if (c.asksPassword)
        prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("试试"), true);
    // The wrong-password message stands alone as information, while the other refusals name the
    // file and are warnings.
    prompts.expectMessage(c.message == QStringLiteral("密码错误!") ? c.message : c.message + databasePath(),
                          c.message == QStringLiteral("密码错误!") ? MessageIcon::Information : MessageIcon::Warning);
    EXPECT_EQ(connection.connect(state.document, prompts, true), c.outcome);
    EXPECT_FALSE(connection.database().isOpen());
    // The same test as for the snapshot, again to keep from reading the pipe.
    if (QFileInfo(databasePath()).isFile()) {
        EXPECT_EQ(readBytes(databasePath()), before);
    }
    EXPECT_EQ(readBytes(AttendanceBackupPath()), QByteArray("the last good copy"));
    // An attempted copy must not leave a temporary file beside the backup either.
    EXPECT_EQ(QDir(QFileInfo(AttendanceBackupPath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{text::BackupFile});
}

// Fields left out take the defaults of BadFileCase. The data page damage covers the last 1024
// bytes. The first page damage covers bytes 16 to 99, the rest of SQLite's 100-byte header: the
// 16-byte signature stays, so the file still counts as unencrypted and is reported as damaged
// instead of asking for a password. An empty file is a valid empty database to SQLite, so it is
// the missing table that rules it out.
INSTANTIATE_TEST_SUITE_P(Files, AttendanceBadFileTest, testing::Values(
    BadFileCase{.name = "a pipe",
                .make = [](const QString &path, const QString &) { mkfifo(QFile::encodeName(path).constData(), 0600); },
                .message = QStringLiteral("不是考勤数据文件:")},
    BadFileCase{.name = "a damaged data page",
                .make = [](const QString &path, const QString &) { MakeAttendanceFile(path); Damage(path, -1024, 1024); },
                .message = QStringLiteral("考勤数据文件已损坏,未打开:")},
    BadFileCase{.name = "a damaged first page",
                .make = [](const QString &path, const QString &) { MakeAttendanceFile(path); Damage(path, 16, 84); },
                .message = QStringLiteral("考勤数据文件已损坏,未打开:")},
    BadFileCase{.name = "another program's database",
                .make = [](const QString &path, const QString &) {
                    // Opens without trouble; the missing attendance table is what gives it away.
                    Database db;
                    ASSERT_TRUE(db.create(path, QString(), {QStringLiteral("CREATE TABLE 别的 (a)")}));
                },
                .message = QStringLiteral("不是考勤数据文件:")},
    BadFileCase{.name = "a 考勤记录 with other columns",
                .make = [](const QString &path, const QString &) {
                    // The table has the right name, so a check of the name alone would accept it;
                    // its columns have to be compared too.
                    Database db;
                    ASSERT_TRUE(db.create(path, QString(), {QStringLiteral("CREATE TABLE 考勤记录 (编号 INT, 名字 TEXT, 日期 DATE)")}));
                    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 考勤记录 VALUES (1, '张三', '2024-03-04')")));
                },
                .message = QStringLiteral("不是考勤数据文件:")},
    BadFileCase{.name = "a 考勤记录 without its unit columns",
                .make = [](const QString &path, const QString &) {
                    // Closer still: the columns it has carry the right names, but some that the
                    // attendance table needs are absent.
                    Database db;
                    ASSERT_TRUE(db.create(path, QString(), {QStringLiteral(
                        "CREATE TABLE 考勤记录 (序号 INT, 姓名 TEXT(20), 日期 DATE, 星期 TEXT(6), 项目 TEXT(16), "
                        "详细情况 TEXT(30), 所属午别 TEXT(6))")}));
                },
                .message = QStringLiteral("不是考勤数据文件:")},
    BadFileCase{.name = "an empty file",
                .make = [](const QString &path, const QString &) { kelvor::test::writeBytes(path, QByteArray()); },
                .message = QStringLiteral("不是考勤数据文件:")},
    BadFileCase{.name = "a link to a text file",
                .make = [](const QString &path, const QString &folder) {
                    // The text lacks SQLite's signature, which is also how an encrypted file
                    // looks. So a password is asked for, does not fit, and the outcome is Refused.
                    // The comparison of bytes then shows that the link's target was left alone.
                    const QString target = folder + QStringLiteral("/passwd");
                    kelvor::test::writeBytes(target, "root:x:0:0:root:/root:/bin/bash\n");
                    QFile::link(target, path);
                },
                .message = QStringLiteral("密码错误!"), .asksPassword = true,
                .outcome = AttendanceConnection::Outcome::Refused}));

// A save killed part way leaves its changes in the file and the old pages in a journal. The
// backup is taken after the opening rolled them back: it holds the confirmed records only.
TEST_F(AttendanceConnectionTest, TheBackupAfterAnInterruptedSaveHoldsTheConfirmedRecords)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    MakeAttendanceFile(databasePath());
    // The state that the rollback has to restore, byte for byte.
    const QByteArray confirmed = readBytes(databasePath());
    // The interrupted save runs in a process of its own, because its open transaction has to
    // vanish without a commit, a rollback or a close.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With a cache of two pages SQLite must write changed pages to the file before the commit,
        // after saving the old ones in the journal. The 300 rows bring over 18000 bytes, far more
        // than the cache holds.
        Database db;
        bool ok = db.open(databasePath(), QString()) && db.execute(QStringLiteral("PRAGMA cache_size = 2"))
                  && db.beginTransaction() && db.execute(QStringLiteral("DELETE FROM 考勤记录"));
        for (int i = 0; ok && i < 300; ++i)
            ok = db.execute(QStringLiteral("INSERT INTO 考勤记录 (姓名, 详细情况) VALUES ('未确认', ?)"),
                            {QString(60, QLatin1Char('y'))});
        // _exit() runs no destructors, so the database is not closed and the journal stays. The
        // exit code is how the parent learns whether the statements worked.
        _exit(ok ? 0 : 1); // no commit: as if killed
    }
    int status = 0;
    // Waits for the child's end, so its locks are gone before the parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // These two checks make sure the scene is real: without a journal and changed bytes the test
    // would pass with nothing to roll back.
    ASSERT_TRUE(QFileInfo::exists(databasePath() + QStringLiteral("-journal"))) << "no hot journal was left";
    ASSERT_NE(readBytes(databasePath()), confirmed) << "the unconfirmed changes did not reach the file";

    AttendanceConnection connection;
    ScriptedPrompts silent;
    ASSERT_EQ(connection.connect(state.document, silent, false), AttendanceConnection::Outcome::Connected);
    Database backup;
    // Read-only, so that looking at the copy cannot change it.
    ASSERT_TRUE(backup.open(AttendanceBackupPath(), QString(), Database::Access::ReadOnly));
    // The first count shows that the confirmed records are there, the second that no 未确认 row came
    // with them.
    EXPECT_EQ(backup.queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录 WHERE 姓名 LIKE '教师%'")).toInt(), 100);
    EXPECT_EQ(backup.queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 100);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), confirmed);
}

// A backup that cannot be written (a full data folder) is said once, with the folder and the
// reason; the previous copy stays and the window opens all the same.
TEST_F(AttendanceConnectionTest, ABackupThatCannotBeWrittenIsSaidOnceAndThePreviousOneKept)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    MakeAttendanceFile(databasePath());
    PrepareAttendanceBackupFolder();
    kelvor::test::writeBytes(AttendanceBackupPath(), "the last good copy");
    const QString folder = QFileInfo(AttendanceBackupPath()).absolutePath();

    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("考勤数据备份失败,原来的备份保留不变:") + folder + QStringLiteral("\nFile too large"),
                          MessageIcon::Warning);
    {
        // The database has over 6000 bytes, so copying it hits the limit while opening and reading
        // it do not. Both openings lie in this block: the second would fail to copy too, yet must
        // stay silent.
        kelvor::test::FileSizeLimit full(1024);
        ASSERT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Connected);
        ScriptedPrompts silent;
        EXPECT_EQ(connection.connect(state.document, silent, true), AttendanceConnection::Outcome::Connected);
    }
    // Shows that the scripted warning did appear; without this check a backup failing silently
    // would go unnoticed.
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 100);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), QByteArray("the last good copy"));
    // The partly written copy must be gone as well.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{text::BackupFile});
}

// The statistics window prepares the backup folder as the attendance window does.
TEST_F(AttendanceConnectionTest, TheStatisticsOpeningMakesTheBackupFolderAndCopy)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    MakeAttendanceFile(databasePath());
    const QString folder = QFileInfo(AttendanceBackupPath()).absolutePath();
    // Removed in case it exists, so the folder found later was made by this opening, which runs
    // without permission to create a database.
    QDir(folder).removeRecursively();
    AttendanceConnection connection;
    ScriptedPrompts silent;
    ASSERT_EQ(connection.connect(state.document, silent, false), AttendanceConnection::Outcome::Connected);
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x77, 0);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), readBytes(databasePath()));
}

// A file another tool left in write-ahead-log mode is backed up like any other: the check of
// the copy leaves no log or log index in the backup folder, however often it runs, and the
// user's file stays as it was.
TEST_F(AttendanceConnectionTest, AFileInWriteAheadLogModeLeavesOnlyTheBackupInItsFolder)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    MakeAttendanceFile(databasePath());
    {
        // SQLite moves the log's content into the file and deletes the log when the last
        // connection closes, so the bytes read after this block are complete.
        Database db;
        ASSERT_TRUE(db.open(databasePath(), QString()));
        ASSERT_EQ(db.queryValue(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
    }
    const QByteArray before = readBytes(databasePath());
    // Byte 18 of the SQLite header is the write version: 1 for a rollback journal, 2 for a
    // write-ahead log.
    ASSERT_EQ(before.at(18), 2) << "the file is not in write-ahead-log mode";
    const QString folder = QFileInfo(AttendanceBackupPath()).absolutePath();
    // Each round has a connection of its own that ends before the next one starts, so logs from
    // repeated checks could pile up if they were not removed.
    for (int opening = 0; opening < 3; ++opening) {
        AttendanceConnection connection;
        ScriptedPrompts silent;
        ASSERT_EQ(connection.connect(state.document, silent, true), AttendanceConnection::Outcome::Connected);
        EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 100);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{text::BackupFile});
    EXPECT_EQ(readBytes(databasePath()), before);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), before);
}

// What an interrupted backup left in the backup folder, a marked copy with the log and log
// index SQLite made beside it, goes at the next backup.
TEST_F(AttendanceConnectionTest, TheLeftoversOfAnInterruptedBackupGo)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    MakeAttendanceFile(databasePath());
    PrepareAttendanceBackupFolder();
    const QString folder = QFileInfo(AttendanceBackupPath()).absolutePath();
    // The three names share the mark ".~kelvor-" after the backup's name, which tells a temporary
    // copy and its companions from other files.
    for (const char *leftover : {"beifen.db.~kelvor-a1B2c3", "beifen.db.~kelvor-a1B2c3-wal", "beifen.db.~kelvor-a1B2c3-shm"})
        kelvor::test::writeBytes(QDir(folder).filePath(QString::fromLatin1(leftover)), "left over");
    // Resembles a log of the backup but carries no mark, so the clean-up has to leave it.
    kelvor::test::writeBytes(QDir(folder).filePath(QStringLiteral("beifen.db-wal.txt")), "the user's");
    AttendanceConnection connection;
    ScriptedPrompts silent;
    ASSERT_EQ(connection.connect(state.document, silent, true), AttendanceConnection::Outcome::Connected);
    // Sorted by name, because the comparison depends on the order.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{text::BackupFile, QStringLiteral("beifen.db-wal.txt")}));
}

// The password command, from every starting point.
TEST_F(AttendanceConnectionTest, ThePasswordCommand)
{
    // The blocks build on each other through this connection and the file: no file, no password,
    // 旧, 新 and finally no password again.
    AttendanceConnection connection;
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("还没有建立考勤数据文件!"), MessageIcon::Information);
        cancelPassword(prompts, connection);
    }
    create(connection, QString());
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("考勤数据库没有设置过密码!"), MessageIcon::Information);
        cancelPassword(prompts, connection);
    }
    EXPECT_EQ(settled, 0) << "nothing is settled while there is no password to change";
    // Lets the key be changed through a separate Database below, and makes the next commands work
    // on a closed connection.
    connection.database().close();
    // Set one by hand, then change it while the connection is closed and while it is open.
    {
        Database db;
        ASSERT_TRUE(db.open(databasePath(), QString()));
        ASSERT_TRUE(db.changeKey(QStringLiteral("旧")));
    }
    {
        // Settling that does not happen stops the command before anything is asked.
        ScriptedPrompts prompts;
        // Answering false stands for a settling that failed. Nothing is scripted because the
        // command must end there, before the old password is asked for.
        cancelPassword(prompts, connection, false);
        EXPECT_EQ(settled, 1);
    }
    {
        ScriptedPrompts prompts;
        // After a wrong old password no new one is asked for, and 旧 stays valid, as the next block
        // shows by using it.
        prompts.expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("错"), true)
            .expectMessage(QStringLiteral("原密码错误!"), MessageIcon::Information);
        cancelPassword(prompts, connection);
    }
    {
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("旧"), true)
            .expectInput(QString(), QStringLiteral("请输入新密码:"), QStringLiteral("新"), true)
            .expectInput(QString(), QStringLiteral("请再输入一遍考勤数据文件的密码:"), QStringLiteral("新"), true)
            .expectMessage(QStringLiteral("修改Access密码成功"), MessageIcon::Information)
            .expectMessage(QStringLiteral("密码已经修改!"), MessageIcon::Information);
        cancelPassword(prompts, connection);
    }
    {
        ScriptedPrompts prompts;
        // Opening with 新 proves the change reached the file; from here on the connection is open.
        prompts.expectInput(QString(), QStringLiteral("请输入考勤数据文件的密码:"), QStringLiteral("新"), true);
        ASSERT_EQ(connection.connect(state.document, prompts, true), AttendanceConnection::Outcome::Connected);
    }
    {
        ScriptedPrompts prompts;
        // An empty new password removes the protection and is not asked for a second time.
        prompts.expectInput(QString(), QStringLiteral("请输入原密码:"), QStringLiteral("新"), true)
            .expectInput(QString(), QStringLiteral("请输入新密码:"), QString(), true)
            .expectMessage(QStringLiteral("修改Access密码成功"), MessageIcon::Information)
            .expectMessage(QStringLiteral("密码已经修改!"), MessageIcon::Information);
        cancelPassword(prompts, connection);
    }
    EXPECT_TRUE(readBytes(databasePath()).startsWith("SQLite format 3"));
    EXPECT_TRUE(connection.database().isOpen()) << "the open connection goes on without a password";
    // A query on the same connection shows that it can still read after the key was removed; the
    // table has had no rows so far.
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 0);
}

// Without a document there is no path to derive, so the command leads into creating a timetable.
// The empty name given here ends that with a message, and no attendance dialog follows.
TEST_F(AttendanceConnectionTest, ThePasswordCommandWithoutADocumentStartsOne)
{
    state.document.gDocumentPath.clear();
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    cancelPassword(prompts, connection);
}

} // namespace
