/*
 * Checks the operations on the application state that decide what survives a reset or a restore,
 * and the small text helpers for grades, classes, names and day parts. The state tests start from
 * one filled sample, run the operation on a state, and compare the result with an untouched copy.
 * The remaining tests call the helpers with literal texts and fix their exact output, separators
 * included.
 */
#include "document/AppState.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// Fields that a reset clears get a value other than their cleared one here, so that a skipped
// field shows up. A new field that the reset should clear needs such a value too.
AppState filledState()
{
    AppState s;
    s.document.gDocumentPath = QStringLiteral("/a/甲.QKT");
    s.document.gPreviousDocumentPath = QStringLiteral("/a/乙.QKT");
    s.document.gDocumentModified = true;
    s.document.gTimetableLocked = true;
    s.document.gSubjectRenameQueue = {QStringLiteral("语文@国文")};
    s.document.gTeacherRenameQueue = {QStringLiteral("张三@张叁")};
    s.session.gStartupFinished = true;
    s.structure.gGradeTable = {GradeInfo{3, 0, 7, 4, 3, 0}};
    s.structure.gMaxDailyPeriods = GradeInfo{0, 0, 7, 4, 3, 0};
    s.structure.gDaysPerWeek = 6;
    // 19 columns are 3 classes on 6 days plus the leading column.
    s.grid.gMasterGrid.setSize(9, 19);
    s.grid.gMasterGrid.setText(2, 1, QStringLiteral("语文\r\n\r\n张三"));
    s.grid.gHeaderFlipped = true;
    s.grid.gFlipMenuChecked = true;
    s.grid.gNoLessonMarkingMode = true;
    s.grid.gGridSnapshot = {{QStringLiteral("a")}};
    s.grid.gFixedCellPositions = {QStringLiteral("2,1,2,1")};
    s.grid.gChangedClassList = QStringLiteral("初一(1)班,");
    s.grid.gChangedTeacherList = QStringLiteral("张三,");
    s.scheduler.gPlacedLessonCount = 12;
    s.scheduler.gUnplacedLessonCount = 3;
    s.scheduler.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(1)班 语文 3 节,"))};
    s.scheduler.gFixedRemainderList = {ScheduleRecord{QStringLiteral("李四"), QStringLiteral("数学"), {}, QStringLiteral("初一(2)班"), {}, 2, 0}};
    // The run record takes the unplaced buffer as its last part, so the buffer must be filled
    // before this line.
    s.scheduler.gScheduleRunStore = {ScheduleRunRecord{1, 2, 3, QStringLiteral("2,1,语文,张三"), s.scheduler.gUnplacedLessonBuffer}};
    s.scheduler.gRunCounter = 2;
    return s;
}

TEST(AppStateTest, ResetTimetableMemoryEmptiesExactlyItsTable)
{
    const AppState before = filledState();
    AppState s = before;
    ResetTimetableMemory(s);

    // Emptied.
    EXPECT_TRUE(s.structure.gGradeTable.isEmpty());
    EXPECT_TRUE(s.grid.gGridSnapshot.isEmpty());
    EXPECT_TRUE(s.scheduler.gFixedRemainderList.isEmpty());
    EXPECT_TRUE(s.grid.gFixedCellPositions.isEmpty());
    EXPECT_TRUE(s.scheduler.gUnplacedLessonBuffer.isEmpty());
    EXPECT_TRUE(s.scheduler.gScheduleRunStore.isEmpty());
    // Set to 0.
    EXPECT_EQ(s.scheduler.gPlacedLessonCount, 0);
    EXPECT_FALSE(s.grid.gNoLessonMarkingMode);
    EXPECT_EQ(s.scheduler.gRunCounter, 0);
    EXPECT_EQ(s.scheduler.gUnplacedLessonCount, 0);
    EXPECT_EQ(s.structure.gDaysPerWeek, 0);
    EXPECT_FALSE(s.grid.gHeaderFlipped);
    // Set to the empty text.
    EXPECT_EQ(s.grid.gChangedClassList, QString());
    EXPECT_EQ(s.grid.gChangedTeacherList, QString());

    // Everything else stays.
    EXPECT_EQ(s.document.gDocumentPath, before.document.gDocumentPath);
    EXPECT_EQ(s.document.gPreviousDocumentPath, before.document.gPreviousDocumentPath);
    EXPECT_TRUE(s.document.gDocumentModified);
    EXPECT_TRUE(s.document.gTimetableLocked);
    EXPECT_EQ(s.document.gSubjectRenameQueue, before.document.gSubjectRenameQueue);
    EXPECT_EQ(s.document.gTeacherRenameQueue, before.document.gTeacherRenameQueue);
    // The daily maximum survives although the grade table and the days per week are cleared, so
    // after a reset these structure values no longer belong together.
    EXPECT_EQ(s.structure.gMaxDailyPeriods, before.structure.gMaxDailyPeriods);
    // The menu check stays true while gHeaderFlipped goes back to false, so the two can differ
    // after a reset.
    EXPECT_TRUE(s.grid.gFlipMenuChecked) << "menu checks stay";
    // The master grid keeps its size and texts; code that wants an empty grid has to clear it
    // separately.
    EXPECT_EQ(s.grid.gMasterGrid.rowCount(), 9);
    EXPECT_EQ(s.grid.gMasterGrid.text(2, 1), QStringLiteral("语文\r\n\r\n张三"));
}

TEST(AppStateTest, RestoreDocumentStateKeepsTheSession)
{
    const AppState previous = filledState();
    AppState s;
    // Set to the opposite of the sample's value, so a restore that also copied the session would
    // turn it true and fail below.
    s.session.gStartupFinished = false;
    s.session.gCommandLinePathTaken = true;
    s.session.gCommandLineArguments = {QStringLiteral("/x.QKT")};
    s.session.gScreenKind = QStringLiteral("宽屏");
    RestoreDocumentState(s, previous);
    EXPECT_EQ(s.document.gDocumentPath, previous.document.gDocumentPath);
    EXPECT_EQ(s.scheduler.gUnplacedLessonBuffer, previous.scheduler.gUnplacedLessonBuffer);
    EXPECT_EQ(s.grid.gMasterGrid.text(2, 1), QStringLiteral("语文\r\n\r\n张三"));
    EXPECT_FALSE(s.session.gStartupFinished);
    EXPECT_TRUE(s.session.gCommandLinePathTaken);
    EXPECT_EQ(s.session.gScreenKind, QStringLiteral("宽屏"));
}

TEST(AppStateTest, BufferRecordsOfOneTeacherAreMergedInOrder)
{
    QList<ScheduleRecord> buffer = {
        BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(1)班 语文 1 节")),
        BufferRecord(QStringLiteral("李四"), QStringLiteral("初一(2)班 数学 2 节,")),
        BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(3)班 语文 2 节,")),
    };
    MergeUnplacedRecords(buffer);
    // The merge works in place. The joined record keeps the position of the teacher's first one,
    // so 李四 moves from index 1 of three to index 1 of two, still behind 张三.
    ASSERT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer[0].Teacher, QStringLiteral("张三"));
    EXPECT_EQ(buffer[0].Subject, QStringLiteral("初一(1)班 语文 1 节,初一(3)班 语文 2 节,"));
    EXPECT_EQ(buffer[1].Teacher, QStringLiteral("李四"));
}

TEST(AppStateTest, SchoolTextForms)
{
    EXPECT_EQ(GradeKey(QStringLiteral("一年级")), QStringLiteral("一年级"));
    // The ending 年级 is added only where the name lacks it, so 一年级 above comes back unchanged.
    EXPECT_EQ(GradeKey(QStringLiteral("学前班")), QStringLiteral("学前班年级"));
    EXPECT_EQ(ClassLabel(QStringLiteral("高一年级"), 3), QStringLiteral("高一年级(3)班"));
    // The closing semicolon produces no empty third name.
    EXPECT_EQ(SplitGradeNames(QStringLiteral("一年级;二年级;")), (QStringList{QStringLiteral("一年级"), QStringLiteral("二年级")}));
    // Names and grade entries are paired by position, and the first value of an entry is its class
    // count: 2 and 1 give three labels.
    EXPECT_EQ(ClassLabels({QStringLiteral("初一"), QStringLiteral("初二")}, {GradeInfo{2}, GradeInfo{1}}),
              (QStringList{QStringLiteral("初一(1)班"), QStringLiteral("初一(2)班"), QStringLiteral("初二(1)班")}));
    EXPECT_TRUE(NameListContains(QStringLiteral("王明,李四,"), QStringLiteral("李四")));
    // 明 is part of 王明 but not a whole entry, so a plain substring search would give the wrong
    // answer.
    EXPECT_FALSE(NameListContains(QStringLiteral("王明,李四,"), QStringLiteral("明")));
    EXPECT_FALSE(NameListContains(QStringLiteral("王明,李四"), QStringLiteral("李四"))) << "the last name needs its comma";
    // Leading blanks are skipped and reading stops at the first character that is not a digit; a
    // text without a number gives 0.
    EXPECT_EQ(TextToInt(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(TextToInt(QString()), 0);
    EXPECT_DOUBLE_EQ(TextToNumber(QStringLiteral("5.8")), 5.8);
}

TEST(AppStateTest, DayPartsAsWrittenAndAsRead)
{
    EXPECT_EQ(DayPeriodsText(4, 3, 0), QStringLiteral("4+3+0"));
    const DayParts whole = ParseDayParts(QStringLiteral("4+3+0"));
    // The parts stay text, so a missing evening is an empty string and can be told from a written
    // "0".
    EXPECT_EQ(whole.morning, QStringLiteral("4"));
    EXPECT_EQ(whole.afternoon, QStringLiteral("3"));
    EXPECT_EQ(whole.evening, QStringLiteral("0"));
    EXPECT_TRUE(whole.complete);
    const DayParts twoParts = ParseDayParts(QStringLiteral("5+2"));
    EXPECT_EQ(twoParts.afternoon, QStringLiteral("2"));
    EXPECT_EQ(twoParts.evening, QString());
    EXPECT_FALSE(twoParts.complete);
    // Only exactly three parts count as complete: two are too few and four too many. The parts can
    // still be read from an incomplete text, and part() counts from 0, so part(2) is the third.
    EXPECT_FALSE(ParseDayParts(QStringLiteral("1+2+3+4")).complete);
    EXPECT_EQ(ParseDayParts(QStringLiteral("1+2+3+4")).part(2), QStringLiteral("3"));
}

} // namespace
