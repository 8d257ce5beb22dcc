#pragma once

#include "generator/SchoolGenerator.h"
#include "platform/Prompts.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace kelvor::bench {

// The large generated school (60 classes, 150 teachers, 6 days of 7 periods, every lesson
// placed) in the timetable folder of a temporary program folder, which KELVOR_HOME points
// at while the benchmarks run. The document is the current one of the settings file.
struct BenchSchool {
    std::unique_ptr<QTemporaryDir> home;
    QString path;
    GeneratedSchool school;
};

const BenchSchool &largeSchool();

// The benchmarks run without a user: any prompt is a fault.
class NoPrompts final : public Prompts {
public:
    void message(const QString &text, MessageIcon, const QString &) override { fail(text); }
    bool ask(const QString &text, MessageIcon, const QString &) override { return fail(text), false; }
    QString input(const QString &, const QString &prompt, const QString &, bool) override { return fail(prompt), QString(); }
    QString openFile(const QString &title, const QString &, const QString &) override { return fail(title), QString(); }
    QString saveFile(const QString &title, const QString &, const QString &, const QString &) override
    {
        return fail(title), QString();
    }
    QString chooseFolder(const QString &title, const QString &) override { return fail(title), QString(); }

private:
    [[noreturn]] static void fail(const QString &text)
    {
        throw std::runtime_error("unexpected prompt: " + text.toStdString());
    }
};

// The time budget of one iteration (in seconds, as "budget_s") beside the seconds one
// iteration took (as `perIteration`), to compare the two in the report.
void ReportBudget(benchmark::State &bm, double budgetMs, const char *perIteration);

// The main of a benchmark program: a core application, then every benchmark.
int RunBenchmarks(int argc, char **argv);
// The same with a GUI application, for benchmarks that measure text or draw pages: on the
// offscreen platform unless another is asked for; no screen is needed.
int RunGuiBenchmarks(int argc, char **argv);

} // namespace kelvor::bench
