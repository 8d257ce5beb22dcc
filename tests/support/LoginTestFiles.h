#pragma once

#include "document/DocumentStore.h"
#include "document/LoginSettings.h"
#include "platform/BuildSettings.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace kelvor::test {

// The password behind StoredHash.
inline const QString StoredPassword = QStringLiteral("k7");
// An Argon2id hash of "k7" made with the program's limits, so that a test can write a
// stored account without hashing.
inline const QString StoredHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$wcDgUSb9pPzeCyxDggCAZQ$"
    "0MY16BiwyiFN/xYkRljerEAD8oEjaPMdVhINbuW3LlQ");

inline QString loginFilePath()
{
    return LoginSettingsFile().path();
}

inline void writeLoginText(const QString &text)
{
    ASSERT_TRUE(WriteDocumentText(loginFilePath(), QString::fromUtf8(build::DocumentPassword), text));
}

inline QString loginText()
{
    bool ok = false;
    const QString text =
        ReadDocumentText(loginFilePath(), QString::fromUtf8(build::DocumentPassword), &ok);
    EXPECT_TRUE(ok) << "the login file does not decipher";
    return text;
}

// The login file as the program writes it for an account whose password is "k7".
inline QString storedAccountText(const QString &userName)
{
    return QStringLiteral("[登录设置]\r\n用户名=") + userName + QStringLiteral("\r\n登录密码=")
           + StoredHash + QStringLiteral("\r\n");
}

inline const QString SwitchedOffText = QStringLiteral("[登录设置]\r\n用户名=\r\n登录密码=\r\n");

// States of the login file a test starts from.
enum class LoginStart { Missing, Unreadable, SwitchedOff, Stored, StoredAdminDefault, StoredAdmin };

// Writes the login file of that state into the current program folder ("张老师" is the
// stored account; "k7" its password).
inline void prepareLoginFile(LoginStart start)
{
    switch (start) {
    case LoginStart::Missing:
        break;
    case LoginStart::Unreadable:
        writeBytes(loginFilePath(), "garbage");
        break;
    case LoginStart::SwitchedOff:
        writeLoginText(SwitchedOffText);
        break;
    case LoginStart::Stored:
        writeLoginText(storedAccountText(QStringLiteral("张老师")));
        break;
    case LoginStart::StoredAdmin:
        writeLoginText(storedAccountText(QStringLiteral("admin")));
        break;
    case LoginStart::StoredAdminDefault:
        ASSERT_TRUE(LoginSettingsFile().storeAccount(QStringLiteral("admin"), login::DefaultPassword()));
        break;
    }
}

inline const char *loginStartName(LoginStart start)
{
    static const char *names[] = {"missing", "unreadable", "switched off", "stored",
                                  "stored admin with default password", "stored admin"};
    return names[static_cast<int>(start)];
}

} // namespace kelvor::test
