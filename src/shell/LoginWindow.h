#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvor {

class Prompts;

// The login window of the start-up sequence, caption "Kelvor排课系统(登录)". It checks the
// one account of the login file (or the default account while there is none). exec()
// returns Accepted after a successful login; "取消", Escape and the close box reject it, and
// the caller then ends the program.
class LoginWindow : public QDialog {
    Q_OBJECT

public:
    explicit LoginWindow(Prompts &prompts, QWidget *parent = nullptr);

    // The login has succeeded (or was switched off while the window was open).
    bool loggedIn() const { return loggedIn_; }

public slots:
    // "登录" and Enter in the password box.
    void onLoginClicked();
    // "设置...": the login settings window, modal over this one.
    void openLoginSettings();

private:
    // Fills the user name and password boxes from the login file.
    void showAccount();
    void refusePassword(const QString &message);

    Prompts &prompts_;
    bool loggedIn_ = false;
    QLineEdit *userName_ = nullptr;
    QLineEdit *password_ = nullptr;
};

// Controls of the two login windows, named for tests and scripts.
namespace loginui {
// password: typed characters show as "*".
QLineEdit *edit(const QString &name, bool password, QWidget *parent);
} // namespace loginui

} // namespace kelvor
