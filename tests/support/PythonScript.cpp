/*
 * Finds a Python interpreter able to import openpyxl and runs scripts with it, gathering exit code
 * and output in a ScriptRun. The search and the script runs go through the same helper, so a
 * candidate counts as usable only if its trial import exits with 0.
 */
#include "support/PythonScript.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kelvor::test {

QString ScriptRun::describe() const
{
    if (!started)
        return QStringLiteral("the interpreter did not start");
    // The last two texts are filled in together, so a %3 inside the script's output is not taken
    // for a placeholder.
    return QStringLiteral("exit code %1\n%2%3")
        .arg(exitCode)
        .arg(QString::fromUtf8(output), QString::fromUtf8(errors));
}

namespace {

ScriptRun run(const QString &program, const QStringList &arguments)
{
    ScriptRun result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    result.started = true;
    if (!process.waitForFinished(60000)) {
        // The second wait lets the killed process end before its QProcess is destroyed. The exit
        // code stays -1, so ok() is false.
        process.kill();
        process.waitForFinished();
        result.errors = "timed out";
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors += process.readAllStandardError();
    return result;
}

} // namespace

QString pythonWithOpenpyxl()
{
    // Static, so the trial imports run once per test process, and a failed search is remembered
    // too.
    static const QString found = [] {
        QStringList candidates{QStringLiteral("/usr/bin/python3")};
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!onPath.isEmpty())
            candidates.append(onPath);
        for (const QString &candidate : candidates) {
            if (QFile::exists(candidate)
                && run(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).ok())
                return candidate;
        }
        return QString();
    }();
    return found;
}

ScriptRun runPythonScript(const QString &python, const QString &script, const QStringList &arguments)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("script.py"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return {};
    file.write(script.toUtf8());
    // Closing flushes the script to disk before Python opens it; the folder is deleted on return,
    // after the run has ended.
    file.close();
    return run(python, QStringList{path} + arguments);
}

} // namespace kelvor::test
