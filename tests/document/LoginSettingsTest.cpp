/*
 * Checks how the login file beside the program decides between the default account, a stored
 * account and a login that is switched off, and how LoginSettingsFile rewrites or deletes that
 * file. Reading turns the file into a LoginAccount, which then judges passwords itself. The tests
 * put the file into a known condition, call one operation, and look at the account read back or at
 * the text left in the file. The last test checks which strings count as a password hash.
 */
#include "document/DocumentStore.h"
#include "document/LoginSettings.h"
#include "platform/BuildSettings.h"
#include "platform/DocumentCipher.h"
#include "platform/PasswordHash.h"
#include "support/LoginTestFiles.h"
#include "support/TestHome.h"

#include <QFileInfo>

using namespace kelvor;

namespace {

using test::StoredHash;

// setText and text work on the readable text of the login file. Tests that need a file the reader
// cannot make out write raw bytes to path() instead.
class LoginSettingsTest : public test::HomeTest {
protected:
    static QString path() { return test::loginFilePath(); }
    static void setText(const QString &text) { test::writeLoginText(text); }
    static QString text() { return test::loginText(); }
};

} // namespace

TEST_F(LoginSettingsTest, TheFileBesideTheProgramDecidesTheAccount)
{
    // Switching off takes a readable login section whose user name is present but empty. A missing
    // or unreadable file, or one without that section, leads to the default account, and so does a
    // name whose password is absent or not a hash.
    struct Case {
        const char *name;
        // Puts the file into the condition under test. The first case does nothing, because the
        // loop has already removed the file.
        std::function<void(LoginSettingsTest &)> prepare;
        LoginState state;
        QString userName;
    };
    const QString switchedOff = test::SwitchedOffText;
    const std::vector<Case> cases = {
        {"missing", [](LoginSettingsTest &) {}, LoginState::DefaultAccount, QStringLiteral("admin")},
        {"zero bytes", [](LoginSettingsTest &t) { test::writeBytes(t.path(), {}); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"not enciphered", [](LoginSettingsTest &t) { test::writeBytes(t.path(), "[登录设置]\r\n用户名=\r\n"); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"another key",
         [&](LoginSettingsTest &t) { test::writeBytes(t.path(), encipher(switchedOff.toUtf8(), QStringLiteral("00000"))); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"other sections only",
         [](LoginSettingsTest &t) { t.setText(QStringLiteral("[其他]\r\n用户名=\r\n")); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"name with a plain password",
         [](LoginSettingsTest &t) { t.setText(QStringLiteral("[登录设置]\r\n用户名=张老师\r\n登录密码=1234\r\n")); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"name without password",
         [](LoginSettingsTest &t) { t.setText(QStringLiteral("[登录设置]\r\n用户名=张老师\r\n")); },
         LoginState::DefaultAccount, QStringLiteral("admin")},
        {"switched off", [&](LoginSettingsTest &t) { t.setText(switchedOff); },
         LoginState::SwitchedOff, QString()},
        {"empty name line only",
         [](LoginSettingsTest &t) { t.setText(QStringLiteral("[登录设置]\r\n用户名=\r\n")); },
         LoginState::SwitchedOff, QString()},
        {"stored account",
         [](LoginSettingsTest &t) { t.setText(test::storedAccountText(QStringLiteral("张老师"))); },
         LoginState::StoredAccount, QStringLiteral("张老师")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so nothing written by the case before it can decide the
        // result.
        QFile::remove(path());
        c.prepare(*this);
        const LoginAccount account = LoginSettingsFile().read();
        EXPECT_EQ(static_cast<int>(account.state), static_cast<int>(c.state));
        EXPECT_EQ(account.userName, c.userName);
        // A hash is handed on for a stored account alone; the plain password in one of the cases
        // must not appear here.
        EXPECT_EQ(account.passwordHash, c.state == LoginState::StoredAccount ? StoredHash : QString());
        // A switched-off login also reports default credentials, although it has no user name.
        EXPECT_EQ(account.defaultCredentials(), c.state != LoginState::StoredAccount);
    }
}

TEST_F(LoginSettingsTest, DefaultAccountTakesOnlyTheDefaultPassword)
{
    // No file has been written yet, so this is the default account.
    const LoginAccount account = LoginSettingsFile().read();
    EXPECT_EQ(login::DefaultPassword(), QString::fromUtf8(build::DefaultLoginPassword));
    EXPECT_TRUE(account.acceptsPassword(login::DefaultPassword()));
    EXPECT_FALSE(account.acceptsPassword(login::DefaultPassword() + QStringLiteral("0")));
    // A null password is refused like a wrong one.
    EXPECT_FALSE(account.acceptsPassword(QString()));
}

TEST_F(LoginSettingsTest, StoredAccountKeepsOnlyTheHashOfItsPassword)
{
    ASSERT_TRUE(LoginSettingsFile().storeAccount(QStringLiteral("张老师"), QStringLiteral("教务9")));
    const QString stored = text();
    ASSERT_TRUE(stored.startsWith(QStringLiteral("[登录设置]\r\n用户名=张老师\r\n登录密码=$argon2id$")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral("\r\n")));
    // Three line ends mean three lines: the section, the name and the password, with nothing added
    // after them.
    EXPECT_EQ(stored.count(QStringLiteral("\r\n")), 3);
    EXPECT_FALSE(stored.contains(QStringLiteral("教务9")));

    // Read back through a new object, so the account comes from the file and not from anything
    // kept in memory.
    const LoginAccount account = LoginSettingsFile().read();
    ASSERT_TRUE(account.stored());
    EXPECT_EQ(account.userName, QStringLiteral("张老师"));
    EXPECT_TRUE(account.acceptsPassword(QStringLiteral("教务9")));
    EXPECT_FALSE(account.acceptsPassword(QStringLiteral("教务")));
    EXPECT_FALSE(account.defaultCredentials());
}

// The question is decided by the credentials, not by whether they are stored: an account can be
// stored and default at once.
TEST_F(LoginSettingsTest, DefaultCredentialsAlsoWhenAdminKeepsTheDefaultPassword)
{
    ASSERT_TRUE(LoginSettingsFile().storeAccount(QStringLiteral("admin"), login::DefaultPassword()));
    const LoginAccount account = LoginSettingsFile().read();
    EXPECT_TRUE(account.stored());
    EXPECT_TRUE(account.defaultCredentials());
}

TEST_F(LoginSettingsTest, SwitchingOffWritesTwoEmptyValuesInPlace)
{
    LoginSettingsFile file;
    // Missing file: created with both keys in their order.
    ASSERT_TRUE(file.switchOff());
    // The name line is written although it is empty, since a file without it would read as the
    // default account.
    EXPECT_EQ(text(), QStringLiteral("[登录设置]\r\n用户名=\r\n登录密码=\r\n"));

    // Existing lines keep their places; other sections stay.
    setText(QStringLiteral("[其他]\r\na=1\r\n[登录设置]\r\n登录密码=") + StoredHash
            + QStringLiteral("\r\n用户名=张老师\r\n"));
    // The file has the password line before the name line. Both values are emptied where they
    // stand, so the unusual order and the section above them remain.
    ASSERT_TRUE(file.switchOff());
    EXPECT_EQ(text(), QStringLiteral("[其他]\r\na=1\r\n[登录设置]\r\n登录密码=\r\n用户名=\r\n"));
    EXPECT_TRUE(file.read().switchedOff());
}

// Bytes that cannot be read as a login file do not block the write; their content is dropped and a
// new section takes its place.
TEST_F(LoginSettingsTest, UnreadableFileIsReplacedByTheWrite)
{
    test::writeBytes(path(), "not a login file");
    ASSERT_TRUE(LoginSettingsFile().switchOff());
    EXPECT_EQ(text(), QStringLiteral("[登录设置]\r\n用户名=\r\n登录密码=\r\n"));
}

TEST_F(LoginSettingsTest, AFailedWriteLeavesTheFileAsItWas)
{
    LoginSettingsFile file;
    // GBK cannot hold the name: nothing is created, no empty file switches the login off.
    EXPECT_FALSE(file.storeAccount(QStringLiteral("老师😀"), QStringLiteral("1")));
    EXPECT_FALSE(QFileInfo::exists(path()));

    const QString before = test::storedAccountText(QStringLiteral("张老师"));
    setText(before);
    // The same failure with a file present: the account stored earlier must survive it.
    EXPECT_FALSE(file.storeAccount(QStringLiteral("老师😀"), QStringLiteral("1")));
    EXPECT_EQ(text(), before);
}

TEST_F(LoginSettingsTest, ResetDeletesTheFile)
{
    LoginSettingsFile file;
    // A file that is already absent counts as success.
    EXPECT_TRUE(file.reset()); // nothing to delete
    ASSERT_TRUE(file.switchOff());
    EXPECT_TRUE(file.reset());
    EXPECT_FALSE(QFileInfo::exists(path()));
    // The login was switched off before the reset, so this shows that deleting the file brings the
    // default account back and does not leave the login off.
    EXPECT_EQ(static_cast<int>(file.read().state), static_cast<int>(LoginState::DefaultAccount));
}

// The values cover an empty string, plain text, a bare prefix and a hash of the argon2i variant,
// which is refused although it has the full form; argon2id is the accepted one.
TEST(PasswordHashTest, ValuesThatAreNoHashMatchNothing)
{
    for (const QString &value : {QString(), QStringLiteral("k7"), QStringLiteral("$argon2id$"),
                                 QStringLiteral("$argon2i$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA")}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_FALSE(IsPasswordHash(value));
        // Each value is tried against itself, so a fallback that compared the stored text with the
        // password directly would be caught.
        EXPECT_FALSE(VerifyPassword(value, value));
    }
    EXPECT_TRUE(IsPasswordHash(StoredHash));
    EXPECT_TRUE(VerifyPassword(StoredHash, test::StoredPassword));
    EXPECT_FALSE(VerifyPassword(StoredHash, QStringLiteral("k8")));
}
