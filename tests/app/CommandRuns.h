#pragma once

#include "app/ProgramWiring.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "shell/MainWindow.h"
#include "support/DecliningPrompts.h"
#include "support/PdfPrinting.h"
#include "support/RecordingDesktop.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace kelvor::test {

// Closes any modal window as soon as it shows (a dialog as its 取消 would), for runs of
// commands that nobody answers.
class ModalCloser {
public:
    ModalCloser()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Closes every window that the commands left open beside the main window (the allocation
// window without its question) and lets them go.
inline void CloseWindowsBeside(ProgramWiring &wiring, MainWindow &window)
{
    if (CourseAllocationWindow *open = FindAllocationWindow(wiring))
        delete open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program with its wiring and every command bound, in a program folder of its own, with
// prompts that nobody answers, a printer that declines, a desktop that records and a fixed
// clock. Whatever its commands left open beside the main window closes with it.
struct DecliningProgram {
    HomeFolder home;
    AppState state;
    DecliningPrompts prompts;
    MemoryClipboard clipboard;
    DecliningPrinting printing;
    FixedClock clock{QDateTime(QDate(2025, 9, 1), QTime(8, 0))};
    RecordingDesktop desktop;
    ProgramWiring wiring{state, {prompts, desktop, clock, clipboard, printing, nullptr}};
    MainWindow &window = wiring.window();

    DecliningProgram() { wiring.bindCommands(); }
    ~DecliningProgram() { CloseWindowsBeside(wiring, window); }
};

} // namespace kelvor::test
