#include "SchedulerFixture.h"

#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "timetable/LessonCell.h"

#include <gtest/gtest.h>

namespace kelvor::test {

SchoolSpec TinySchool(int classes, int days, int morning, int afternoon,
                      const QList<GeneratedSubject> &subjects, int evening)
{
    SchoolSpec spec;
    spec.schoolType = QStringLiteral("小学(无学前班)");
    spec.grades = {{QStringLiteral("一年级"), classes, morning, afternoon, evening}};
    spec.daysPerWeek = days;
    spec.subjects = subjects;
    spec.placeWeek = false;
    return spec;
}

void SchedulerTest::open(const SchoolSpec &spec, const QList<QStringList> &values)
{
    doc = WriteSchoolDocument(QStringLiteral("排课"), spec);
    DocumentBatch batch(doc.path, ProgramDocumentPassword());
    // Nothing unplaced from the generator: the buffer belongs to the scheduler.
    batch.removeSection(QStringLiteral("未排课程"));
    for (const QStringList &v : values)
        batch.write(v.value(0), v.value(1), v.value(2));
    ASSERT_TRUE(batch.commit());
    reload();
}

void SchedulerTest::write(const QString &section, const QString &key, const QString &value)
{
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), section, key, value), 1);
}

void SchedulerTest::conditions(const QString &subject, const QString &teacher, const QString &classes,
                               const QString &designated)
{
    const QString section = QStringLiteral("条件设置");
    write(section, QStringLiteral("科目条件"), subject);
    write(section, QStringLiteral("教师条件"), teacher);
    write(section, QStringLiteral("班级条件"), classes);
    write(section, QStringLiteral("班级固定课"), designated);
}

void SchedulerTest::reload()
{
    state = AppState();
    state.gStartupFinished = true;
    LoadDocument(state, prompts, host);
    ASSERT_EQ(state.gDocumentPath, doc.path);
}

void SchedulerTest::schedule(Prompts &answers, quint64 seed)
{
    runs.clear();
    runDumps.clear();
    AutoScheduleOptions options;
    options.seed = seed;
    options.observer = [&](const RunFigures &f) {
        runs << f;
        runDumps << dump();
    };
    StartAutoSchedule(state, answers, host, options);
}

QString SchedulerTest::dump() const
{
    return GridDump(state.masterGrid);
}

int SchedulerTest::column(int day, int classNumber) const
{
    const int classes = (state.masterGrid.columnCount() - 1) / EffectiveDaysPerWeek(state);
    return (day - 1) * classes + classNumber;
}

} // namespace kelvor::test
