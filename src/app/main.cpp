#include "platform/ProgramFolder.h"
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kelvor::programTitle());
    QMainWindow window;
    window.setWindowTitle(kelvor::programTitle());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
