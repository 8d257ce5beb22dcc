#pragma once

#include "shell/MainWindowLinks.h"

#include <QList>
#include <QStringList>

namespace kelvor::test {

// The MainWindowLinks of a main window built without the program's wiring: it opens no window
// and runs nothing before a command, and lets the document be left unless `keepDocument` is
// set; a click on the grid does nothing. It records what the window asked: the windows in
// `opened`, the leave and settle questions and the steps before a command in their counters, the grid's
// clicks in `clicks` ("left 2,1", "right 3,2").
class RecordingLinks final : public MainWindowLinks {
public:
    void open(Window which) override { opened << which; }
    bool mayLeaveDocument() override
    {
        ++leaveQuestions;
        return !keepDocument;
    }
    bool settleEditors() override
    {
        ++settleQuestions;
        return !keepDocument;
    }
    void beforeCommand() override { ++beforeCommands; }
    void gridClicked(int row, int column) override { clicks << QStringLiteral("left %1,%2").arg(row).arg(column); }
    void gridRightClicked(int row, int column) override
    {
        clicks << QStringLiteral("right %1,%2").arg(row).arg(column);
    }

    QList<Window> opened;
    int leaveQuestions = 0;
    int settleQuestions = 0;
    int beforeCommands = 0;
    QStringList clicks;
    bool keepDocument = false;
};

} // namespace kelvor::test
