#pragma once

#include <QCoreApplication>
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

// Runs every test of the program inside one application object of the given kind, on the
// offscreen platform unless the environment names another. Tests that touch the program
// folder take a HomeFolder of their own (support/TestHome.h).
template <typename Application>
int RunAllTests(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ApplicationReset);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
