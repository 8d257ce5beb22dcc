/*
 * Runs the scheduler on whole schools, judges the week from the grid cell by cell, then saves and
 * reloads it and expects the same week. The first test schedules a school with many conditions for
 * several seeds; it gathers the lessons into counts and period lists, checks the conditions
 * against them, and requires placed plus unplaced lessons to equal those assigned. The second
 * starts from a document made by NewDocument, writes its setup section by section before
 * scheduling, and expects every lesson to be placed.
 */
#include "SchedulerFixture.h"

#include "document/AssignmentRecord.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSave.h"
#include "document/LessonRules.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Two grades of two classes, five days of 4 + 3 periods, seven subjects (24 lessons a week
// in every class), with conditions of most kinds; scheduled, checked cell by cell, saved and
// loaded back.
SchoolSpec SmallRealSchool()
{
    SchoolSpec spec;
    spec.grades = {{QStringLiteral("一年级"), 2, 4, 3, 0}, {QStringLiteral("二年级"), 2, 4, 3, 0}};
    spec.daysPerWeek = 5;
    // The numbers are lessons a week and classes per teacher. 数学 with 1 needs two teachers in a
    // grade and the six other subjects one each, so a grade has 8 and the school 16: t[0] to t[7]
    // for 一年级, t[8] to t[15] for 二年级.
    spec.subjects = {{QStringLiteral("语文"), 6, 2}, {QStringLiteral("数学"), 6, 1}, {QStringLiteral("英语"), 4, 2},
                     {QStringLiteral("科学"), 2, 2}, {QStringLiteral("体育"), 2, 2}, {QStringLiteral("美术"), 2, 2},
                     {QStringLiteral("音乐"), 2, 2}};
    spec.placeWeek = false;
    return spec;
}

struct Lesson {
    int day;
    int period;
    QString className;
    QString subject;
    QString teacher;
    bool fixed;
};

class EndToEndTest : public SchedulerTest, public testing::WithParamInterface<int> {
protected:
    QList<Lesson> lessons() const
    {
        QList<Lesson> all;
        const MasterGrid &grid = state.grid.gMasterGrid;
        // Column 0 holds the period labels and the rest is split evenly over five days, so this
        // works for a five-day week only. Four classes give 20 / 5 = 4 columns a day, and column 6
        // falls on day (6 - 1) / 4 + 1 = 2.
        const int width = (grid.columnCount() - 1) / 5;
        for (int c = 1; c < grid.columnCount(); ++c)
            for (int r = 2; r < grid.rowCount(); ++r)
                if (const auto lesson = ReadLessonCell(grid.text(r, c)))
                    all.append({(c - 1) / width + 1, r - 1, grid.text(1, c), lesson->subject, lesson->teacher,
                                grid.background(r, c) == colours::FixedLessonColour});
        return all;
    }
};

TEST_P(EndToEndTest, EveryConditionHoldsAndTheCountsAgree)
{
    open(SmallRealSchool());
    const QStringList t = doc.school.teachers;
    ASSERT_EQ(t.size(), 16);
    // t[1], t[2]: 数学 of 一年级(1)班, (2)班; t[3]: 英语 一年级; t[4], t[6]: 科学, 美术 一年级;
    // t[8]: 语文 二年级; t[9]: 数学 二年级(1)班; t[11]: 英语 二年级.
    conditions(QStringLiteral("语文,排在前,4,是|数学,一天不超过,2,是|数学,尽量连排,2,是|体育,排在后,3,是"
                              "|体育,一节课不超过,1,是|美术,不连排,无,是|音乐,不排在,星期一,否"
                              "|英语,同一班一天内错开,科学,是|科学,同节课内错开,美术,否"),
               t[1] + ",不排每天第,1,是|" + t[3] + ",一天不超过,2,是|" + t[4] + ",尽量错开," + t[6] + ",是|" + t[8]
                   + ",不排在,星期二下午,是|" + t[9] + ",不排在,星期一第2节;星期三第4节;,是|" + t[11]
                   + ",尽量连排,一天内,是|" + t[2] + ",排在后,4,是",
               QStringLiteral("一年级(1)班 所有科目,不排在,星期五第7节,是|二年级(2)班 英语,排在前,3,是"),
               QStringLiteral("一年级(2)班 数学,指定排在,星期一第1节,是|二年级(1)班 语文,指定排在,星期三上午,是"));
    DecliningPrompts answers;
    schedule(answers, static_cast<quint64>(GetParam()));
    // One message is expected, whatever it says: these conditions can leave lessons unplaced, and
    // the counts further down account for them.
    ASSERT_EQ(answers.shown.size(), 1);

    const QList<Lesson> all = lessons();
    // The keys are joined texts, such as 一年级(1)班1数学 for class, day and subject. The first loop
    // fills the maps; checks that need them complete wait for the second loop.
    QMap<QString, int> perSlotTeacher, perClassDay, perSlot;
    QMap<QString, QList<int>> periodsOfClassDay, periodsOfTeacherDay;
    for (const Lesson &l : all) {
        SCOPED_TRACE((QStringLiteral("%1 day %2 period %3 %4 %5").arg(l.className).arg(l.day).arg(l.period)
                          .arg(l.subject, l.teacher)).toStdString());
        const QString day = QString::number(l.day);
        const QString slot = day + QLatin1Char('/') + QString::number(l.period);
        // A shared lesson counts for each of its teachers, so it clashes with any other lesson one
        // of them has in the slot. If no part names come back, the whole text is taken as one
        // teacher.
        QStringList names = TeacherPartNames(l.teacher);
        if (names.isEmpty())
            names = {l.teacher};
        for (const QString &name : names)
            EXPECT_EQ(++perSlotTeacher[slot + name], 1) << "teacher clash";
        ++perClassDay[l.className + day + l.subject];
        ++perSlot[slot + l.subject];
        periodsOfClassDay[l.className + day + l.subject] << l.period;
        periodsOfTeacherDay[l.teacher + day] << l.period;
        // Fixed lessons count for clashes and daily totals but are exempt from the checks of place
        // below: 数学 of 一年级(2)班 is fixed at period 1 of 星期一, although t[2] otherwise teaches from
        // period 4 on.
        if (l.fixed)
            continue;
        if (l.subject == QStringLiteral("语文")) {
            EXPECT_LE(l.period, 4);
        }
        // 排在后,3 allows the last three of 7 periods, so the first allowed one is 7 - 3 + 1 = 5; the
        // 4 given for t[2] leads to period 4 in the same way.
        if (l.subject == QStringLiteral("体育")) {
            EXPECT_GE(l.period, 5);
        }
        // This condition ends in 否 and is still expected to hold, as is 科学 against 美术 in the
        // second loop.
        if (l.subject == QStringLiteral("音乐")) {
            EXPECT_NE(l.day, 1);
        }
        if (l.teacher == t[1]) {
            EXPECT_NE(l.period, 1);
        }
        if (l.teacher == t[2]) {
            EXPECT_GE(l.period, 4);
        }
        if (l.teacher == t[8]) {
            EXPECT_FALSE(l.day == 2 && l.period > 4);
        }
        if (l.teacher == t[9]) {
            EXPECT_FALSE((l.day == 1 && l.period == 2) || (l.day == 3 && l.period == 4));
        }
        if (l.className == QStringLiteral("一年级(1)班")) {
            EXPECT_FALSE(l.day == 5 && l.period == 7);
        }
        if (l.className == QStringLiteral("二年级(2)班") && l.subject == QStringLiteral("英语")) {
            EXPECT_LE(l.period, 3);
        }
        // 星期三 has four morning periods for the six 语文 lessons of this class, so some are bound to
        // stay unplaced and must turn up in the buffer.
        if (l.className == QStringLiteral("二年级(1)班") && l.subject == QStringLiteral("语文")) {
            EXPECT_TRUE(l.day == 3 && l.period <= 4);
        }
    }
    for (const Lesson &l : all) {
        const QString day = QString::number(l.day);
        const QString slot = day + QLatin1Char('/') + QString::number(l.period);
        const QList<int> maths = periodsOfClassDay.value(l.className + day + QStringLiteral("数学"));
        EXPECT_LE(maths.size(), 2);
        if (maths.size() == 2) {
            EXPECT_EQ(std::abs(maths[0] - maths[1]), 1) << "数学 together";
        }
        EXPECT_LE(perSlot.value(slot + QStringLiteral("体育")), 1);
        // This asks for more than lessons that do not touch: two 美术 lessons of a class on one day
        // fail even when they stand apart.
        EXPECT_LE(perClassDay.value(l.className + day + QStringLiteral("美术")), 1);
        EXPECT_FALSE(perClassDay.contains(l.className + day + QStringLiteral("英语"))
                     && perClassDay.contains(l.className + day + QStringLiteral("科学")));
        EXPECT_FALSE(perSlot.contains(slot + QStringLiteral("科学")) && perSlot.contains(slot + QStringLiteral("美术")));
    }
    for (int d = 1; d <= 5; ++d) {
        const QString day = QString::number(d);
        EXPECT_LE(periodsOfTeacherDay.value(t[3] + day).size(), 2);
        // Lessons were collected class by class, so a teacher's periods can be out of order and
        // are sorted before first and last are used. Periods 3, 4, 5 give 5 - 3 + 1 = 3, the
        // number of lessons; periods 3 and 5 also give 3 but are two lessons, so they fail.
        QList<int> block = periodsOfTeacherDay.value(t[11] + day);
        std::sort(block.begin(), block.end());
        if (!block.isEmpty()) {
            EXPECT_EQ(block.last() - block.first() + 1, block.size()) << "英语 二年级 in one block";
        }
        for (const QString &c : doc.school.classLabels) {
            bool science = false, art = false;
            for (const Lesson &l : all)
                if (l.className == c && l.day == d) {
                    science = science || l.teacher == t[4];
                    art = art || l.teacher == t[6];
                }
            EXPECT_FALSE(science && art) << "尽量错开";
        }
    }
    const MasterGrid &grid = state.grid.gMasterGrid;
    EXPECT_EQ(grid.text(2, 2), LessonCellText(QStringLiteral("数学"), t[2]));
    EXPECT_EQ(grid.background(2, 2), colours::FixedLessonColour);

    // Counts: the grid, the buffer and every assignment agree.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, all.size());
    QMap<QString, int> unplaced;
    int buffered = 0;
    // A record's Subject holds assignment items without the total that stands before the bar in a
    // full assignment record, so a 0 is put there for the parser; only the items are used.
    for (const ScheduleRecord &r : state.scheduler.gUnplacedLessonBuffer)
        for (const AssignmentItem &item : ParseAssignmentRecord(QStringLiteral("0|") + r.Subject).items) {
            unplaced[r.Teacher + item.className + item.subject] += item.periods;
            buffered += item.periods;
        }
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, buffered);
    // Four classes of 24 lessons make 96. The next loop repeats the comparison for each
    // assignment, because one lesson too many here and one too few there would cancel out in the
    // total.
    EXPECT_EQ(all.size() + buffered, 96);
    for (const QString &teacher : t)
        for (const AssignmentItem &item : ParseAssignmentRecord(ReadDocumentValue(doc.path, ProgramDocumentPassword(),
                                                                                  QStringLiteral("教师任课设置"), teacher))
                                              .items) {
            int inGrid = 0;
            for (const Lesson &l : all)
                inGrid += l.teacher == teacher && l.className == item.className && l.subject == item.subject;
            EXPECT_EQ(inGrid + unplaced.value(teacher + item.className + item.subject), item.periods)
                << (teacher + QLatin1Char(' ') + item.text()).toStdString();
        }

    // Saved and loaded back unchanged.
    const QString week = dump();
    const QString fixed = GridDump(grid, true);
    const QList<ScheduleRecord> buffer = state.scheduler.gUnplacedLessonBuffer;
    const int unplacedCount = state.scheduler.gUnplacedLessonCount;
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    reload();
    EXPECT_EQ(dump(), week);
    EXPECT_EQ(GridDump(state.grid.gMasterGrid, true), fixed);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, unplacedCount);
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), buffer.size());
    for (qsizetype i = 0; i < buffer.size(); ++i) {
        EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer[i].Teacher, buffer[i].Teacher);
        EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer[i].Subject, buffer[i].Subject);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EndToEndTest, testing::Values(1, 2, 3, 4));

} // namespace

namespace {

// A school set up in the program from 新建: the setup windows are not part of this test, so
// their sections are written as their saves write them.
TEST_F(SchedulerTest, ASchoolMadeFromNewIsScheduledSavedAndLoadedBack)
{
    state.session.gStartupFinished = true;
    const QString name = QStringLiteral("新学校");
    host.onSchoolSettings = [&] {
        const QList<QStringList> school = {
            {"班级设置", "年级名称", "一年级;"},       {"班级设置", "一年级班级数", "2"},
            {"班级设置", "一年级每天节数", "5"},       {"年级数", "数量", "1"},
            {"每周上班天数", "数量", "5"},             {"每天节数设置", "一年级每天节数", "3+2+0"},
            {"每天节数设置", "每天最高节数", "3+2+0"}};
        for (const QStringList &v : school)
            EXPECT_TRUE(WriteDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), v[0], v[1], v[2]));
        // The grid is built from the structure, so the structure has to be loaded first.
        LoadSchoolStructure(state.document, state.structure);
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
    };
    prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), name);
    ASSERT_TRUE(NewDocument(state, prompts, host));
    ASSERT_EQ(host.schoolSettingsOpened, 1);
    doc.path = state.document.gDocumentPath;
    // The totals agree with the items: 10 + 10 + 4 = 24 lessons, 12 for each class, against 5 days
    // of 3 + 2 periods, or 25 slots, in a class's week.
    const QList<QStringList> setup = {
        {"科目设置", "科目数", "3"}, {"科目设置", "科目1", "语文"}, {"科目设置", "科目2", "数学"},
        {"科目设置", "科目3", "体育"}, {"科目设置", "课时总数", "24"}, {"科目设置", "上课节数", "24"},
        {"教师任课设置", "教师名单", "张老师,李老师,王老师,"}, {"教师任课设置", "教师数", "3"},
        {"教师任课设置", "张老师", "10|一年级(1)班 语文 5 节,一年级(2)班 语文 5 节,"},
        {"教师任课设置", "李老师", "10|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,"},
        {"教师任课设置", "王老师", "4|一年级(1)班 体育 2 节,一年级(2)班 体育 2 节,"},
        {"教师任课设置", "已安排节数", "24"}, {"教师任课设置", "已安排上课节数", "24"}};
    for (const QStringList &v : setup)
        write(v[0], v[1], v[2]);
    // These conditions leave room for every lesson: 体育 has periods 4 and 5 of each day for its two
    // lessons, and the five 数学 lessons take one day each. That is why the test can demand that
    // nothing stays unplaced.
    conditions(QStringLiteral("体育,排在后,2,是|数学,一天不超过,1,是"), QStringLiteral("张老师,不排在,星期五下午,是"), {},
               QStringLiteral("一年级(1)班 语文,指定排在,星期一第1节,是"));

    DecliningPrompts answers;
    schedule(answers, 5);
    EXPECT_EQ(answers.shown, QStringList{AllPlacedMessage()});
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 24);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gFixedLessonCount, 1);
    EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), LessonCellText(QStringLiteral("语文"), QStringLiteral("张老师")));

    const QString week = dump();
    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    ASSERT_TRUE(OnSaveTimetable(state, prompts, host));
    reload();
    EXPECT_EQ(dump(), week);
    // With true the dump lists fixed lessons only, so just one of the 24 appears, which shows that
    // its fixed state came through the save.
    EXPECT_EQ(GridDump(state.grid.gMasterGrid, true), QStringLiteral("2,1,语文,张老师"));
}

} // namespace
