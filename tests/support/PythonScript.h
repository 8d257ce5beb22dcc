#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvor::test {

// Runs Python scripts for tests that need files made by other programs (workbooks written
// by openpyxl, for one).

struct ScriptRun {
    bool started = false;
    int exitCode = -1;
    QByteArray output; // standard output
    QByteArray errors; // standard error
    bool ok() const { return started && exitCode == 0; }
    // What went wrong, for a test's failure message.
    QString describe() const;
};

// A Python 3 that can import openpyxl (the system's python3 first, then the one on the
// PATH), or the empty text when there is none.
QString pythonWithOpenpyxl();

// Writes the script into a temporary folder and runs it with the interpreter and the
// arguments; waits at most a minute.
ScriptRun runPythonScript(const QString &python, const QString &script,
                          const QStringList &arguments = {});

} // namespace kelvor::test
