/*
 * Times reading one value, writing one value and committing a batch of 1,000 writes, all on the
 * document file of the large school. The writes go to a section of their own, 基准测试, and stay in
 * the file for the benchmarks that run afterwards.
 */
#include "BenchSchool.h"

#include "document/DocumentStore.h"
#include "platform/Gbk.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace kelvor;

namespace {

const QString Password = ProgramDocumentPassword();

const bench::BenchSchool &fixture()
{
    return bench::largeSchool();
}

void BM_ReadDocumentValue(benchmark::State &state)
{
    const auto &f = fixture();
    // The whole text is read once, outside the loop, to report its size in GBK bytes divided by
    // 1024.
    state.counters["text_KB"] = static_cast<double>(gbkLength(ReadDocumentText(f.path, Password))) / 1024.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDocumentValue(f.path, Password, QStringLiteral("教师任课设置"), f.school.teachers.last()));
}
BENCHMARK(BM_ReadDocumentValue)->Unit(benchmark::kMillisecond);

void BM_WriteDocumentValue(benchmark::State &state)
{
    const auto &f = fixture();
    int n = 0;
    // The counter gives each write in the loop a value different from the one before.
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDocumentValue(f.path, Password, QStringLiteral("基准测试"), QStringLiteral("值"), QString::number(++n)));
}
BENCHMARK(BM_WriteDocumentValue)->Unit(benchmark::kMillisecond);

// A batch of 1,000 writes, reported with its ratio to one single write.
void BM_Batch1000Writes(benchmark::State &state)
{
    const auto &f = fixture();
    std::vector<qint64> singles;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(WriteDocumentValue(f.path, Password, QStringLiteral("基准测试"), QStringLiteral("值"), QString::number(i)));
        singles.push_back(t.nsecsElapsed());
    }
    // Puts the median of the nine timings at index 4, so a single slow write does not distort the
    // base of the ratio.
    std::nth_element(singles.begin(), singles.begin() + 4, singles.end());
    const double single = static_cast<double>(singles[4]);
    double total = 0;
    int rounds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        DocumentBatch batch(f.path, Password);
        // The 1,000 writes share 150 keys: 键0 to 键99 are written seven times, the rest six times.
        for (int i = 0; i < 1000; ++i)
            batch.write(QStringLiteral("基准测试"), QStringLiteral("键%1").arg(i % 150), QString::number(i));
        benchmark::DoNotOptimize(batch.commit());
        total += static_cast<double>(t.nsecsElapsed());
        ++rounds;
    }
    state.counters["single_write_ms"] = single / 1e6;
    // Mean batch time over the median single write: 12 ms against 4 ms gives 3. Without a finished
    // round it is 0.
    state.counters["batch_vs_single"] = rounds ? total / rounds / single : 0;
}
BENCHMARK(BM_Batch1000Writes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kelvor::bench::RunBenchmarks(argc, argv);
}
