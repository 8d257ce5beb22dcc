#pragma once

#include "platform/Prompts.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvor::test {

// Ending the program asks the application's event loop to end (QCoreApplication::exit). With
// no such loop running, as in a test, the request stays behind and every later local loop (a
// modal window's exec) returns at once. Running the application's loop once takes it back, so
// that the next test finds the application as it was.
inline void TakeBackProgramEnd()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Answers the next modal window once it shows (polling for two seconds at most).
inline void whenModal(std::function<void(QWidget *)> answer)
{
    auto attempts = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, attempts, weak = std::weak_ptr<std::function<void()>>(poll)] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
        } else if (++*attempts < 200) {
            if (auto again = weak.lock())
                QTimer::singleShot(10, [again] { (*again)(); });
        } else {
            ADD_FAILURE() << "no modal window showed";
        }
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

} // namespace kelvor::test
