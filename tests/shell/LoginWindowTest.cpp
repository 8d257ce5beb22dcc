/*
 * Drives the login window and the login settings window through real clicks and key strokes and
 * checks them against the login file on disk. Most tests put that file into a start state, queue
 * the messages they expect, build a window and then compare controls, dialog result and file. The
 * file is what links the two windows: what the settings window saves or removes is the account the
 * login window accepts next. Messages are queued before the click that raises them. Loops over
 * cases remove the file first, so that no round inherits the account of the one before.
 */
#include "document/LoginSettings.h"
#include "platform/PasswordHash.h"
#include "shell/LoginSettingsWindow.h"
#include "shell/LoginWindow.h"
#include "support/LoginTestFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <stdexcept>

using namespace kelvor;
using test::ScriptedPrompts;

namespace {


// Finds a child by object name and type together, so a control of the right name but another class
// counts as not found. It throws instead of returning null, which lets callers dereference at
// once; a missing control then ends the test with its name in the message.
template <class T>
T *control(QWidget &window, const QString &name)
{
    auto *found = window.findChild<T *>(name);
    if (!found)
        throw std::runtime_error("no control " + name.toStdString());
    return found;
}

// The names are Chinese literals in plain char arrays, so they are decoded as UTF-8 before the
// search; the two helpers below do the same for their types.
QLineEdit *edit(QWidget &w, const char *name) { return control<QLineEdit>(w, QString::fromUtf8(name)); }
QPushButton *button(QWidget &w, const char *name) { return control<QPushButton>(w, QString::fromUtf8(name)); }
QLabel *label(QWidget &w, const char *name) { return control<QLabel>(w, QString::fromUtf8(name)); }

// States of the login file a test starts from.
using Start = test::LoginStart;
// Short names for the shared helpers, held as constants of this file.
const auto prepare = test::prepareLoginFile;
const auto startName = test::loginStartName;

// Packs the enabled state into one string, a digit for each button in the order of the names, so
// that one comparison covers all three. "011" means 按钮1 is disabled while 按钮2 and 按钮3 can be
// pressed.
QString enabledButtons(QWidget &w)
{
    QString out;
    for (const char *name : {"按钮1", "按钮2", "按钮3"})
        out += button(w, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Replaces the whole text of each field, whatever it held, in one step. Tests that depend on the
// reaction to single key strokes use keyClicks instead.
void fill(QWidget &w, const QString &e1, const QString &e2, const QString &e3)
{
    edit(w, "编辑框1")->setText(e1);
    edit(w, "编辑框2")->setText(e2);
    edit(w, "编辑框3")->setText(e3);
}

// Adds nothing to the base; it gives the tests of both windows a common suite name.
class LoginWindowsTest : public test::HomeTest {};

} // namespace

// The first three states fall back to the account admin with its default password already filled
// in, so the user can log in at once. A stored account shows its user name, but the password field
// stays empty.
TEST_F(LoginWindowsTest, LoginWindowShowsTheAccountInForce)
{
    struct Case {
        Start start;
        QString userName;
        // Expected content of the password field on opening, not the password that would be
        // accepted.
        QString password;
    };
    const Case cases[] = {
        {Start::Missing, QStringLiteral("admin"), login::DefaultPassword()},
        {Start::Unreadable, QStringLiteral("admin"), login::DefaultPassword()},
        {Start::SwitchedOff, QStringLiteral("admin"), login::DefaultPassword()},
        {Start::Stored, QStringLiteral("张老师"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(startName(c.start));
        // The rounds share one home folder, so the file written for the previous case has to go
        // before the next state is set up.
        QFile::remove(test::loginFilePath());
        prepare(c.start);
        ScriptedPrompts prompts;
        // The window is not shown here: the constructor alone has to read the account and fill the
        // controls.
        LoginWindow w(prompts);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Kelvor排课系统(登录)"));
        EXPECT_EQ(w.size(), QSize(349, 242));
        EXPECT_EQ(label(w, "标签1")->text(), QStringLiteral("系统登录"));
        EXPECT_EQ(label(w, "透明标签1")->text(), QStringLiteral("登录用户:"));
        EXPECT_EQ(label(w, "透明标签2")->text(), QStringLiteral("登录密码:"));
        EXPECT_EQ(button(w, "按钮1")->text(), QStringLiteral("登录"));
        EXPECT_EQ(button(w, "按钮3")->text(), QStringLiteral("设置..."));
        EXPECT_EQ(button(w, "按钮2")->text(), QStringLiteral("取消"));
        EXPECT_TRUE(edit(w, "用户名框")->isReadOnly());
        EXPECT_EQ(edit(w, "密码框")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit(w, "用户名框")->text(), c.userName);
        EXPECT_EQ(edit(w, "密码框")->text(), c.password);
    }
}

// Tries each password against an account and checks every trace of the outcome: flag, dialog
// result, visibility, field and focus. An empty message in a case stands for success and drives
// all of these expectations.
TEST_F(LoginWindowsTest, LoginAttempts)
{
    struct Case {
        Start start;
        QString typed;
        QString message; // empty: logged in
    };
    const QString wrongStored = QStringLiteral("登录密码错误！");
    // The message stops before the default password.
    const QString wrongDefault = QStringLiteral("登录密码错误,初始密码:");
    const Case cases[] = {
        {Start::Missing, login::DefaultPassword(), {}},
        {Start::Missing, QStringLiteral("1234"), wrongDefault},
        {Start::Missing, QString(), wrongDefault},
        {Start::Unreadable, login::DefaultPassword(), {}},
        {Start::Stored, test::StoredPassword, {}},
        {Start::Stored, QStringLiteral("K7"), wrongStored},
        {Start::Stored, QString(), wrongStored},
        {Start::Stored, login::DefaultPassword(), wrongStored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(startName(c.start)) + " typed " + c.typed.toStdString());
        QFile::remove(test::loginFilePath());
        prepare(c.start);
        ScriptedPrompts prompts;
        if (!c.message.isEmpty())
            prompts.expectMessage(c.message, MessageIcon::Information);
        LoginWindow w(prompts);
        w.show();
        // Replaces the default password that the window may have filled in. Without this the cases
        // with an empty entry would submit the prefilled text and succeed.
        edit(w, "密码框")->setText(c.typed);
        QTest::mouseClick(button(w, "按钮1"), Qt::LeftButton);
        EXPECT_EQ(w.loggedIn(), c.message.isEmpty());
        // Rejected is 0, which is also the result of a dialog that has not finished. The
        // visibility check on the next line is what shows that a refused login leaves the window
        // open.
        EXPECT_EQ(w.result(), c.message.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(w.isVisible(), !c.message.isEmpty());
        if (!c.message.isEmpty()) {
            // After a refusal the field is emptied and focused, so the next attempt can be typed
            // straight away.
            EXPECT_EQ(edit(w, "密码框")->text(), QString());
            EXPECT_EQ(w.focusWidget(), edit(w, "密码框"));
        }
    }
}

// Shows that a refused attempt does not end the window. The second round of key strokes adds to
// whatever the field holds, so it can only succeed if the wrong "k" was cleared after the message.
TEST_F(LoginWindowsTest, AnotherAttemptAfterAWrongPassword)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("登录密码错误！"), MessageIcon::Information);
    LoginWindow w(prompts);
    w.show();
    QTest::keyClicks(edit(w, "密码框"), QStringLiteral("k"));
    QTest::keyClick(edit(w, "密码框"), Qt::Key_Return);
    EXPECT_FALSE(w.loggedIn());
    QTest::keyClicks(edit(w, "密码框"), test::StoredPassword);
    QTest::keyClick(edit(w, "密码框"), Qt::Key_Return);
    EXPECT_TRUE(w.loggedIn());
}

// The window is built while a stored account is in force and the file is rewritten afterwards. The
// click is made with the password field empty, which LoginAttempts shows to be refused for a
// stored account, so success means the account is read again at the click.
TEST_F(LoginWindowsTest, LoginSwitchedOffWhileTheWindowIsOpenLetsTheUserIn)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    LoginWindow w(prompts);
    test::writeLoginText(test::SwitchedOffText);
    QTest::mouseClick(button(w, "按钮1"), Qt::LeftButton);
    EXPECT_TRUE(w.loggedIn());
}

TEST_F(LoginWindowsTest, EnterMovesOnAndCancelEndsTheLogin)
{
    ScriptedPrompts prompts;
    {
        LoginWindow w(prompts);
        w.show();
        // Focus starts somewhere else, so that finding it in 密码框 afterwards proves the Return key
        // moved it.
        button(w, "按钮1")->setFocus();
        QTest::keyClick(edit(w, "用户名框"), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), edit(w, "密码框"));
        EXPECT_FALSE(w.loggedIn());
        // With no file written the default password is prefilled, so Enter logs in without typing.
        // Key_Enter is the keypad key, while Key_Return above is the main one; both have to work.
        QTest::keyClick(edit(w, "密码框"), Qt::Key_Enter);
        EXPECT_TRUE(w.loggedIn());
    }
    // The window's own close and the button 取消 must end the same way: hidden, rejected and not
    // logged in.
    for (const bool closeBox : {false, true}) {
        LoginWindow w(prompts);
        w.show();
        if (closeBox)
            w.close();
        else
            QTest::mouseClick(button(w, "按钮2"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.loggedIn());
    }
}

// The window has two modes. Without a stored account it takes new credentials at once; with one it
// first asks for the old password and hides the field for the repeated password. Of the states
// tried with both values of atStartup, only StoredAdminDefault depends on it: "011" at start-up,
// "000" from the options.
TEST_F(LoginWindowsTest, SettingsWindowOpensInTheModeOfTheAccount)
{
    struct Case {
        Start start;
        bool atStartup;
        bool askingOldPassword;
        QString userName;
        QString buttons; // enabled state of 按钮1, 按钮2, 按钮3
        QString toggleCaption;
    };
    const QString off = QStringLiteral("取消登录窗口");
    const QString on = QStringLiteral("恢复登录窗口");
    const Case cases[] = {
        {Start::Missing, true, false, {}, QStringLiteral("111"), off},
        {Start::Missing, false, false, {}, QStringLiteral("111"), off},
        {Start::Unreadable, true, false, {}, QStringLiteral("111"), off},
        {Start::SwitchedOff, true, false, {}, QStringLiteral("111"), on},
        {Start::SwitchedOff, false, false, {}, QStringLiteral("111"), on},
        {Start::Stored, true, true, QStringLiteral("张老师"), QStringLiteral("000"), off},
        {Start::Stored, false, true, QStringLiteral("张老师"), QStringLiteral("000"), off},
        {Start::StoredAdmin, true, true, QStringLiteral("admin"), QStringLiteral("000"), off},
        // The default credentials stored as an account: switching off and reset stay open.
        {Start::StoredAdminDefault, true, true, QStringLiteral("admin"), QStringLiteral("011"), off},
        {Start::StoredAdminDefault, false, true, QStringLiteral("admin"), QStringLiteral("000"), off},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(startName(c.start)) + (c.atStartup ? " at start-up" : " from options"));
        QFile::remove(test::loginFilePath());
        prepare(c.start);
        ScriptedPrompts prompts;
        LoginSettingsWindow w(prompts, c.atStartup);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("登录设置"));
        EXPECT_EQ(w.size(), QSize(306, 200));
        EXPECT_EQ(w.askingOldPassword(), c.askingOldPassword);
        // isHidden reports an explicit hide, so it gives an answer here although the window itself
        // is never shown. isVisible would be false for every control.
        EXPECT_EQ(edit(w, "编辑框3")->isHidden(), c.askingOldPassword);
        EXPECT_EQ(label(w, "标签3")->isHidden(), c.askingOldPassword);
        EXPECT_EQ(label(w, "标签1")->text(), c.askingOldPassword ? QStringLiteral("原登录名:") : QStringLiteral("新登录名:"));
        EXPECT_EQ(label(w, "标签2")->text(), c.askingOldPassword ? QStringLiteral("请填原登录密码:") : QStringLiteral("新登录密码:"));
        EXPECT_EQ(label(w, "标签3")->text(), QStringLiteral("再输一遍新密码:"));
        EXPECT_EQ(edit(w, "编辑框1")->text(), c.userName);
        // The old password is never filled in, even where the user name is.
        EXPECT_EQ(edit(w, "编辑框2")->text(), QString());
        EXPECT_EQ(edit(w, "编辑框2")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit(w, "编辑框3")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(button(w, "按钮1")->text(), QStringLiteral("修改设置"));
        EXPECT_EQ(button(w, "按钮3")->text(), QStringLiteral("恢复初始"));
        EXPECT_EQ(button(w, "按钮2")->text(), c.toggleCaption);
        EXPECT_EQ(enabledButtons(w), c.buttons);
        if (c.askingOldPassword) {
            // The user name is already there in this mode, so typing starts in the password field.
            EXPECT_EQ(w.focusWidget(), edit(w, "编辑框2"));
        }
    }
}

// Follows the change from asking for the old password to taking new credentials, then saves
// through it. The window compares the field after each key stroke: after "k" nothing has changed,
// after "7" captions, buttons, hidden controls and focus all switch without a click.
TEST_F(LoginWindowsTest, TypingTheStoredPasswordOpensNewCredentials)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("修改成功,请记住修改后的登录密码!"), MessageIcon::Information);
    LoginSettingsWindow w(prompts, true);
    w.show();
    QLineEdit *password = edit(w, "编辑框2");

    QTest::keyClicks(password, QStringLiteral("k"));
    EXPECT_TRUE(w.askingOldPassword());
    EXPECT_EQ(enabledButtons(w), QStringLiteral("000"));
    EXPECT_TRUE(edit(w, "编辑框3")->isHidden());

    // The keystroke that completes the stored password switches the mode.
    QTest::keyClicks(password, QStringLiteral("7"));
    EXPECT_FALSE(w.askingOldPassword());
    EXPECT_EQ(enabledButtons(w), QStringLiteral("111"));
    EXPECT_FALSE(edit(w, "编辑框3")->isHidden());
    EXPECT_FALSE(label(w, "标签3")->isHidden());
    EXPECT_EQ(label(w, "标签1")->text(), QStringLiteral("新登录名:"));
    EXPECT_EQ(label(w, "标签2")->text(), QStringLiteral("新登录密码:"));
    EXPECT_EQ(label(w, "标签3")->text(), QStringLiteral("再输一遍新密码:"));
    EXPECT_EQ(edit(w, "编辑框1")->text(), QStringLiteral("张老师"));
    // The switch leaves the typed text in place, where it now counts as the new password. Only the
    // name is left to change and the password to repeat.
    EXPECT_EQ(password->text(), test::StoredPassword);
    EXPECT_EQ(w.focusWidget(), edit(w, "编辑框1"));

    // The typed password is the proposed new one.
    edit(w, "编辑框1")->setText(QStringLiteral("李老师"));
    // The repeat has to equal 编辑框2, which still holds the old password, so this saves a new name
    // with an unchanged password.
    QTest::keyClicks(edit(w, "编辑框3"), test::StoredPassword);
    QTest::mouseClick(button(w, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Reads the file through a new object, so the check covers what was written and not what the
    // window remembers.
    const LoginAccount account = LoginSettingsFile().read();
    EXPECT_EQ(account.userName, QStringLiteral("李老师"));
    EXPECT_TRUE(account.acceptsPassword(test::StoredPassword));
    EXPECT_NE(account.passwordHash, test::StoredHash); // hashed anew with a new salt
}

// Covers the guard inside the handler, which a click cannot reach while the button is disabled.
// The window closes as rejected and the file text stays the same.
TEST_F(LoginWindowsTest, WrongOldPasswordClosesWithoutChange)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("原密码错误,不能更改登录设置!"), MessageIcon::Information);
    LoginSettingsWindow w(prompts, false);
    w.show();
    edit(w, "编辑框2")->setText(QStringLiteral("k8"));
    // 修改设置 is disabled while the old password is asked for; its handler still refuses.
    w.onChangeLoginSettings();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(test::loginText(), test::storedAccountText(QStringLiteral("张老师")));
}

// Each case triggers the first check that fails: name, password, equality of the two entries, and
// last the save itself. A case with several faults shows the order: with everything empty the name
// is reported, and an empty password with the repeat "a1" is reported as empty, not as different.
// 按钮2 runs the same sequence with its own texts when the login is switched off.
TEST_F(LoginWindowsTest, NewCredentialsAreCheckedInOrder)
{
    struct Case {
        Start start;
        const char *button;
        QString e1, e2, e3;
        QString message;
        // True when the case ends in a written account; it also decides whether the window must
        // have closed.
        bool saved;
    };
    const QString emptyName = QStringLiteral("用户名不能为空!");
    const QString emptyPassword = QStringLiteral("登录密码不能为空!");
    const QString mismatch = QStringLiteral("再次输入的新密码不一致,请重新输入新密码!");
    const QString failed = QStringLiteral("登录设置保存失败,原来的登录设置没有改变!");
    const QString a = QStringLiteral("a1");
    const QString b = QStringLiteral("b1");
    const QString wang = QStringLiteral("王老师");
    const Case cases[] = {
        {Start::Missing, "按钮1", {}, {}, {}, emptyName, false},
        {Start::Missing, "按钮1", {}, a, a, emptyName, false},
        {Start::Missing, "按钮1", wang, {}, a, emptyPassword, false},
        {Start::Missing, "按钮1", wang, a, b, mismatch, false},
        {Start::Missing, "按钮1", wang, a, {}, mismatch, false},
        {Start::Missing, "按钮1", QStringLiteral("王😀"), a, a, failed, false},
        {Start::Missing, "按钮1", wang, a, a, QStringLiteral("修改成功,请记住修改后的登录密码!"), true},
        {Start::SwitchedOff, "按钮1", wang, a, a, QStringLiteral("修改成功,请记住修改后的登录密码!"), true},
        {Start::SwitchedOff, "按钮2", {}, {}, {}, QStringLiteral("请输入用户名!"), false},
        {Start::SwitchedOff, "按钮2", {}, a, a, QStringLiteral("请输入用户名!"), false},
        {Start::SwitchedOff, "按钮2", wang, {}, a, QStringLiteral("请输入登录密码!"), false},
        {Start::SwitchedOff, "按钮2", wang, a, b, QStringLiteral("两次输入的密码不一致，请重新输入!"), false},
        {Start::SwitchedOff, "按钮2", QStringLiteral("王😀"), a, a, failed, false},
        {Start::SwitchedOff, "按钮2", wang, a, a, QStringLiteral("已经恢复登录窗口,请记住登录用户名和密码!"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(startName(c.start)) + " " + c.button + " " + c.message.toStdString());
        QFile::remove(test::loginFilePath());
        prepare(c.start);
        // Whether a file was there is kept along with its text, because after a refused save from
        // Start::Missing there must still be no file at all.
        const bool existed = QFileInfo::exists(test::loginFilePath());
        const QString before = existed ? test::loginText() : QString();
        ScriptedPrompts prompts;
        prompts.expectMessage(c.message, MessageIcon::Information);
        LoginSettingsWindow w(prompts, true);
        w.show();
        fill(w, c.e1, c.e2, c.e3);
        QTest::mouseClick(button(w, c.button), Qt::LeftButton);
        EXPECT_EQ(w.isVisible(), !c.saved);
        if (c.saved) {
            EXPECT_EQ(w.result(), QDialog::Accepted);
            const LoginAccount account = LoginSettingsFile().read();
            EXPECT_EQ(account.userName, c.e1);
            // The account holds a hash, so the password is checked by having the account accept
            // it.
            EXPECT_TRUE(account.acceptsPassword(c.e2));
            continue;
        }
        // Nothing written.
        EXPECT_EQ(QFileInfo::exists(test::loginFilePath()), existed);
        if (existed) {
            EXPECT_EQ(test::loginText(), before);
        }
        // Both texts about differing entries, told apart by the button that raised them, empty the
        // two password fields and keep the name. After any other refusal the fields stay as typed,
        // including after a failed save.
        const bool cleared = c.message == mismatch || c.message.startsWith(QStringLiteral("两次"));
        EXPECT_EQ(edit(w, "编辑框1")->text(), c.e1);
        EXPECT_EQ(edit(w, "编辑框2")->text(), cleared ? QString() : c.e2);
        EXPECT_EQ(edit(w, "编辑框3")->text(), cleared ? QString() : c.e3);
        if (c.message == mismatch) {
            EXPECT_EQ(w.focusWidget(), edit(w, "编辑框2"));
        }
    }
}

// Switches the login off twice, from the default account and from a stored one, and expects the
// same file text both times. In between it checks that the toggle button has changed its caption
// to offer the way back.
TEST_F(LoginWindowsTest, SwitchingTheLoginOff)
{
    // From the default account at start-up.
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("已经取消登录,系统启动时将不再打开登录窗口!"), MessageIcon::Information);
        LoginSettingsWindow w(prompts, true);
        w.show();
        QTest::mouseClick(button(w, "按钮2"), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(test::loginText(), test::SwitchedOffText);
    }
    // The next opening offers to switch it on again.
    ScriptedPrompts prompts;
    LoginSettingsWindow again(prompts, false);
    EXPECT_EQ(button(again, "按钮2")->text(), QStringLiteral("恢复登录窗口"));

    // From a stored account, once its password has been typed.
    prepare(Start::Stored);
    prompts.expectMessage(QStringLiteral("已经取消登录,系统启动时将不再打开登录窗口!"), MessageIcon::Information);
    LoginSettingsWindow w(prompts, false);
    w.show();
    // 按钮2 is disabled for a stored account until the typed text matches its password, so the click
    // below would do nothing without this line.
    QTest::keyClicks(edit(w, "编辑框2"), test::StoredPassword);
    QTest::mouseClick(button(w, "按钮2"), Qt::LeftButton);
    EXPECT_EQ(test::loginText(), test::SwitchedOffText);
}

// Reset goes back to the default account by deleting the file, since a missing file already means
// that account. No question is queued, only the closing message.
TEST_F(LoginWindowsTest, ResetRemovesTheFileWithoutAQuestion)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    // The message stops before the default password.
    prompts.expectMessage(QStringLiteral("已经恢复到初始登录设置,用户名:admin,密码:"), MessageIcon::Information);
    LoginSettingsWindow w(prompts, false);
    w.show();
    QTest::keyClicks(edit(w, "编辑框2"), test::StoredPassword);
    QTest::mouseClick(button(w, "按钮3"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(test::loginFilePath()));
}

// Opens the settings window from inside the login window, resets there, and checks that the login
// window behind it has taken over the default account.
TEST_F(LoginWindowsTest, ResetFromTheLoginWindowLetsTheDefaultAccountIn)
{
    prepare(Start::Stored);
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("已经恢复到初始登录设置,用户名:admin,密码:"), MessageIcon::Information);
    LoginWindow login(prompts);
    login.show();
    // Set only when the timer step found the window. Without it a step that never ran would leave
    // its checks unnoticed.
    bool driven = false;
    // Queued before the click because the click does not return while the modal window is open.
    // The step runs inside that window's own event loop.
    QTimer::singleShot(0, &login, [&] {
        auto *settings = login.findChild<LoginSettingsWindow *>();
        if (!settings || !settings->isModal() || !settings->isVisible()) {
            ADD_FAILURE() << "no modal login settings window";
            // The window must be closed even when it is not as expected, or the click that opened
            // it would never return and the test would hang. The reject at the end of the step has
            // the same purpose.
            if (settings)
                settings->reject();
            return;
        }
        driven = true;
        // Opened from the login window: nothing can be switched before the password.
        EXPECT_EQ(enabledButtons(*settings), QStringLiteral("000"));
        QTest::keyClicks(edit(*settings, "编辑框2"), test::StoredPassword);
        QTest::mouseClick(button(*settings, "按钮3"), Qt::LeftButton);
        if (settings->isVisible())
            settings->reject();
    });
    QTest::mouseClick(button(login, "按钮3"), Qt::LeftButton);
    ASSERT_TRUE(driven);
    // Name and password were refreshed when the settings window closed; the login window was built
    // for 张老师 and is still the same object.
    EXPECT_EQ(edit(login, "用户名框")->text(), QStringLiteral("admin"));
    EXPECT_EQ(edit(login, "密码框")->text(), login::DefaultPassword());
    QTest::mouseClick(button(login, "按钮1"), Qt::LeftButton);
    EXPECT_TRUE(login.loggedIn());
}
