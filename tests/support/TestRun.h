#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace testsupport {

// A test that ends the program (QCoreApplication::exit while no loop runs) leaves every later
// event loop, modal dialogs included, quitting at once. One turn of the application's own
// loop after each test clears that, so that every test finds the application as the first
// one did and a whole test program passes as one process.
class ApplicationReset final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

// The user's own configuration, data and cache folders are never written by a test: Qt keeps
// the file dialogs' history in QtProject.conf under the configuration folder, and the
// program's data folder lies under the data folder. The whole run gets folders of its own,
// removed at its end; a test that looks into them takes an XdgHome of its own on top. The
// runtime folder is the run's own too (owner-only, as Qt wants it): without one Qt would
// make one in the system's temporary folder and leave it there.
class PrivateUserFolders {
public:
    PrivateUserFolders()
    {
        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = root_.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(name, QFile::encodeName(folder));
        }
    }

private:
    QTemporaryDir root_;
};

// Runs every test of the program inside one application object of the given kind, on the
// offscreen platform unless the environment names another, with user folders of its own
// (PrivateUserFolders). Tests that touch the program folder take a HomeFolder of their own
// (support/TestHome.h).
template <typename Application>
int RunAllTests(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    const PrivateUserFolders folders;
    Application app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ApplicationReset);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
