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
