#include "ConditionFixture.h"

#include "conditions/ConditionStore.h"
#include "document/TimetableSections.h"
#include "scheduler/ScheduleConditions.h"

using namespace kelvor;
using namespace kelvor::test;
using namespace kelvor::conditions;

namespace {

TEST(ConditionRecordsTest, ListsSplitWithoutPhantomEntries)
{
    EXPECT_TRUE(SplitConditionList(QString()).isEmpty());
    EXPECT_EQ(SplitConditionList(QStringLiteral("a,b,1,是|c,d,2,否")),
              (QStringList{QStringLiteral("a,b,1,是"), QStringLiteral("c,d,2,否")}));
    EXPECT_EQ(JoinConditionList({}), QString());

    EXPECT_EQ(ConditionEntry::fromCells({QStringLiteral("语文"), QStringLiteral("不连排")}).toText(),
              QStringLiteral("语文,不连排,0,否"));
    EXPECT_EQ(ConditionEntry::fromCells({QStringLiteral("语文"), QStringLiteral("排在前"), QStringLiteral("3"),
                                         QStringLiteral("是"), QStringLiteral("2")})
                  .toText(),
              QStringLiteral("语文,排在前,3,是"));
    EXPECT_EQ(AdoptFlagColour(QStringLiteral("是")), colours::Red);
    EXPECT_EQ(AdoptFlagColour(QStringLiteral("否")), colours::Blue);
    EXPECT_EQ(AdoptFlagColour(QString()), colours::Blue);
    EXPECT_EQ(ClassOfTarget(QStringLiteral("一年级(2)班 所有科目")), QStringLiteral("一年级(2)班"));
}

class ConditionStoreTest : public ConditionTest {
protected:
    ConditionTables load() const
    {
        return LoadConditionTables(DocumentSnapshot(school.path, ProgramDocumentPassword()));
    }
    bool store(const ConditionTables &tables) { return StoreConditions(state.document.gDocumentPath, state.constraints, tables); }
};

TEST_F(ConditionStoreTest, TheSchedulerAndTheWindowReadTheSameEntriesOfOneStoredText)
{
    // Empty entries at the start, in the middle and at the end hold no condition.
    writeCondition(SubjectListKey, QStringLiteral("|语文,一天不超过,2,是||数学,排在前,3,否|"));
    writeCondition(ClassListKey, QStringLiteral("一年级(1)班 语文,排在后,4,否||"));
    writeCondition(ClassFixedListKey, QStringLiteral("|一年级(2)班 数学,指定排在,星期一第1节,是"));
    const ConditionTables tables = load();

    QStringList window;
    for (const QStringList &row : tables.subjectRows)
        window << row.mid(0, 3).join(QLatin1Char(' '));
    QStringList scheduler;
    for (const ScheduleRecord &record : ParseSubjectConditions(readCondition(SubjectListKey)))
        scheduler << record.Subject + QLatin1Char(' ') + record.Kind + QLatin1Char(' ') + QString::number(record.Number);
    EXPECT_EQ(window, (QStringList{QStringLiteral("语文 一天不超过 2"), QStringLiteral("数学 排在前 3")}));
    EXPECT_EQ(scheduler, window);

    QStringList windowClasses;
    for (const QStringList &row : tables.classRows)
        windowClasses << row.mid(0, 3).join(QLatin1Char(' '));
    QStringList schedulerClasses;
    for (const QString &key : {ClassListKey, ClassFixedListKey})
        for (const QString &entry : SplitConditionList(readCondition(key))) {
            ScheduleRecord record;
            ASSERT_TRUE(ParseClassCondition(entry, record)) << entry.toStdString();
            schedulerClasses << record.ClassName + QLatin1Char(' ') + record.Subject + QLatin1Char(' ') + record.Kind;
        }
    EXPECT_EQ(windowClasses, (QStringList{QStringLiteral("一年级(1)班 语文 排在后 4"),
                                          QStringLiteral("一年级(2)班 数学 指定排在 星期一第1节")}));
    EXPECT_EQ(schedulerClasses, (QStringList{QStringLiteral("一年级(1)班 语文 排在后"),
                                             QStringLiteral("一年级(2)班 数学 指定排在")}));
}

TEST_F(ConditionStoreTest, EmptyGridsWriteFourEmptyKeysAndNoSideSections)
{
    ASSERT_TRUE(store({}));
    EXPECT_FALSE(DocumentTextOf(school.path).contains(PrioritySection)) << "no bare header either";
    EXPECT_FALSE(DocumentTextOf(school.path).contains(TeacherCountSection));

    write(PrioritySection, QStringLiteral("语文"), QStringLiteral("3"));
    write(TeacherCountSection, QStringLiteral("王伟"), QStringLiteral("1"));
    state.constraints.gConditionsModified = true;
    ASSERT_TRUE(store({}));

    EXPECT_EQ(sectionText(Section),
              QStringLiteral("[条件设置]\r\n班级固定课=\r\n科目条件=\r\n教师条件=\r\n班级条件=\r\n"));
    EXPECT_EQ(sectionText(PrioritySection), QString());
    EXPECT_EQ(sectionText(TeacherCountSection), QString());
    EXPECT_FALSE(state.constraints.gConditionsModified);
    EXPECT_EQ(load(), ConditionTables());
}

TEST_F(ConditionStoreTest, EmptyReferenceAndFlagAreStoredAsZeroAndNo)
{
    ConditionTables tables;
    tables.subjectRows = {{QStringLiteral("语文"), QStringLiteral("不连排"), QString(), QString(), QString()}};
    tables.teacherRows = {{QStringLiteral("王伟"), QStringLiteral("排在前"), QString(), QString()}};
    tables.classRows = {{QStringLiteral("一年级(1)班 语文"), QStringLiteral("排在后"), QString(), QString()}};
    ASSERT_TRUE(store(tables));

    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,不连排,0,否"));
    EXPECT_EQ(readCondition(TeacherListKey), QStringLiteral("王伟,排在前,0,否"));
    EXPECT_EQ(readCondition(ClassListKey), QStringLiteral("一年级(1)班 语文,排在后,0,否"));
    // The priority key uses the reference as stored; an empty priority is an empty value.
    EXPECT_NE(sectionText(PrioritySection).indexOf(QStringLiteral("语文不连排0=\r\n")), -1);
    EXPECT_EQ(load().subjectRows.value(0),
              (QStringList{QStringLiteral("语文"), QStringLiteral("不连排"), QStringLiteral("0"), QStringLiteral("否"),
                           QStringLiteral("0")}));
}

TEST_F(ConditionStoreTest, ClassRowsSplitByKindAndComeBackConditionsFirst)
{
    const QStringList notAt = {QStringLiteral("一年级(1)班 语文"), QStringLiteral("不排在"), QStringLiteral("星期一第3节"),
                               QStringLiteral("是")};
    const QStringList designated = {QStringLiteral("一年级(2)班 数学"), QStringLiteral("指定排在"),
                                    QStringLiteral("星期二上午"), QStringLiteral("否")};
    const QStringList before = {QStringLiteral("二年级(1)班 所有科目"), QStringLiteral("排在前"), QStringLiteral("3"),
                                QStringLiteral("是")};
    ConditionTables tables;
    tables.classRows = {notAt, designated, before};
    ASSERT_TRUE(store(tables));

    EXPECT_EQ(readCondition(ClassListKey),
              QStringLiteral("一年级(1)班 语文,不排在,星期一第3节,是|二年级(1)班 所有科目,排在前,3,是"));
    EXPECT_EQ(readCondition(ClassFixedListKey), QStringLiteral("一年级(2)班 数学,指定排在,星期二上午,否"));
    EXPECT_EQ(load().classRows, (QList<QStringList>{notAt, before, designated}));
}

TEST_F(ConditionStoreTest, StoreLoadStoreGivesTheSameDocument)
{
    write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,李伟,张三丰,"));
    ConditionTables tables;
    tables.subjectRows = {
        {QStringLiteral("语文"), QStringLiteral("一天不超过"), QStringLiteral("2"), QStringLiteral("是"), QStringLiteral("3")},
        {QStringLiteral("数学"), QStringLiteral("不排在"), QStringLiteral("星期五下午"), QStringLiteral("否"), QStringLiteral("0")},
        {QStringLiteral("语文"), QStringLiteral("同节课内错开"), QStringLiteral("英语"), QStringLiteral("是"), QStringLiteral("2")},
    };
    tables.teacherRows = {
        {QStringLiteral("张三丰"), QStringLiteral("不排在"), QStringLiteral("星期一第1节;星期三第1节;"), QStringLiteral("是")},
        {QStringLiteral("王伟"), QStringLiteral("尽量连排"), QStringLiteral("半天内"), QStringLiteral("否")},
    };
    tables.classRows = {
        {QStringLiteral("一年级(3)班 英语"), QStringLiteral("指定排在"), QStringLiteral("星期四第2节"), QStringLiteral("是")},
        {QStringLiteral("一年级(1)班 语文"), QStringLiteral("排在后"), QStringLiteral("2"), QStringLiteral("否")},
    };
    ASSERT_TRUE(store(tables));
    const QString first = DocumentTextOf(school.path);

    const ConditionTables loaded = load();
    EXPECT_EQ(loaded.subjectRows, tables.subjectRows);
    EXPECT_EQ(loaded.teacherRows, tables.teacherRows);
    ASSERT_TRUE(store(loaded));
    EXPECT_EQ(DocumentTextOf(school.path), first);
}

TEST_F(ConditionStoreTest, PrioritySumsPerSubject)
{
    struct Case {
        QStringList priorities;
        QString sum;
    };
    const QList<Case> cases = {
        {{QStringLiteral("2"), QStringLiteral("3")}, QStringLiteral("5")},
        {{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0")}, QStringLiteral("4")},
        {{QStringLiteral("x"), QString(), QStringLiteral("1")}, QStringLiteral("1")},
        {{QStringLiteral("0")}, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        ConditionTables tables;
        for (int i = 0; i < c.priorities.size(); ++i)
            tables.subjectRows << QStringList{QStringLiteral("语文"), QStringLiteral("不排在"),
                                              QStringLiteral("星期%1").arg(QChar(u"一二三"[i])),
                                              QStringLiteral("是"), c.priorities[i]};
        tables.subjectRows << QStringList{QStringLiteral("数学"), QStringLiteral("排在前"), QStringLiteral("4"),
                                          QStringLiteral("是"), QStringLiteral("1")};
        ASSERT_TRUE(store(tables));
        EXPECT_EQ(read(PrioritySection, QStringLiteral("语文")), c.sum) << c.priorities.join(u'+').toStdString();
        EXPECT_EQ(read(PrioritySection, QStringLiteral("数学")), QStringLiteral("1"));
        EXPECT_EQ(read(PrioritySection, QStringLiteral("语文不排在星期一")), c.priorities[0]);
    }
}

TEST_F(ConditionStoreTest, SameConditionTwiceKeepsTheLowerPriorityAndCountsBoth)
{
    ConditionTables tables;
    tables.subjectRows = {
        {QStringLiteral("英语"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是"), QStringLiteral("2")},
        {QStringLiteral("英语"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是"), QStringLiteral("5")},
    };
    ASSERT_TRUE(store(tables));
    EXPECT_EQ(read(PrioritySection, QStringLiteral("英语排在前4")), QStringLiteral("5"));
    EXPECT_EQ(read(PrioritySection, QStringLiteral("英语")), QStringLiteral("7"));
}

TEST_F(ConditionStoreTest, TeacherCountsAndRowsOutOfTheTeacherList)
{
    write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,张三丰,"));
    ConditionTables tables;
    tables.teacherRows = {
        {QStringLiteral("王伟"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是")},
        {QStringLiteral("张三丰"), QStringLiteral("一天不超过"), QStringLiteral("3"), QStringLiteral("否")},
        {QStringLiteral("王伟"), QStringLiteral("不排每天第"), QStringLiteral("1"), QStringLiteral("是")},
    };
    ASSERT_TRUE(store(tables));
    EXPECT_EQ(read(TeacherCountSection, QStringLiteral("王伟")), QStringLiteral("2"));
    EXPECT_EQ(read(TeacherCountSection, QStringLiteral("张三丰")), QStringLiteral("1"));

    // "张三" is only part of a listed name, "所有教师" no teacher at all: neither is shown,
    // and both are stored again as they stand, after the rows of the grid.
    writeCondition(TeacherListKey, QStringLiteral("张三,排在后,2,是|王伟,排在前,4,是|所有教师,一天不超过,4,否|"
                                                  "张三丰,尽量错开,王伟"));
    const ConditionTables loaded = load();
    EXPECT_EQ(loaded.teacherRows,
              (QList<QStringList>{{QStringLiteral("王伟"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是")},
                                  {QStringLiteral("张三丰"), QStringLiteral("尽量错开"), QStringLiteral("王伟")}}));
    EXPECT_EQ(loaded.keptTeacherEntries,
              (QStringList{QStringLiteral("张三,排在后,2,是"), QStringLiteral("所有教师,一天不超过,4,否")}));

    ASSERT_TRUE(store(loaded));
    EXPECT_EQ(readCondition(TeacherListKey),
              QStringLiteral("王伟,排在前,4,是|张三丰,尽量错开,王伟,否|张三,排在后,2,是|所有教师,一天不超过,4,否"));
    EXPECT_EQ(read(TeacherCountSection, QStringLiteral("张三")), QString());
}

TEST_F(ConditionStoreTest, ShortAndUnknownEntriesLoadAsTheyStand)
{
    writeCondition(SubjectListKey, QStringLiteral("语文,尽量同时与|数学"));
    writeCondition(ClassListKey, QStringLiteral("一年级(1)班 语文,不排在"));
    const ConditionTables loaded = load();
    EXPECT_EQ(loaded.subjectRows,
              (QList<QStringList>{{QStringLiteral("语文"), QStringLiteral("尽量同时与"), QString(), QString(), QStringLiteral("0")},
                                  {QStringLiteral("数学"), QString(), QString(), QString(), QStringLiteral("0")}}));
    EXPECT_EQ(loaded.classRows, (QList<QStringList>{{QStringLiteral("一年级(1)班 语文"), QStringLiteral("不排在")}}));
}

TEST_F(ConditionStoreTest, RowWithoutSubjectKeepsTheOtherPriorities)
{
    ConditionTables tables;
    tables.subjectRows = {
        {QStringLiteral("语文"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是"), QStringLiteral("2")},
        {QString(), QString(), QString(), QString(), QString()},
    };
    ASSERT_TRUE(store(tables));
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,4,是|,,0,否"));
    EXPECT_EQ(read(PrioritySection, QStringLiteral("语文")), QStringLiteral("2"));
}

TEST_F(ConditionStoreTest, NothingIsWrittenWithoutADocument)
{
    const QString before = DocumentTextOf(school.path);
    state.document.gDocumentPath = school.path + QStringLiteral(".gone");
    state.constraints.gConditionsModified = true;
    ConditionTables tables;
    tables.subjectRows = {{QStringLiteral("语文"), QStringLiteral("排在前"), QStringLiteral("4"), QStringLiteral("是"),
                           QStringLiteral("2")}};
    EXPECT_FALSE(store(tables));
    EXPECT_TRUE(state.constraints.gConditionsModified);
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

} // namespace
