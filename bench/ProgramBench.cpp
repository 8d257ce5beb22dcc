// The large school scheduled through the program's own main window (offscreen): the same
// command as the benchmark of the engine, with the status bar, the grid view and the menus
// that follow it. The figure to compare is the ratio to bench_scheduler's time.
#include "ScheduleConditions.h"

#include "app/ProgramWiring.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/SettingsFile.h"
#include "generator/SchoolGenerator.h"
#include "platform/ProgramFolder.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

// Answers every prompt: messages are read, questions get No, dialogs are cancelled.
class AnsweringPrompts final : public Prompts {
public:
    void message(const QString &, MessageIcon, const QString &) override {}
    bool ask(const QString &, MessageIcon, const QString &) override { return false; }
    QString input(const QString &, const QString &, const QString &, bool) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
};

class NoDesktop final : public DesktopShell {
public:
    bool openFile(const QString &) override { return false; }
    bool revealFile(const QString &) override { return false; }
};

// The benchmark prints nothing.
class NoPrinting final : public Printing {
public:
    bool printPage(const PageDescription &, const QString &) override { return false; }
    bool printDocument(const QTextDocument &, const std::optional<DocumentPageSetup> &,
                       const QString &) override
    {
        return false;
    }
};

void BM_ScheduleLargeSchoolInTheMainWindow(benchmark::State &bm)
{
    QTemporaryDir home;
    qputenv("KELVOR_HOME", home.path().toUtf8());
    QDir().mkpath(timetableFolder());
    const QString path = joinPath(timetableFolder(), QStringLiteral("排课测试.QKT"));
    SchoolSpec spec = LargeSchoolSpec();
    const auto school = WriteGeneratedSchool(path, spec);
    if (!school || !bench::WriteScheduleConditions(path, *school)) {
        bm.SkipWithError("the school could not be written");
        return;
    }
    WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path);

    AppState state;
    AnsweringPrompts prompts;
    NoDesktop desktop;
    SystemClock clock;
    MemoryClipboard clipboard;
    NoPrinting printing;
    MainWindow window(state, prompts, desktop);
    window.resize(1366, 768);
    window.show();
    ProgramWiring wiring(window, {prompts, desktop, clock, clipboard, printing, nullptr});
    wiring.bindCommands();
    state.gStartupFinished = true;
    LoadDocument(state, prompts, window);
    window.showMasterGridPage();
    QAction *schedule = window.menuItem(QStringLiteral("课表/自动排课"));
    for (auto _ : bm) {
        schedule->trigger();
        QCoreApplication::processEvents();
    }
    bm.counters["placed"] = state.gPlacedLessonCount;
    bm.counters["unplaced"] = state.gUnplacedLessonCount;
}
BENCHMARK(BM_ScheduleLargeSchoolInTheMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
