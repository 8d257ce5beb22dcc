#include "AssignmentFixture.h"

#include "assignments/Unscheduling.h"
#include "document/LessonRules.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "setup/SchoolSettings.h"
#include "setup/SubjectStore.h"
#include "setup/TeacherRenames.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "document/LessonCell.h"

#include <QDate>
#include <QSet>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// A lesson of two teachers leaves the grid by every command that unschedules, waits in the
// buffer under the right key, and comes back from a save and a load with the counts in step.
// The school: SmallSchoolSpec, every lesson placed, nothing unplaced; the pair lesson stands
// in period 1 of day 1.
class BufferRoundTripTest : public HomeTest {
protected:
    void SetUp() override
    {
        school = LoadSchoolDocument(state, prompts, host);
        ASSERT_TRUE(state.scheduler.gUnplacedLessonBuffer.isEmpty());
    }

    // Two teachers who do not teach the lesson of the cell (period 1, day 1, class `column`),
    // nor the one left of it; the cell then holds their lesson of the cell's subject.
    void placePair(int column)
    {
        const auto there = ReadLessonCell(state.grid.gMasterGrid.text(2, column));
        ASSERT_TRUE(there);
        subject = there->subject;
        classLabel = state.grid.gMasterGrid.text(1, column);
        const QString left = column > 1 ? state.grid.gMasterGrid.text(2, column - 1) : QString();
        for (const QString &t : school.school.teachers)
            if (!NamesTeacher(there->teacher, t) && !NamesTeacher(SplitLessonText(left).teacher, t)
                && pair.size() < 2)
                pair << t;
        ASSERT_EQ(pair.size(), 2);
        state.grid.gMasterGrid.setText(2, column, LessonCellText(subject, pairKey()));
        state.document.gDocumentModified = true; // a hand move, not yet saved
    }
    QString pairKey() const { return pair.join(lessoncell::TeacherJoin); }
    QString item() const { return classLabel + QStringLiteral(" ") + subject + QStringLiteral(" 1 节"); }

    // The entry of a key without a last ","; "-" when the key has no record.
    static QString entry(const AppState &s, const QString &key)
    {
        for (const ScheduleRecord &record : s.scheduler.gUnplacedLessonBuffer)
            if (record.Teacher == key)
                return record.Subject.endsWith(QLatin1Char(',')) ? record.Subject.chopped(1) : record.Subject;
        return QStringLiteral("-");
    }
    static void expectCountsInStep(const AppState &s)
    {
        EXPECT_EQ(s.scheduler.gPlacedLessonCount, PlacedLessonCount(s.grid.gMasterGrid));
        EXPECT_EQ(s.scheduler.gUnplacedLessonCount, UnplacedLessonCount(s.scheduler.gUnplacedLessonBuffer, s.assignments.gDeletedLessons));
    }

    // Saves, loads the document into a fresh state and gives it. Every buffer key whose
    // teachers are still listed comes back with its entry; the counts stay what they were,
    // less the lessons of teachers no longer listed.
    AppState saveAndLoad()
    {
        expectCountsInStep(state);
        EXPECT_TRUE(SaveTimetable(state, prompts, host));
        AppState loaded;
        loaded.session.gStartupFinished = true;
        LoadDocument(loaded, prompts, host);
        EXPECT_EQ(loaded.document.gDocumentPath, school.path);
        expectCountsInStep(loaded);

        const QStringList teachers = SplitNameList(
            ReadDocumentValue(school.path, ProgramDocumentPassword(), sections::Teachers, sections::TeacherListKey));
        const QSet<QString> listed(teachers.cbegin(), teachers.cend());
        int dropped = 0;
        qsizetype kept = 0;
        for (const ScheduleRecord &record : std::as_const(state.scheduler.gUnplacedLessonBuffer)) {
            if (TeacherPartListed(record.Teacher, listed)) {
                EXPECT_EQ(entry(loaded, record.Teacher), entry(state, record.Teacher)) << record.Teacher.toStdString();
                ++kept;
            } else {
                dropped += LessonsInItems(record.Subject);
            }
        }
        EXPECT_EQ(loaded.scheduler.gUnplacedLessonBuffer.size(), kept);
        EXPECT_EQ(loaded.scheduler.gPlacedLessonCount, state.scheduler.gPlacedLessonCount);
        EXPECT_EQ(loaded.scheduler.gUnplacedLessonCount, state.scheduler.gUnplacedLessonCount - dropped);
        return loaded;
    }

    SchoolDocument school;
    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    QStringList pair;
    QString subject, classLabel;
};

TEST_F(BufferRoundTripTest, AllocationEditsKeepThePairWhole)
{
    placePair(2);
    EXPECT_GT(UnscheduleClassSubjectLessons(state.document, state.grid, state.scheduler, state.assignments,
                                            host, classLabel, subject), 1); // the others' too
    EXPECT_EQ(entry(state, pairKey()), item());
    EXPECT_EQ(entry(state, pair[0]), QStringLiteral("-"));
    EXPECT_EQ(entry(saveAndLoad(), pairKey()), item());
}

TEST_F(BufferRoundTripTest, DeletingATeachersAssignmentsKeepsThePairWhole)
{
    placePair(3);
    EXPECT_GT(UnscheduleTeacherLessons(state.document, state.grid, state.scheduler, state.assignments,
                                       host, pair[1]), 1); // his own lessons as well
    EXPECT_EQ(entry(state, pairKey()), item());
    EXPECT_NE(entry(state, pair[1]), QStringLiteral("-"));
    EXPECT_EQ(entry(saveAndLoad(), pairKey()), item());
}

TEST_F(BufferRoundTripTest, DeletingEveryAssignmentKeepsThePairWhole)
{
    placePair(2);
    EXPECT_EQ(UnscheduleEveryLesson(state.document, state.grid, state.scheduler, state.assignments,
                                    host), school.school.placedLessons);
    EXPECT_EQ(entry(state, pairKey()), item());
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, school.school.placedLessons);
    EXPECT_EQ(entry(saveAndLoad(), pairKey()), item());
}

TEST_F(BufferRoundTripTest, SubjectDeletionBuffersThePairOnce)
{
    placePair(2);
    const int placed = state.scheduler.gPlacedLessonCount;
    const int lessons = UnscheduleSubjectLessons(state.document, state.grid, state.scheduler, host, subject);
    EXPECT_GT(lessons, 1);
    EXPECT_EQ(entry(state, pairKey()), item());
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed - lessons);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, lessons); // the pair counts once
    EXPECT_EQ(entry(saveAndLoad(), pairKey()), item());
}

TEST_F(BufferRoundTripTest, RemovingOneTeacherLeavesTheLessonWithTheOther)
{
    placePair(2);
    AddUnplacedLesson(state.scheduler.gUnplacedLessonBuffer, pairKey(), classLabel, subject); // one more waiting
    RecountLessons(state.scheduler, state.grid, state.assignments);
    QStringList remaining = school.school.teachers;
    remaining.removeAll(pair[0]);
    ASSERT_TRUE(RemoveTeachersFromDocument(school.path, {pair[0]}, remaining));
    RemoveTeacherLessons(state.document, state.grid.gMasterGrid, state.scheduler, host, pair[0]);
    EXPECT_EQ(entry(state, pairKey()), QStringLiteral("-"));
    const QString both = classLabel + QStringLiteral(" ") + subject + QStringLiteral(" 2 节");
    EXPECT_EQ(entry(state, pair[1]), both);
    const AppState loaded = saveAndLoad();
    EXPECT_EQ(entry(loaded, pair[1]), both);
    EXPECT_EQ(entry(loaded, pair[0]), QStringLiteral("-")); // no longer listed
}

TEST_F(BufferRoundTripTest, RemovingBothTeachersLeavesTheLessonWithNobodyListed)
{
    placePair(2);
    QStringList remaining = school.school.teachers;
    remaining.removeAll(pair[0]);
    remaining.removeAll(pair[1]);
    ASSERT_TRUE(RemoveTeachersFromDocument(school.path, pair, remaining));
    RemoveTeacherLessons(state.document, state.grid.gMasterGrid, state.scheduler, host, pair[0]);
    RemoveTeacherLessons(state.document, state.grid.gMasterGrid, state.scheduler, host, pair[1]);
    EXPECT_EQ(entry(state, pairKey()), QStringLiteral("-"));
    EXPECT_TRUE(entry(state, pair[1]).contains(item())); // the entry of a removed teacher stays
    const AppState loaded = saveAndLoad();
    EXPECT_EQ(entry(loaded, pair[1]), QStringLiteral("-"));
    EXPECT_EQ(entry(loaded, pairKey()), QStringLiteral("-"));
}

TEST_F(BufferRoundTripTest, ARenameOntoABusyTeacherBuffersThePairUnderItsNewName)
{
    placePair(2);
    const QString busy = ReadLessonCell(state.grid.gMasterGrid.text(2, 1))->teacher; // left of the pair
    RenameTeacherInMasterGrid(state.document, state.structure, state.grid.gMasterGrid, state.scheduler, host, pair[0], busy);
    const QString renamed = busy + lessoncell::TeacherJoin + pair[1];
    EXPECT_EQ(entry(state, renamed), item());
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 2), QString());
    RecountLessons(state.scheduler, state.grid, state.assignments); // the rename's own bookkeeping is checked by the teacher tests
    EXPECT_EQ(entry(saveAndLoad(), renamed), item());
}

TEST_F(BufferRoundTripTest, AStructureChangeBuffersThePair)
{
    placePair(3); // 一年级(3)班, which the change removes
    ASSERT_EQ(classLabel, QStringLiteral("一年级(3)班"));
    SchoolForm form = ReadSchoolForm(school.path, QDate(2025, 9, 1));
    form.grades[0].cells[1] = QStringLiteral("2");
    ASSERT_FALSE(ValidateSchoolForm(form).has_value());
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));
    EXPECT_EQ(entry(state, pairKey()), item()); // moved out with its class
    expectCountsInStep(state);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 14); // the class's week
    EXPECT_EQ(entry(saveAndLoad(), pairKey()), item());
}

TEST_F(BufferRoundTripTest, AStoredCountThatDisagreesIsReplacedOnLoading)
{
    placePair(2);
    const int taken = UnscheduleClassSubjectLessons(state.document, state.grid, state.scheduler, state.assignments,
                                                    host, classLabel, subject);
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), sections::Unplaced, sections::UnplacedTotalKey,
                       QStringLiteral("99")));
    EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), sections::Teachers,
                       QStringLiteral("被删除的课"), QStringLiteral("一年级(1)班 数学 2 节,")));
    AppState loaded;
    loaded.session.gStartupFinished = true;
    LoadDocument(loaded, prompts, host);
    EXPECT_EQ(loaded.scheduler.gUnplacedLessonCount, taken + 2);
    EXPECT_EQ(host.status.value(2), QStringLiteral("已排:%1节 未排:%2节").arg(state.scheduler.gPlacedLessonCount).arg(taken + 2));
}

} // namespace
