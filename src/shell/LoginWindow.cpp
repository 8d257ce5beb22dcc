#include "shell/LoginWindow.h"

#include "document/LoginSettings.h"
#include "platform/NamedControls.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"
#include "shell/LoginSettingsWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {

namespace loginui {

QLineEdit *edit(const QString &name, bool password, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    return edit;
}

} // namespace loginui

LoginWindow::LoginWindow(Prompts &prompts, QWidget *parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(programTitle() + QStringLiteral("(登录)"));
    setFixedSize(349, 242);
    setModal(true);

    auto *title = ui::NamedLabel(this, QStringLiteral("标签1"), QStringLiteral("系统登录"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    title->setFont(titleFont);

    userName_ = loginui::edit(QStringLiteral("用户名框"), false, this);
    userName_->setReadOnly(true);
    password_ = loginui::edit(QStringLiteral("密码框"), true, this);

    auto *fields = new QGridLayout;
    fields->addWidget(ui::NamedLabel(this, QStringLiteral("透明标签1"), QStringLiteral("登录用户:")), 0, 0);
    fields->addWidget(userName_, 0, 1);
    fields->addWidget(ui::NamedLabel(this, QStringLiteral("透明标签2"), QStringLiteral("登录密码:")), 1, 0);
    fields->addWidget(password_, 1, 1);
    fields->setContentsMargins(40, 0, 40, 0);
    fields->setVerticalSpacing(14);

    auto *login = ui::NamedButton(this, QStringLiteral("按钮1"), QStringLiteral("登录"));
    auto *settings = ui::NamedButton(this, QStringLiteral("按钮3"), QStringLiteral("设置..."));
    auto *cancel = ui::NamedButton(this, QStringLiteral("按钮2"), QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(login);
    buttons->addWidget(settings);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setContentsMargins(20, 10, 20, 18);

    connect(userName_, &QLineEdit::returnPressed, this, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, &LoginWindow::onLoginClicked);
    connect(login, &QPushButton::clicked, this, &LoginWindow::onLoginClicked);
    connect(settings, &QPushButton::clicked, this, &LoginWindow::openLoginSettings);
    connect(cancel, &QPushButton::clicked, this, &LoginWindow::reject);

    // Qt draws the windows in the platform's own style; nothing to switch on here.
    showAccount();
}

void LoginWindow::showAccount()
{
    const LoginAccount account = LoginSettingsFile().read();
    if (account.stored()) {
        userName_->setText(account.userName);
        password_->clear();
    } else {
        // The default account logs in with one click.
        userName_->setText(login::DefaultUserName);
        password_->setText(login::DefaultPassword());
    }
    password_->setFocus();
}

void LoginWindow::onLoginClicked()
{
    const LoginAccount account = LoginSettingsFile().read();
    switch (account.state) {
    case LoginState::StoredAccount:
        // The user name box cannot be edited: the stored account is checked by its password.
        if (!account.acceptsPassword(password_->text())) {
            refusePassword(QStringLiteral("登录密码错误！"));
            return;
        }
        break;
    case LoginState::SwitchedOff:
        // Switched off through "设置..." while this window was open.
        break;
    case LoginState::DefaultAccount:
        if (userName_->text() != login::DefaultUserName
            || !account.acceptsPassword(password_->text())) {
            // The message names where the default password is, never the password itself.
            refusePassword(QStringLiteral("登录密码错误,初始密码:"));
            return;
        }
        break;
    }
    loggedIn_ = true;
    accept();
}

void LoginWindow::refusePassword(const QString &message)
{
    prompts_.message(message, MessageIcon::Information);
    password_->clear();
    password_->setFocus();
}

void LoginWindow::openLoginSettings()
{
    LoginSettingsWindow settings(prompts_, /*atStartup=*/true, this);
    // After a change of the account the boxes show the account now in force, so that a
    // reset to the default account can log in at once.
    if (settings.exec() == QDialog::Accepted)
        showAccount();
}

} // namespace kelvor
