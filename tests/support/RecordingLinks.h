#pragma once

#include "shell/MainWindowLinks.h"

#include <QList>

namespace kelvor::test {

// The MainWindowLinks of a main window built without the program's wiring: it opens no window
// and runs nothing before a command, and lets the document be left unless `keepDocument` is
// set. It records what the window asked: the windows in `opened`, the leave questions and the
// steps before a command in their counters.
class RecordingLinks final : public MainWindowLinks {
public:
    void open(Window which) override { opened << which; }
    bool mayLeaveDocument() override
    {
        ++leaveQuestions;
        return !keepDocument;
    }
    void beforeCommand() override { ++beforeCommands; }

    QList<Window> opened;
    int leaveQuestions = 0;
    int beforeCommands = 0;
    bool keepDocument = false;
};

} // namespace kelvor::test
