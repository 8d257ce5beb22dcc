#include "document/AppState.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

AppState filledState()
{
    AppState s;
    s.gDocumentPath = QStringLiteral("/a/甲.QKT");
    s.gPreviousDocumentPath = QStringLiteral("/a/乙.QKT");
    s.gDocumentModified = true;
    s.lockMenuCaption = lockstate::LockedCaption;
    s.gSubjectRenameQueue = {QStringLiteral("语文@国文")};
    s.gTeacherRenameQueue = {QStringLiteral("张三@张叁")};
    s.gStartupFinished = true;
    s.gGradeTable = {GradeInfo{3, 0, 7, 4, 3, 0}};
    s.gMaxDailyPeriods = GradeInfo{0, 0, 7, 4, 3, 0};
    s.gDaysPerWeek = 6;
    s.masterGrid.setSize(9, 19);
    s.masterGrid.setText(2, 1, QStringLiteral("语文\r\n\r\n张三"));
    s.gHeaderFlipped = true;
    s.flipMenuChecked = true;
    s.gNoLessonMarkingMode = true;
    s.gGridSnapshot = {{QStringLiteral("a")}};
    s.gFixedCellPositions = {QStringLiteral("2,1,2,1")};
    s.gChangedClassList = QStringLiteral("初一(1)班,");
    s.gChangedTeacherList = QStringLiteral("张三,");
    s.gPlacedLessonCount = 12;
    s.gUnplacedLessonCount = 3;
    s.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(1)班 语文 3 节,"))};
    s.gFixedRemainderList = {ScheduleRecord{QStringLiteral("李四"), QStringLiteral("数学"), {}, QStringLiteral("初一(2)班"), {}, 2, 0}};
    s.gScheduleRunStore = {ScheduleRunRecord{1, 2, 3, QStringLiteral("2,1,语文,张三"), s.gUnplacedLessonBuffer}};
    s.gRunCounter = 2;
    s.gFixedLessonTally = 4;
    s.gSkippedPartTimeLessons = 5;
    return s;
}

TEST(AppStateTest, ResetTimetableMemoryEmptiesExactlyItsTable)
{
    const AppState before = filledState();
    AppState s = before;
    ResetTimetableMemory(s);

    // Emptied.
    EXPECT_TRUE(s.gGradeTable.isEmpty());
    EXPECT_TRUE(s.gGridSnapshot.isEmpty());
    EXPECT_TRUE(s.gFixedRemainderList.isEmpty());
    EXPECT_TRUE(s.gFixedCellPositions.isEmpty());
    EXPECT_TRUE(s.gUnplacedLessonBuffer.isEmpty());
    EXPECT_TRUE(s.gScheduleRunStore.isEmpty());
    // Set to 0.
    EXPECT_EQ(s.gPlacedLessonCount, 0);
    EXPECT_FALSE(s.gNoLessonMarkingMode);
    EXPECT_EQ(s.gRunCounter, 0);
    EXPECT_EQ(s.gUnplacedLessonCount, 0);
    EXPECT_EQ(s.gFixedLessonTally, 0);
    EXPECT_EQ(s.gSkippedPartTimeLessons, 0);
    EXPECT_EQ(s.gDaysPerWeek, 0);
    EXPECT_FALSE(s.gHeaderFlipped);
    // Set to the empty text.
    EXPECT_EQ(s.gChangedClassList, QString());
    EXPECT_EQ(s.gChangedTeacherList, QString());

    // Everything else stays.
    EXPECT_EQ(s.gDocumentPath, before.gDocumentPath);
    EXPECT_EQ(s.gPreviousDocumentPath, before.gPreviousDocumentPath);
    EXPECT_TRUE(s.gDocumentModified);
    EXPECT_EQ(s.lockMenuCaption, lockstate::LockedCaption);
    EXPECT_EQ(s.gSubjectRenameQueue, before.gSubjectRenameQueue);
    EXPECT_EQ(s.gTeacherRenameQueue, before.gTeacherRenameQueue);
    EXPECT_EQ(s.gMaxDailyPeriods, before.gMaxDailyPeriods);
    EXPECT_TRUE(s.flipMenuChecked) << "menu checks stay";
    EXPECT_EQ(s.masterGrid.rowCount(), 9);
    EXPECT_EQ(s.masterGrid.text(2, 1), QStringLiteral("语文\r\n\r\n张三"));
}

TEST(AppStateTest, RestoreDocumentStateKeepsTheSession)
{
    const AppState previous = filledState();
    AppState s;
    s.gStartupFinished = false;
    s.commandLinePathTaken = true;
    s.commandLineArguments = {QStringLiteral("/x.QKT")};
    s.gScreenKind = QStringLiteral("宽屏");
    RestoreDocumentState(s, previous);
    EXPECT_EQ(s.gDocumentPath, previous.gDocumentPath);
    EXPECT_EQ(s.gUnplacedLessonBuffer, previous.gUnplacedLessonBuffer);
    EXPECT_EQ(s.masterGrid.text(2, 1), QStringLiteral("语文\r\n\r\n张三"));
    EXPECT_FALSE(s.gStartupFinished);
    EXPECT_TRUE(s.commandLinePathTaken);
    EXPECT_EQ(s.gScreenKind, QStringLiteral("宽屏"));
}

TEST(AppStateTest, BufferRecordsOfOneTeacherAreMergedInOrder)
{
    QList<ScheduleRecord> buffer = {
        BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(1)班 语文 1 节")),
        BufferRecord(QStringLiteral("李四"), QStringLiteral("初一(2)班 数学 2 节,")),
        BufferRecord(QStringLiteral("张三"), QStringLiteral("初一(3)班 语文 2 节,")),
    };
    MergeUnplacedRecords(buffer);
    ASSERT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer[0].Teacher, QStringLiteral("张三"));
    EXPECT_EQ(buffer[0].Subject, QStringLiteral("初一(1)班 语文 1 节,初一(3)班 语文 2 节,"));
    EXPECT_EQ(buffer[1].Teacher, QStringLiteral("李四"));
}

TEST(AppStateTest, SchoolTextForms)
{
    EXPECT_EQ(GradeKey(QStringLiteral("一年级")), QStringLiteral("一年级"));
    EXPECT_EQ(GradeKey(QStringLiteral("学前班")), QStringLiteral("学前班年级"));
    EXPECT_EQ(ClassLabel(QStringLiteral("高一年级"), 3), QStringLiteral("高一年级(3)班"));
    EXPECT_EQ(SplitGradeNames(QStringLiteral("一年级;二年级;")), (QStringList{QStringLiteral("一年级"), QStringLiteral("二年级")}));
    EXPECT_EQ(ClassLabels({QStringLiteral("初一"), QStringLiteral("初二")}, {GradeInfo{2}, GradeInfo{1}}),
              (QStringList{QStringLiteral("初一(1)班"), QStringLiteral("初一(2)班"), QStringLiteral("初二(1)班")}));
    EXPECT_TRUE(NameListContains(QStringLiteral("王明,李四,"), QStringLiteral("李四")));
    EXPECT_FALSE(NameListContains(QStringLiteral("王明,李四,"), QStringLiteral("明")));
    EXPECT_FALSE(NameListContains(QStringLiteral("王明,李四"), QStringLiteral("李四"))) << "the last name needs its comma";
    EXPECT_EQ(TextToInt(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(TextToInt(QString()), 0);
    EXPECT_DOUBLE_EQ(TextToNumber(QStringLiteral("5.8")), 5.8);
}

} // namespace
