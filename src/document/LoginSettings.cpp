#include "document/LoginSettings.h"

#include "document/DocumentStore.h"
#include "document/DocumentText.h"
#include "platform/BuildSettings.h"
#include "platform/PasswordHash.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace kelvor {

namespace {
QString documentPassword()
{
    return QString::fromUtf8(build::DocumentPassword);
}
} // namespace

QString login::DefaultPassword()
{
    return QString::fromUtf8(build::DefaultLoginPassword);
}

bool LoginAccount::acceptsPassword(const QString &password) const
{
    switch (state) {
    case LoginState::StoredAccount:
        return VerifyPassword(passwordHash, password);
    case LoginState::DefaultAccount:
        return password == login::DefaultPassword();
    case LoginState::SwitchedOff:
        break;
    }
    return false;
}

bool LoginAccount::defaultCredentials() const
{
    if (state != LoginState::StoredAccount)
        return true;
    return userName == login::DefaultUserName && acceptsPassword(login::DefaultPassword());
}

LoginSettingsFile::LoginSettingsFile() : path_(besideProgram(login::FileName)) {}

LoginSettingsFile::LoginSettingsFile(QString path) : path_(std::move(path)) {}

bool LoginSettingsFile::exists() const
{
    return QFileInfo::exists(path_);
}

LoginAccount LoginSettingsFile::read() const
{
    LoginAccount account;
    account.userName = login::DefaultUserName;
    if (!exists())
        return account;
    bool readable = false;
    const QString text = ReadDocumentText(path_, documentPassword(), &readable);
    if (!readable)
        return account;
    const auto userName = doctext::findValue(text, login::Section, login::UserNameKey);
    // Only a written 用户名 line switches the login off; an empty or foreign file does not.
    if (!userName)
        return account;
    if (userName->isEmpty()) {
        account.state = LoginState::SwitchedOff;
        account.userName.clear();
        return account;
    }
    const QString hash =
        doctext::findValue(text, login::Section, login::PasswordKey).value_or(QString());
    // A user name without a usable hash would lock everyone out: it counts as no file.
    if (!IsPasswordHash(hash))
        return account;
    account.state = LoginState::StoredAccount;
    account.userName = *userName;
    account.passwordHash = hash;
    return account;
}

bool LoginSettingsFile::storeAccount(const QString &userName, const QString &password)
{
    const QString hash = HashPassword(password);
    return !hash.isEmpty() && writeValues(userName, hash);
}

bool LoginSettingsFile::switchOff()
{
    return writeValues(QString(), QString());
}

bool LoginSettingsFile::reset()
{
    QFile::remove(path_);
    return !exists();
}

bool LoginSettingsFile::writeValues(const QString &userName, const QString &passwordHash)
{
    // Both keys go into the file in one write: never a new name with an old password, and
    // never an empty file left behind by a write that failed.
    bool readable = false;
    const QString before = exists() ? ReadDocumentText(path_, documentPassword(), &readable)
                                    : QString();
    doctext::SectionedText text(readable ? before : QString());
    if (!text.write(login::Section, login::UserNameKey, userName)
        || !text.write(login::Section, login::PasswordKey, passwordHash))
        return false;
    return WriteDocumentText(path_, documentPassword(), text.toText());
}

} // namespace kelvor
