#include "ConditionFixture.h"

#include "document/DocumentCommands.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"

using namespace kelvor;
using namespace kelvor::test;
using namespace kelvor::conditions;

namespace {

const QString Subjects = QStringLiteral("语文,数学,英语,");
const QString Teachers = QStringLiteral("王伟,张三丰,李四,");
// 一年级 with two classes, 二年级 with one.
const QString Classes = QStringLiteral("一年级(1)班,一年级(2)班,二年级(1)班,");

TEST(ConditionFilterTest, KeepsEntriesOfKnownNamesInTheirOrder)
{
    struct Case {
        const char *what;
        ConditionListKind kind;
        QString list;
        QString names;
        QString kept;
    };
    const QList<Case> cases = {
        {"unknown subject first", ConditionListKind::Subject, QStringLiteral("物理,排在前,3,是|语文,排在后,2,否"),
         Subjects, QStringLiteral("语文,排在后,2,否")},
        {"unknown subject in the middle", ConditionListKind::Subject,
         QStringLiteral("语文,排在后,2,否|物理,排在前,3,是|数学,不连排,无,是"), Subjects,
         QStringLiteral("语文,排在后,2,否|数学,不连排,无,是")},
        {"unknown subject last", ConditionListKind::Subject, QStringLiteral("语文,排在后,2,否|物理,排在前,3,是"),
         Subjects, QStringLiteral("语文,排在后,2,否")},
        {"no subject known", ConditionListKind::Subject, QStringLiteral("物理,排在前,3,是|化学,不连排,无,否"),
         Subjects, QString()},
        {"two identical entries", ConditionListKind::Subject, QStringLiteral("英语,排在前,3,是|英语,排在前,3,是"),
         Subjects, QStringLiteral("英语,排在前,3,是|英语,排在前,3,是")},
        {"references are not tested", ConditionListKind::Subject, QStringLiteral("语文,同节课内错开,物理,是"),
         Subjects, QStringLiteral("语文,同节课内错开,物理,是")},
        {"short entries pass", ConditionListKind::Subject, QStringLiteral("物理,排在前|化学|语文,排在前,3,是"),
         Subjects, QStringLiteral("物理,排在前|化学|语文,排在前,3,是")},
        {"part of a teacher's name", ConditionListKind::Teacher,
         QStringLiteral("张三,排在前,3,是|张三丰,排在后,2,否|三丰,一天不超过,4,是"), Teachers,
         QStringLiteral("张三丰,排在后,2,否")},
        {"所有教师 is no teacher", ConditionListKind::Teacher, QStringLiteral("所有教师,一天不超过,4,是"),
         Teachers, QString()},
        {"second class of a grade with two", ConditionListKind::Class,
         QStringLiteral("一年级(2)班 所有科目,排在前,3,是"), Classes, QStringLiteral("一年级(2)班 所有科目,排在前,3,是")},
        {"second class of a grade with one", ConditionListKind::Class,
         QStringLiteral("二年级(2)班 语文,不排在,星期一,是|二年级(1)班 物理,排在后,5,否"), Classes,
         QStringLiteral("二年级(1)班 物理,排在后,5,否")},
        {"class name only a part", ConditionListKind::Class, QStringLiteral("年级(1)班 语文,排在前,3,是"),
         Classes, QString()},
        {"empty list", ConditionListKind::Class, QString(), Classes, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterConditionList(c.list, c.names, c.kind), c.kept) << c.what;
}

class ConditionImportTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        write(sections::Teachers, sections::TeacherListKey, Teachers);
        write(school::ClassSection, QStringLiteral("一年级班级数"), QStringLiteral("2"));
        // Another timetable document of the same program.
        SchoolSpec spec = SmallSchoolSpec();
        spec.placeWeek = false;
        source = WriteSchoolDocument(QStringLiteral("去年"), spec).path;
        writeSource(SubjectListKey, QStringLiteral("物理,排在前,3,是|语文,一天不超过,2,是"));
        writeSource(TeacherListKey, QStringLiteral("张三,排在前,3,是"));
        writeSource(ClassListKey, QStringLiteral("一年级(2)班 数学,不排在,星期一第1节,否|一年级(3)班 语文,排在前,2,是"));
        writeSource(ClassFixedListKey, QStringLiteral("一年级(1)班 语文,指定排在,星期一第1节,是"));
        writeCondition(TeacherListKey, QStringLiteral("李四,一天不超过,4,是"));
        writeCondition(ClassFixedListKey, QStringLiteral("二年级(1)班 英语,指定排在,星期二上午,否"));
    }
    void writeSource(const QString &key, const QString &value)
    {
        ASSERT_EQ(WriteDocumentValue(source, ProgramDocumentPassword(), Section, key, value), 1);
    }
    bool import() { return ImportConditionsIntoDocument(state.document, prompts, openers, gates); }

    QString source;
};

TEST_F(ConditionImportTest, ReplacesTheListsThatKeepAnEntry)
{
    prompts.expectOpenFile(source, QStringLiteral("*.QKT|*.QKT"))
        .expectMessage(QStringLiteral("提取条件设置数据完毕!\r\n科目条件1条,教师条件0条,班级条件1条。"));
    EXPECT_TRUE(import());
    EXPECT_EQ(prompts.lastStartFolder(), timetableFolder());
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,一天不超过,2,是"));
    EXPECT_EQ(readCondition(TeacherListKey), QStringLiteral("李四,一天不超过,4,是")); // nothing arrived: kept
    EXPECT_EQ(readCondition(ClassListKey), QStringLiteral("一年级(2)班 数学,不排在,星期一第1节,否"));
    EXPECT_EQ(readCondition(ClassFixedListKey), QStringLiteral("二年级(1)班 英语,指定排在,星期二上午,否"));
}

TEST_F(ConditionImportTest, NothingToTakeChangesNothingAndSaysSo)
{
    writeSource(SubjectListKey, QStringLiteral("物理,排在前,3,是"));
    writeSource(ClassListKey, QString());
    const QString before = DocumentTextOf(school.path);
    prompts.expectOpenFile(source).expectMessage(QStringLiteral("所选课表文件里没有可以提取的条件设置,条件设置没有改变!"));
    EXPECT_TRUE(import()); // the window still opens on the document's own conditions
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

TEST_F(ConditionImportTest, RefusesAFileThatIsNoTimetableDocument)
{
    const QString foreign = joinPath(timetableFolder(), QStringLiteral("别的.QKT"));
    writeBytes(foreign, QByteArray("[条件设置]\r\n科目条件=语文,排在前,3,是\r\n"));
    const QString before = DocumentTextOf(school.path);
    prompts.expectOpenFile(foreign).expectMessage(QStringLiteral("所选文件不是Kelvor排课系统的课表文件,不能提取条件设置!"), MessageIcon::Warning);
    EXPECT_FALSE(import());
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

TEST_F(ConditionImportTest, CancelledDialogShowsNothing)
{
    const QString before = DocumentTextOf(school.path);
    prompts.expectOpenFile(QString());
    EXPECT_FALSE(import());
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

TEST_F(ConditionImportTest, LockedTimetableRefuses)
{
    state.document.gTimetableLocked = true;
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    EXPECT_FALSE(import());
    EXPECT_EQ(readCondition(SubjectListKey), QString());
}

TEST_F(ConditionImportTest, UnwritableEntriesAreReportedAndNothingIsWritten)
{
    // A source whose subject entry holds a byte that is no GBK character: it reads as a
    // replacement character, which the open document cannot store.
    const QByteArray plain = *toGbk(QStringLiteral("[排课文件创建信息]\r\n软件名=Kelvor排课系统\r\n"
                                                   "[条件设置]\r\n科目条件=语文,不排在,星期一"))
                             + QByteArray("\x81\x7F") + *toGbk(QStringLiteral(",是\r\n"));
    writeBytes(source, encipher(plain, ProgramDocumentPassword()));
    const QString before = DocumentTextOf(school.path);
    prompts.expectOpenFile(source).expectMessage(QStringLiteral("条件设置未能提取,课表文件不能写入!"), MessageIcon::Warning);
    EXPECT_FALSE(import());
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

class ConditionSetupTest : public ConditionTest {};

TEST_F(ConditionSetupTest, MissingSetupOpensTheWindowThatSuppliesIt)
{
    struct Case {
        QString section;
        QString key;
        QString message;
        QString opened;
    };
    const QList<Case> cases = {
        {QStringLiteral("科目设置"), QStringLiteral("科目1"), QStringLiteral("请先设置好科目信息"), QStringLiteral("科目信息")},
        {sections::Teachers, sections::TeacherListKey, QStringLiteral("请先设置好老师信息"), QStringLiteral("教师信息")},
        {school::ClassSection, school::GradeNamesKey, QStringLiteral("请先设置好学校信息"), QString()},
    };
    for (const Case &c : cases) {
        write(c.section, c.key, QString());
        openers.opened.clear();
        prompts.expectMessage(c.message);
        EXPECT_FALSE(CheckConditionSetup(state.document.gDocumentPath, prompts, openers, gates));
        EXPECT_EQ(openers.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    }
    EXPECT_EQ(host.schoolSettingsOpened, 1);
}

TEST_F(ConditionSetupTest, WithoutADocumentTheSchoolSettingsAskForOne)
{
    state.document.gDocumentPath.clear();
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"))
        .expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    EXPECT_FALSE(CheckConditionSetup(state.document.gDocumentPath, prompts, openers, gates));
}

TEST_F(ConditionSetupTest, DeleteEmptiesSubjectAndTeacherConditionsOnly)
{
    writeCondition(SubjectListKey, QStringLiteral("语文,排在前,3,是"));
    writeCondition(TeacherListKey, QStringLiteral("王伟,排在后,2,否"));
    writeCondition(ClassListKey, QStringLiteral("一年级(1)班 语文,排在前,2,是"));
    writeCondition(ClassFixedListKey, QStringLiteral("一年级(1)班 数学,指定排在,星期一,是"));
    write(PrioritySection, QStringLiteral("语文"), QStringLiteral("3"));
    write(TeacherCountSection, QStringLiteral("王伟"), QStringLiteral("1"));

    prompts.expectQuestion(QStringLiteral("注意:删除条件设置将不能恢复,确认要删除?"), false, MessageIcon::Information);
    DeleteConditionSettings(state.document, prompts, gates);
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,3,是"));

    prompts.expectQuestion(QStringLiteral("注意:删除条件设置将不能恢复,确认要删除?"), true, MessageIcon::Information);
    DeleteConditionSettings(state.document, prompts, gates);
    EXPECT_EQ(sectionText(Section),
              QStringLiteral("[条件设置]\r\n科目条件=\r\n教师条件=\r\n班级条件=一年级(1)班 语文,排在前,2,是\r\n"
                             "班级固定课=一年级(1)班 数学,指定排在,星期一,是\r\n"));
    EXPECT_EQ(read(PrioritySection, QStringLiteral("语文")), QStringLiteral("3"));
    EXPECT_EQ(read(TeacherCountSection, QStringLiteral("王伟")), QStringLiteral("1"));

    state.document.gTimetableLocked = true;
    writeCondition(SubjectListKey, QStringLiteral("语文,排在前,3,是"));
    prompts.expectMessage(QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”"), MessageIcon::Information);
    DeleteConditionSettings(state.document, prompts, gates);
    EXPECT_EQ(readCondition(SubjectListKey), QStringLiteral("语文,排在前,3,是"));
}

} // namespace
