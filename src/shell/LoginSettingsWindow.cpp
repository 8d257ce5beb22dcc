/*
 * Lets the user change the one stored login, switch it off or on, or reset it, working straight on
 * the login file through a fresh LoginSettingsFile each time. The constructor builds the controls,
 * and setup() picks the opening state from the file: with a stored account the window first waits
 * in edit2_ for the old password, and onOldPasswordTyped() then hands over to
 * showNewCredentials(). The button slots write the file, report through prompts_ and accept(); a
 * failed write leaves the window open.
 */
#include "shell/LoginSettingsWindow.h"

#include "document/LoginSettings.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"
#include "shell/LoginWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {
namespace {

// The caption of toggle_ doubles as its state: onToggleLoginWindow() compares it with this text to
// choose between switching off and on, so the two captions must differ.
const QString SwitchOffCaption = QStringLiteral("取消登录窗口");
const QString SwitchOnCaption = QStringLiteral("恢复登录窗口");
const QString SaveFailed = QStringLiteral("登录设置保存失败,原来的登录设置没有改变!");

} // namespace

LoginSettingsWindow::LoginSettingsWindow(Prompts &prompts, bool atStartup, QWidget *parent)
    : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("LoginSettingsWindow"));
    setWindowTitle(QStringLiteral("登录设置"));
    setFixedSize(306, 200);
    setModal(true);

    label1_ = ui::NamedLabel(this, QStringLiteral("标签1"), QStringLiteral("新登录名:"));
    label2_ = ui::NamedLabel(this, QStringLiteral("标签2"), QStringLiteral("新登录密码:"));
    label3_ = ui::NamedLabel(this, QStringLiteral("标签3"), QStringLiteral("再输一遍新密码:"));
    edit1_ = loginui::edit(QStringLiteral("编辑框1"), false, this);
    edit2_ = loginui::edit(QStringLiteral("编辑框2"), true, this);
    edit3_ = loginui::edit(QStringLiteral("编辑框3"), true, this);
    change_ = ui::NamedButton(this, QStringLiteral("按钮1"), QStringLiteral("修改设置"));
    reset_ = ui::NamedButton(this, QStringLiteral("按钮3"), QStringLiteral("恢复初始"));
    toggle_ = ui::NamedButton(this, QStringLiteral("按钮2"), SwitchOffCaption);

    auto *fields = new QGridLayout;
    fields->addWidget(label1_, 0, 0);
    fields->addWidget(edit1_, 0, 1);
    fields->addWidget(label2_, 1, 0);
    fields->addWidget(edit2_, 1, 1);
    fields->addWidget(label3_, 2, 0);
    fields->addWidget(edit3_, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(change_);
    buttons->addWidget(reset_);
    buttons->addWidget(toggle_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setContentsMargins(16, 16, 16, 14);

    // Needs every control above to exist, since it hides, fills and relabels them.
    setup(atStartup);

    connect(edit2_, &QLineEdit::textChanged, this, &LoginSettingsWindow::onOldPasswordTyped);
    connect(change_, &QPushButton::clicked, this, &LoginSettingsWindow::onChangeLoginSettings);
    connect(toggle_, &QPushButton::clicked, this, &LoginSettingsWindow::onToggleLoginWindow);
    connect(reset_, &QPushButton::clicked, this, &LoginSettingsWindow::onResetLogin);
}

void LoginSettingsWindow::setup(bool atStartup)
{
    const LoginAccount account = LoginSettingsFile().read();
    if (account.stored()) {
        askingOldPassword_ = true;
        edit3_->hide();
        label3_->hide();
        // Changing, switching and resetting wait for the old password, unless the start-up rule
        // below opens the last two; showNewCredentials() enables all three.
        setButtonsEnabled(false);
        edit1_->setText(account.userName);
        label1_->setText(QStringLiteral("原登录名:"));
        label2_->setText(QStringLiteral("请填原登录密码:"));
        edit2_->setFocus();
    }
    toggle_->setText(account.switchedOff() ? SwitchOnCaption : SwitchOffCaption);
    if (atStartup) {
        // Before anyone has logged in, the login can be switched off or reset only while
        // the default credentials are in force, or once the stored password is typed.
        const bool open = account.defaultCredentials();
        toggle_->setEnabled(open);
        reset_->setEnabled(open);
    }
}

void LoginSettingsWindow::setButtonsEnabled(bool enabled)
{
    change_->setEnabled(enabled);
    toggle_->setEnabled(enabled);
    reset_->setEnabled(enabled);
}

void LoginSettingsWindow::onOldPasswordTyped(const QString &text)
{
    // After the turn to new credentials edit2_ holds a new password, whose changes must no longer
    // be compared with the old one.
    if (!askingOldPassword_ || text.isEmpty())
        return;
    // Runs at each change of the text, so no button is needed: for a password "abc" the checks see
    // "a", "ab" and "abc", and the last one turns the window over.
    if (LoginSettingsFile().read().acceptsPassword(text))
        showNewCredentials();
}

// Turns the window from asking to editing. The flag falls first, so that onOldPasswordTyped()
// ignores later typing; the buttons open whatever setup() decided.
void LoginSettingsWindow::showNewCredentials()
{
    // 编辑框1 keeps the old user name and 编辑框2 the typed password as proposals.
    askingOldPassword_ = false;
    edit3_->show();
    label3_->show();
    setButtonsEnabled(true);
    label1_->setText(QStringLiteral("新登录名:"));
    label2_->setText(QStringLiteral("新登录密码:"));
    label3_->setText(QStringLiteral("再输一遍新密码:"));
    edit1_->setFocus();
}

void LoginSettingsWindow::inform(const QString &message)
{
    prompts_.message(message, MessageIcon::Information);
}

bool LoginSettingsWindow::written(bool ok)
{
    if (!ok)
        inform(SaveFailed);
    return ok;
}

void LoginSettingsWindow::onChangeLoginSettings()
{
    if (askingOldPassword_) {
        if (!LoginSettingsFile().read().acceptsPassword(edit2_->text())) {
            inform(QStringLiteral("原密码错误,不能更改登录设置!"));
            reject();
            return;
        }
    } else if (edit1_->text().isEmpty()) {
        inform(QStringLiteral("用户名不能为空!"));
        return;
    } else if (edit2_->text().isEmpty()) {
        inform(QStringLiteral("登录密码不能为空!"));
        return;
    } else if (edit2_->text() != edit3_->text()) {
        inform(QStringLiteral("再次输入的新密码不一致,请重新输入新密码!"));
        // The masked text cannot show which of the two was mistyped, so both start again.
        edit2_->clear();
        edit3_->clear();
        edit2_->setFocus();
        return;
    }
    // Written only after all checks. On failure written() has told the user, and the window stays
    // open for another try.
    if (!written(LoginSettingsFile().storeAccount(edit1_->text(), edit2_->text())))
        return;
    inform(QStringLiteral("修改成功,请记住修改后的登录密码!"));
    accept();
}

void LoginSettingsWindow::onToggleLoginWindow()
{
    QString message;
    if (toggle_->text() == SwitchOffCaption) {
        // Switching off needs no entries; switching on stores an account, so the other branch
        // checks the boxes first.
        if (!written(LoginSettingsFile().switchOff()))
            return;
        message = QStringLiteral("已经取消登录,系统启动时将不再打开登录窗口!");
    } else {
        if (edit1_->text().isEmpty()) {
            inform(QStringLiteral("请输入用户名!"));
            return;
        }
        if (edit2_->text().isEmpty()) {
            inform(QStringLiteral("请输入登录密码!"));
            return;
        }
        if (edit2_->text() != edit3_->text()) {
            edit2_->clear();
            edit3_->clear();
            inform(QStringLiteral("两次输入的密码不一致，请重新输入!"));
            return;
        }
        if (!written(LoginSettingsFile().storeAccount(edit1_->text(), edit2_->text())))
            return;
        message = QStringLiteral("已经恢复登录窗口,请记住登录用户名和密码!");
    }
    inform(message);
    accept();
}

void LoginSettingsWindow::onResetLogin()
{
    // Takes nothing from the boxes. On failure accept() is not reached, so the caller does not
    // take the login for changed.
    if (!LoginSettingsFile().reset()) {
        inform(QStringLiteral("登录文件不能删除,原来的登录设置没有改变!"));
        return;
    }
    // The message stops before the default password.
    inform(QStringLiteral("已经恢复到初始登录设置,用户名:admin,密码:"));
    accept();
}

} // namespace kelvor
