#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvor {

class Prompts;

// The login settings window "登录设置": changes the account, switches the login off and on,
// and resets it to the default account. With a stored account it opens asking for the old
// password and turns to new credentials once the typed text matches.
// Each of its three buttons closes it after writing the login file: exec() returns Accepted
// when the file was changed, Rejected otherwise.
class LoginSettingsWindow : public QDialog {
    Q_OBJECT

public:
    // atStartup: opened from the login window, before anyone has logged in. Then switching
    // the login off and resetting it are allowed only while the default credentials are in
    // force or once the stored password has been typed.
    LoginSettingsWindow(Prompts &prompts, bool atStartup, QWidget *parent = nullptr);

    // True until the stored password has been typed (编辑框3 hidden).
    bool askingOldPassword() const { return askingOldPassword_; }

public slots:
    // 编辑框2 changed.
    void onOldPasswordTyped(const QString &text);
    // 按钮1 "修改设置".
    void onChangeLoginSettings();
    // 按钮2 "取消登录窗口" / "恢复登录窗口".
    void onToggleLoginWindow();
    // 按钮3 "恢复初始".
    void onResetLogin();

private:
    void setup(bool atStartup);
    void showNewCredentials();
    void setButtonsEnabled(bool enabled);
    void inform(const QString &message);
    // Passes on the result of a write of the login file, saying so when it failed.
    bool written(bool ok);

    Prompts &prompts_;
    bool askingOldPassword_ = false;
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label3_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QLineEdit *edit2_ = nullptr;
    QLineEdit *edit3_ = nullptr;
    QPushButton *change_ = nullptr;
    QPushButton *toggle_ = nullptr;
    QPushButton *reset_ = nullptr;
};

} // namespace kelvor
