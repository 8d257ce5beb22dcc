// The timetable workbook of the large school (60 classes, 150 teachers, 6 days of 7
// periods): 211 sheets, for both forms of the master sheet. The whole command, and its two
// halves: building the sheets in memory and saving the file. With KELVOR_BENCH_WORKBOOK set
// to a file name, the last workbook of the whole command is copied there for a look.
#include "generator/QuietHost.h"
#include "BenchSchool.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "output/TimetableExport.h"
#include "platform/WorkbookWriter.h"
#include "support/StateGates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace kelvor;

namespace {

// Answers the save dialog with a file name and takes the closing message; anything else is
// a fault.
class ExportPrompts final : public Prompts {
public:
    explicit ExportPrompts(QString path) : path_(std::move(path)) {}
    void message(const QString &text, MessageIcon, const QString &) override
    {
        if (text != exporttext::Done)
            throw std::runtime_error("unexpected message: " + text.toStdString());
    }
    bool ask(const QString &text, MessageIcon icon, const QString &title) override
    {
        return others_.ask(text, icon, title);
    }
    QString input(const QString &title, const QString &prompt, const QString &initial,
                  bool hidden) override
    {
        return others_.input(title, prompt, initial, hidden);
    }
    QString openFile(const QString &title, const QString &folder, const QString &filter) override
    {
        return others_.openFile(title, folder, filter);
    }
    QString saveFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return path_;
    }
    QString chooseFolder(const QString &title, const QString &folder) override
    {
        return others_.chooseFolder(title, folder);
    }

private:
    QString path_;
    bench::NoPrompts others_;
};

struct ExportSchool {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("课表.xlsx"));
    AppState state;
    ExportPrompts prompts{path};
    test::QuietHost host;
    test::StateGates gates{state, prompts, host};
    SystemClock clock;
    QString teachers;

    // periodsAcross: the master sheet's form (the classes down, or across).
    explicit ExportSchool(bool periodsAcross)
    {
        bench::largeSchool();
        state.session.gStartupFinished = true;
        LoadDocument(state, prompts, host);
        if (state.grid.gMasterGrid.columnCount() != 60 * 6 + 1)
            throw std::runtime_error("the large school did not load");
        benchmark::DoNotOptimize(WriteSetting(settings::ExportOptionsSection, settings::MasterExportLayoutKey,
                     periodsAcross ? settings::PeriodsAcrossClassesDown
                                   : settings::ClassesAcrossPeriodsDown));
        teachers = ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(),
                                     sections::Teachers, sections::TeacherListKey);
    }
    TimetableExportContext context()
    {
        return {state.document, state.structure, state.grid, prompts, host, clock, gates};
    }
};

void BM_ExportAllTimetables(benchmark::State &bm)
{
    ExportSchool s(bm.range(0) != 0);
    for (auto _ : bm)
        ExportTimetablesToSpreadsheet(s.context(), s.teachers, ExportMode::AllClasses);
    bm.counters["file_bytes"] = double(QFileInfo(s.path).size());
    bm.counters["sheets"] = 60 + 150 + 1;
    const QString keep = qEnvironmentVariable("KELVOR_BENCH_WORKBOOK");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(s.path, keep);
    }
}
BENCHMARK(BM_ExportAllTimetables)->ArgName("periods_across")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond);

// Building the sheets in memory; bringing the grid back is left out of the time.
void BM_BuildTimetableWorkbook(benchmark::State &bm)
{
    ExportSchool s(bm.range(0) != 0);
    for (auto _ : bm) {
        WorkbookWriter writer;
        BuildTimetableWorkbook(writer, s.context(), s.teachers, ExportMode::AllClasses);
        bm.PauseTiming();
        BringGridToDayColumns(s.state, s.prompts, s.host);
        bm.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTimetableWorkbook)->ArgName("periods_across")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_SaveTimetableWorkbook(benchmark::State &bm)
{
    ExportSchool s(bm.range(0) != 0);
    WorkbookWriter writer;
    BuildTimetableWorkbook(writer, s.context(), s.teachers, ExportMode::AllClasses);
    BringGridToDayColumns(s.state, s.prompts, s.host);
    for (auto _ : bm)
        if (!writer.save(s.path).ok())
            bm.SkipWithError("the workbook was not saved");
    bm.counters["file_bytes"] = double(QFileInfo(s.path).size());
}
BENCHMARK(BM_SaveTimetableWorkbook)->ArgName("periods_across")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunBenchmarks(argc, argv);
}
