#include "support/TestRun.h"

#include <QApplication>

// Window tests: a QApplication, so that widgets can be made, shown and clicked.
int main(int argc, char **argv)
{
    return testsupport::RunAllTests<QApplication>(argc, argv);
}
