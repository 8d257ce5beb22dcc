#include "support/TestRun.h"

#include <QGuiApplication>

// Logic tests: fonts, images and painting on pages need a QGuiApplication, and nothing more.
int main(int argc, char **argv)
{
    return testsupport::RunAllTests<QGuiApplication>(argc, argv);
}
