#pragma once

#include <QString>

namespace kelvor {

// The login file "dlsz.PZ" beside the program: a file in the timetable document format,
// enciphered with the document password, holding section 登录设置 with the keys 用户名
// and 登录密码 (in that order). The password is kept as an Argon2id hash string.
namespace login {
inline const QString FileName = QStringLiteral("dlsz.PZ");
inline const QString Section = QStringLiteral("登录设置");
inline const QString UserNameKey = QStringLiteral("用户名");
inline const QString PasswordKey = QStringLiteral("登录密码");
// The built-in account in force while there is no login file.
inline const QString DefaultUserName = QStringLiteral("admin");
// Its password: the build setting DefaultLoginPassword.
QString DefaultPassword();
} // namespace login

enum class LoginState {
    // No usable login file (missing, not deciphering, without a 用户名 line, or a user
    // name without a password hash): user "admin" with the default password.
    DefaultAccount,
    // The file holds an empty 用户名: the program starts without a login window.
    SwitchedOff,
    // The file holds a user name and the hash of its password.
    StoredAccount,
};

struct LoginAccount {
    LoginState state = LoginState::DefaultAccount;
    QString userName;     // "admin" for the default account, empty when switched off
    QString passwordHash; // the stored hash; empty unless state is StoredAccount

    bool switchedOff() const { return state == LoginState::SwitchedOff; }
    bool stored() const { return state == LoginState::StoredAccount; }
    // True when the password is the account's own: the stored hash verifies it, or for the
    // default account it equals the default password. A switched-off login has none.
    bool acceptsPassword(const QString &password) const;
    // True while the default credentials are in force: no stored account, or a stored
    // account "admin" whose password is the default one.
    bool defaultCredentials() const;
};

class LoginSettingsFile {
public:
    // The file beside the program.
    LoginSettingsFile();
    explicit LoginSettingsFile(QString path);

    const QString &path() const { return path_; }
    bool exists() const;

    // Reads the file afresh; nothing is cached.
    LoginAccount read() const;

    // Each write replaces the whole file at once, so a failed write leaves the previous
    // file (or none) behind. A file that is not a readable document is replaced.
    // Stores the account: 用户名, then 登录密码 as the hash of the password. False when
    // nothing was written (text the file cannot hold, hashing or file write failed).
    bool storeAccount(const QString &userName, const QString &password);
    // Writes the empty text to 用户名 and 登录密码: the login is switched off.
    bool switchOff();
    // Deletes the file: the default account is in force again. False when the file
    // is still there afterwards.
    bool reset();

private:
    bool writeValues(const QString &userName, const QString &passwordHash);

    QString path_;
};

} // namespace kelvor
