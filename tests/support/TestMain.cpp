#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication on the offscreen platform. Tests that touch the
// program folder take a HomeFolder of their own (support/TestHome.h).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
