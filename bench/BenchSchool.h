#pragma once

#include "generator/SchoolGenerator.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// The main of a benchmark program: a core application, then every benchmark.
int RunBenchmarks(int argc, char **argv);

} // namespace kelvor::bench
