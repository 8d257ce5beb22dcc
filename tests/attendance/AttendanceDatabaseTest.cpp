#include "attendance/AttendanceDatabase.h"
#include "document/AppState.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kelvor;
using kelvor::test::readBytes;
using kelvor::test::ScriptedPrompts;
namespace text = kelvor::attendancetext;

namespace {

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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttendanceDatabasePath(c.document, c.useChosen, c.chosen), c.expected);
    }
}

class AttendanceConnectionTest : public kelvor::test::HomeTest {
protected:
    AttendanceConnectionTest()
    {
        state.document.gDocumentPath = timetableFolder() + QStringLiteral("/初二.QKT");
        QDir().mkpath(timetableFolder());
    }
    QString databasePath() const { return AttendanceDatabasePath(state); }

    // Creates the database through the connection, with the password (empty: none).
    void create(AttendanceConnection &connection, const QString &password)
    {
        ScriptedPrompts prompts;
        prompts.expectQuestion(text::CreateQuestion, !password.isEmpty(), MessageIcon::Information);
        if (!password.isEmpty()) {
            prompts.expectInput(QString(), text::PasswordPrompt, password, true)
                .expectInput(QString(), text::PasswordAgainPrompt, password, true);
        }
        ASSERT_EQ(connection.connect(state, prompts, true), AttendanceConnection::Outcome::Connected);
    }

    kelvor::test::XdgHome xdg;
    AppState state;
    kelvor::test::RecordingHost host;
};

TEST_F(AttendanceConnectionTest, CreatesTheFileWithAPasswordAndAsksForItNextTime)
{
    {
        AttendanceConnection connection;
        create(connection, QStringLiteral("考勤123"));
        EXPECT_EQ(connection.path(), besideProgram(QStringLiteral("考勤记录/初二 考勤.db")));
        EXPECT_FALSE(readBytes(databasePath()).startsWith("SQLite format 3"));
        EXPECT_EQ(readBytes(AttendanceBackupPath()), readBytes(databasePath()));
        // Owner-only: no bit for the group or others, on the copy and on its folder.
        EXPECT_EQ(QFileInfo(AttendanceBackupPath()).permissions() & 0x77, 0);
        EXPECT_EQ(QFileInfo(QFileInfo(AttendanceBackupPath()).absolutePath()).permissions() & 0x77, 0);

        // A second opening in the same run asks nothing.
        ScriptedPrompts silent;
        EXPECT_EQ(connection.connect(state, silent, true), AttendanceConnection::Outcome::Connected);
    }
    QFile::remove(AttendanceBackupPath());
    const QByteArray before = readBytes(databasePath());

    AttendanceConnection restarted;
    ScriptedPrompts wrong;
    wrong.expectInput(QString(), text::PasswordPrompt, QStringLiteral("错的"), true)
        .expectMessage(text::WrongPassword, MessageIcon::Information);
    EXPECT_EQ(restarted.connect(state, wrong, true), AttendanceConnection::Outcome::Refused);
    EXPECT_FALSE(restarted.database().isOpen());
    EXPECT_EQ(readBytes(databasePath()), before);
    EXPECT_EQ(readBytes(AttendanceBackupPath()), before) << "the copy is made before the password is asked";

    ScriptedPrompts right;
    right.expectInput(QString(), text::PasswordPrompt, QStringLiteral("考勤123"), true);
    EXPECT_EQ(restarted.connect(state, right, true), AttendanceConnection::Outcome::Connected);
}

TEST_F(AttendanceConnectionTest, APasswordTypedDifferentlyTwiceCreatesNothing)
{
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectQuestion(text::CreateQuestion, true, MessageIcon::Information)
        .expectInput(QString(), text::PasswordPrompt, QStringLiteral("a"), true)
        .expectInput(QString(), text::PasswordAgainPrompt, QStringLiteral("b"), true)
        .expectMessage(QStringLiteral("前后两次输入的密码不一致"), MessageIcon::Information);
    EXPECT_EQ(connection.connect(state, prompts, true), AttendanceConnection::Outcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
}

TEST_F(AttendanceConnectionTest, WithoutAPasswordNothingIsAskedAndAnotherDocumentHasItsOwnFile)
{
    AttendanceConnection connection;
    create(connection, QString());
    EXPECT_TRUE(readBytes(databasePath()).startsWith("SQLite format 3"));
    const QString first = connection.path();

    AttendanceConnection restarted;
    ScriptedPrompts silent;
    EXPECT_EQ(restarted.connect(state, silent, true), AttendanceConnection::Outcome::Connected);

    state.document.gDocumentPath = timetableFolder() + QStringLiteral("/初三.QKT");
    create(restarted, QString());
    EXPECT_NE(restarted.path(), first);
    EXPECT_TRUE(QFileInfo::exists(first));
}

TEST_F(AttendanceConnectionTest, StatisticsWithoutADatabaseCreateNothing)
{
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(text::NoDatabase, MessageIcon::Information);
    EXPECT_EQ(connection.connect(state, prompts, false), AttendanceConnection::Outcome::NoDatabase);
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    EXPECT_FALSE(QFileInfo::exists(besideProgram(QStringLiteral("考勤记录"))));
}

TEST_F(AttendanceConnectionTest, AFileWithoutTheTableIsNotOpened)
{
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    {
        Database other;
        ASSERT_TRUE(other.create(databasePath(), QString(), {QStringLiteral("CREATE TABLE 别的 (a)")}));
    }
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(text::CannotOpen + databasePath(), MessageIcon::Warning);
    EXPECT_EQ(connection.connect(state, prompts, true), AttendanceConnection::Outcome::Failed);
}

// The password command, from every starting point.
TEST_F(AttendanceConnectionTest, ThePasswordCommand)
{
    AttendanceConnection connection;
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(text::NoFileYet, MessageIcon::Information);
        OnCancelAttendancePassword(state, prompts, host, connection);
    }
    create(connection, QString());
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(text::NoPasswordSet, MessageIcon::Information);
        OnCancelAttendancePassword(state, prompts, host, connection);
    }
    connection.database().close();
    // Set one by hand, then change it while the connection is closed and while it is open.
    {
        Database db;
        ASSERT_TRUE(db.open(databasePath(), QString()));
        ASSERT_TRUE(db.changeKey(QStringLiteral("旧")));
    }
    {
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), text::OldPasswordPrompt, QStringLiteral("错"), true)
            .expectMessage(text::OldPasswordWrong, MessageIcon::Information);
        OnCancelAttendancePassword(state, prompts, host, connection);
    }
    {
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), text::OldPasswordPrompt, QStringLiteral("旧"), true)
            .expectInput(QString(), text::NewPasswordPrompt, QStringLiteral("新"), true)
            .expectInput(QString(), text::PasswordAgainPrompt, QStringLiteral("新"), true)
            .expectMessage(text::ChangeSucceeded, MessageIcon::Information)
            .expectMessage(text::PasswordChanged, MessageIcon::Information);
        OnCancelAttendancePassword(state, prompts, host, connection);
    }
    {
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), text::PasswordPrompt, QStringLiteral("新"), true);
        ASSERT_EQ(connection.connect(state, prompts, true), AttendanceConnection::Outcome::Connected);
    }
    {
        ScriptedPrompts prompts;
        prompts.expectInput(QString(), text::OldPasswordPrompt, QStringLiteral("新"), true)
            .expectInput(QString(), text::NewPasswordPrompt, QString(), true)
            .expectMessage(text::ChangeSucceeded, MessageIcon::Information)
            .expectMessage(text::PasswordChanged, MessageIcon::Information);
        OnCancelAttendancePassword(state, prompts, host, connection);
    }
    EXPECT_TRUE(readBytes(databasePath()).startsWith("SQLite format 3"));
    EXPECT_TRUE(connection.database().isOpen()) << "the open connection goes on without a password";
    EXPECT_EQ(connection.database().queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toInt(), 0);
}

TEST_F(AttendanceConnectionTest, ThePasswordCommandWithoutADocumentStartsOne)
{
    state.document.gDocumentPath.clear();
    AttendanceConnection connection;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    OnCancelAttendancePassword(state, prompts, host, connection);
}

} // namespace
