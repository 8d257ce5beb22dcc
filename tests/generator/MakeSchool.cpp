// Writes a generated school document, for trying the program by hand:
//   kelvor_make_school PATH [small|large] [--unplaced]
// "small" (the default) is 2 grades of 3 and 1 classes, "large" 60 classes and 150 teachers.
// Every lesson that fits is placed; with --unplaced the week is left empty.

#include "generator/SchoolGenerator.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace kelvor;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: kelvor_make_school PATH [small|large] [--unplaced]\n");
        return 2;
    }
    SchoolSpec spec = args.contains(QStringLiteral("large")) ? LargeSchoolSpec() : SmallSchoolSpec();
    if (args.contains(QStringLiteral("--unplaced")))
        spec.placeWeek = false;
    const auto school = WriteGeneratedSchool(args.first(), spec);
    if (!school) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.first()));
        return 1;
    }
    std::printf("%s: %lld classes, %lld teachers, %d lessons placed, %d unplaced\n", qPrintable(args.first()),
                static_cast<long long>(school->classLabels.size()), static_cast<long long>(school->teachers.size()),
                school->placedLessons, school->unplacedLessons);
    return 0;
}
