// The attendance statistics of a large school over a year: 150 teachers, about 200 school
// days and 40,000 records with extra items, queried for every teacher and exported; and what
// choosing the absent teacher costs, the week read afresh from the master grid.
#include "BenchSchool.h"
#include "generator/QuietHost.h"

#include "attendance/AttendanceDatabase.h"
#include "attendance/AttendanceEntry.h"
#include "attendance/AttendanceStatistics.h"
#include "document/AppState.h"
#include "document/DocumentLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace kelvor;

namespace {

// This is a Monday, which BM_LessonsToCoverOfATeacher needs, since it passes this date as the day
// of absence.
const QDate FirstDay(2024, 9, 2);
// The end of the queried range. The records stop earlier, at the 200th weekday, so the queries
// also cover weeks without records.
const QDate LastDay(2025, 8, 31);

// The first name in each entry also stands among the kinds in yearOfRecords(), so the statistics
// find records for these items. Rename one and the other has to follow.
const QList<ExtraAttendanceItem> &extras()
{
    static const QList<ExtraAttendanceItem> items = {
        {QStringLiteral("培训"), QStringLiteral("请假"), QStringLiteral("天")},
        {QStringLiteral("值班"), QStringLiteral("缺旷"), QStringLiteral("次")},
        {QStringLiteral("听课"), QStringLiteral("缺旷"), QStringLiteral("节")},
    };
    return items;
}

// The year's records, written once into a database in the bench folder.
Database &yearOfRecords()
{
    // The open database doubles as the mark that the records are written: the first call creates
    // and fills it, later calls return it at once. The benchmarks thus share one connection and
    // one set of records, and must not change them.
    static Database db;
    if (db.isOpen())
        return db;
    const bench::BenchSchool &school = bench::largeSchool();
    const QString path = QDir(school.home->path()).filePath(QStringLiteral("基准 考勤.db"));
    if (!db.create(path, QStringLiteral("bench"), {attendancetext::CreateTableStatement}))
        qFatal("cannot create the attendance database: %s", qPrintable(db.errorText()));
    // The last three kinds are the names from extras().
    const QStringList kinds = {QStringLiteral("代课"), QStringLiteral("事假"), QStringLiteral("病假"),
                               QStringLiteral("旷课"), QStringLiteral("迟到"), QStringLiteral("早退"),
                               QStringLiteral("培训"), QStringLiteral("值班"), QStringLiteral("听课")};
    // The fixed seed gives the same sequence of draws in each run, so timings from different runs
    // stay comparable.
    QRandomGenerator random(20240902);
    // One transaction holds the 40,000 inserts, so the rows are committed together and not one by
    // one.
    db.beginTransaction();
    DatabaseStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO 考勤记录 (姓名, 日期, 星期, 项目, 详细情况, 所属午别, 单位（节）, 单位（次）, 单位（天）) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int days = 0;
    // The loop ends at 200 weekdays or at LastDay, whichever comes first. Forty weeks of five days
    // reach 200 on Friday 6 June 2025, and 200 days of 200 rows give the 40,000 records.
    for (QDate day = FirstDay; day <= LastDay && days < 200; day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so weekends are passed over without
        // counting towards the 200.
        if (day.dayOfWeek() > 5)
            continue;
        ++days;
        for (int i = 0; i < 200; ++i) {
            // The teacher is drawn anew for each row, so one teacher can have several records on a
            // day and none on another.
            const QString &teacher = school.school.teachers[int(random.bounded(school.school.teachers.size()))];
            const QString &kind = kinds[int(random.bounded(kinds.size()))];
            // The one prepared statement serves every row and is reset before it takes new values.
            insert.reset();
            // The values follow the column order of the INSERT above. The last three are drawn
            // whatever the kind is: 0 to 2 periods, 0 or 1 times, and 0 or 0.5 days.
            insert.bind({teacher, day.toString(Qt::ISODate), QString(), kind, QStringLiteral("共1节"),
                         QStringLiteral("上午"), int(random.bounded(3)), int(random.bounded(2)),
                         random.bounded(2) * 0.5});
            insert.run();
        }
    }
    // Assigning an empty statement gives up the prepared one before the transaction is committed.
    insert = DatabaseStatement();
    db.commit();
    return db;
}

void BM_StatisticsForTheYear(benchmark::State &state)
{
    // Filling the database happens here, ahead of the loop, and so stays out of the measured time.
    Database &db = yearOfRecords();
    const QStringList teachers = bench::largeSchool().school.teachers;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeAttendanceStatistics(&db, teachers, FirstDay, LastDay, extras()));
    state.counters["records"] = db.queryValue(QStringLiteral("SELECT count(*) FROM 考勤记录")).toDouble();
    state.counters["teachers"] = double(teachers.size());
}
BENCHMARK(BM_StatisticsForTheYear)->Unit(benchmark::kMillisecond);

void BM_StatisticsExport(benchmark::State &state)
{
    Database &db = yearOfRecords();
    // The statistics are computed once before the loop, so only writing the workbook is timed.
    // Each iteration writes to the same path.
    const AttendanceStatistics statistics =
        ComputeAttendanceStatistics(&db, bench::largeSchool().school.teachers, FirstDay, LastDay, extras());
    const QString path = QDir(bench::largeSchool().home->path()).filePath(QStringLiteral("统计.xlsx"));
    for (auto _ : state) {
        if (!ExportGridToWorkbook(statistics.grid(), path).isEmpty())
            state.SkipWithError("the workbook was not written");
    }
    state.counters["cells"] = double(statistics.grid().size() * statistics.titles.size());
}
BENCHMARK(BM_StatisticsExport)->Unit(benchmark::kMillisecond);

// Opening the year's enciphered file, as the attendance window does: the key checked and
// every page read back by the integrity check before the file is used.
void BM_OpenTheYear(benchmark::State &bm)
{
    const QString path = yearOfRecords().path();
    for (auto _ : bm) {
        // The database object lives for one iteration, so its destruction is timed along with the
        // opening. The connection held by yearOfRecords() stays open meanwhile.
        Database db;
        if (!db.open(path, QStringLiteral("bench")))
            bm.SkipWithError("the year's file did not open");
    }
    bench::ReportBudget(bm, 500.0, "per_open");
    bm.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_OpenTheYear)->Unit(benchmark::kMillisecond);

// The absent teacher chosen: the week read from the master grid, then that teacher's Monday.
void BM_LessonsToCoverOfATeacher(benchmark::State &state)
{
    const QStringList &teachers = bench::largeSchool().school.teachers;
    // The benchmark library may call this function several times while it settles the iteration
    // count. The static state is loaded on the first call only and is kept until the process ends.
    // largeSchool() has run just above, so the settings already name the document to load.
    static AppState *school = [] {
        auto *s = new AppState;
        bench::NoPrompts prompts;
        test::QuietHost host;
        s->session.gStartupFinished = true;
        LoadDocument(*s, prompts, host);
        return s;
    }();
    int lessons = 0;
    for (auto _ : state) {
        // The week is read inside the loop on purpose: it is part of what choosing a teacher
        // costs.
        const AttendanceWeek week = AttendanceWeek::read(school->document, school->structure, school->grid);
        lessons = int(ListLessonsToCover(week, teachers.first(), FirstDay, AttendanceRows()).size());
        benchmark::DoNotOptimize(lessons);
    }
    // With no lessons found the figure would time an empty result, so it is reported as an error.
    if (lessons == 0)
        state.SkipWithError("the teacher has no lesson on the first Monday");
    state.counters["lessons"] = lessons;
    state.counters["cells"] = double(school->grid.gMasterGrid.rowCount() * school->grid.gMasterGrid.columnCount());
}
BENCHMARK(BM_LessonsToCoverOfATeacher)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunBenchmarks(argc, argv);
}
