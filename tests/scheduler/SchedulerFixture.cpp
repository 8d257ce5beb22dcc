/*
 * Builds small school documents on disk, loads them into the test's state and starts the scheduler
 * on them. open() writes the generated school, applies the extra values and calls reload();
 * conditions() then writes straight into the document, and schedule() collects the figures and the
 * grid of each run. Two functions supply the closing texts that prompts are compared with. open()
 * has to come first, since the other steps work on its `doc` and `state`.
 */
#include "SchedulerFixture.h"

#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"

#include <gtest/gtest.h>

namespace kelvor::test {

namespace {
const QString Q = QStringLiteral("\"");
}

QString ClosingQuestion(int open, int placed, int fixed, int unplaced)
{
    // The automatic count is placed - fixed, so `placed` must include the fixed lessons:
    // ClosingQuestion(10, 10, 5, 1) reports 5 automatic ones.
    return QStringLiteral("排课完毕,应排节数%1节,已排完%2节,其中固定课%3节,自动排课%4节,还有%5")
               .arg(open).arg(placed).arg(fixed).arg(placed - fixed).arg(unplaced)
           + QStringLiteral("节未排。现在可以打开") + Q + QStringLiteral("班级表") + Q + QStringLiteral(",您可手动将")
           + Q + QStringLiteral("缓冲区") + Q
           + QStringLiteral("内的课调整到课表内。如果机排数量较少或质量不很满意,也可以不打开") + Q
           + QStringLiteral("班级表") + Q + QStringLiteral("，点击") + Q + QStringLiteral("自动排课") + Q
           + QStringLiteral("重新进行自动排,系统会取出多次自动排的最好结果。现在要打开班级表进行调整吗？");
}

QString AllPlacedMessage()
{
    return QStringLiteral("所有课程已经全部排完。如果质量不很满意,可以点击工具栏的") + Q + QStringLiteral("班级表") + Q
           + QStringLiteral("进行调整。");
}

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
    // Writing after the removal lets a test supply its own 未排课程. A list that is too short yields
    // empty strings through value().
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
    // Each call writes all four keys, so an argument left out empties that condition. The loaded
    // state is not refreshed here.
    const QString section = QStringLiteral("条件设置");
    write(section, QStringLiteral("科目条件"), subject);
    write(section, QStringLiteral("教师条件"), teacher);
    write(section, QStringLiteral("班级条件"), classes);
    write(section, QStringLiteral("班级固定课"), designated);
}

void SchedulerTest::reload()
{
    state = AppState();
    // Set after the state is emptied, because the assignment above would reset it.
    state.session.gStartupFinished = true;
    LoadDocument(state, prompts, host);
    ASSERT_EQ(state.document.gDocumentPath, doc.path);
}

void SchedulerTest::schedule(Prompts &answers, quint64 seed)
{
    // Results of an earlier call are dropped, so both lists describe the latest command.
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
    return GridDump(state.grid.gMasterGrid);
}

int SchedulerTest::column(int day, int classNumber) const
{
    // Column 0 is set aside and each day takes one column per class. With 2 classes, class 2 on
    // day 3 is (3 - 1) * 2 + 2 = 6.
    const int classes = (state.grid.gMasterGrid.columnCount() - 1) / EffectiveDaysPerWeek(state.structure);
    return (day - 1) * classes + classNumber;
}

} // namespace kelvor::test
