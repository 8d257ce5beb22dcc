/*
 * Tests how a load finds its document, what makes it refuse one, and what the program holds
 * afterwards. The path comes from the command line, the open dialog or the settings file; the
 * document is then judged by its creation keys, its counts and its password, and a refusal has to
 * leave the earlier document, grid and settings in place. The fixture writes a small school but
 * does not open it, so tests about keeping the previous document call loadSchool first. Two
 * parameterised suites cover bad files at program start and the placing of stored lessons into the
 * grid.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/PasswordHash.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

using namespace documenttext;

class DocumentLoaderTest : public HomeTest {
protected:
    // Only puts the school on disk and marks the start as finished. Tests of the start itself set
    // that flag back to false before loading.
    void SetUp() override
    {
        school = WriteSchoolDocument(QStringLiteral("学校"), SmallSchoolSpec());
        state.session.gStartupFinished = true;
    }

    // A document with the given creation keys (nothing for a missing one).
    QString writeDocument(const QString &name, const QString &program, const QString &version)
    {
        const QString path = joinPath(timetableFolder(), name);
        writeBytes(path, QByteArray());
        DocumentBatch fresh(path, ProgramDocumentPassword());
        if (!program.isEmpty())
            fresh.write(CreationInfoSection, ProgramNameKey, program);
        if (!version.isEmpty())
            fresh.write(CreationInfoSection, VersionKey, version);
        EXPECT_TRUE(fresh.commit());
        return path;
    }

    // Gives LoadDocument no path, so the school is opened because the settings name it. The ASSERT
    // ends only this helper; the calling test goes on after a failure.
    void loadSchool()
    {
        LoadDocument(state, prompts, host);
        ASSERT_EQ(state.document.gDocumentPath, school.path);
    }

    QString lastDocumentSetting() const
    {
        return ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey);
    }

    SchoolDocument school;
    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
};

TEST_F(DocumentLoaderTest, LoadsStructureGridBufferLockAndCaption)
{
    loadSchool();
    EXPECT_EQ(state.structure.gDaysPerWeek, 5);
    // Each entry starts with the class count, and its last four numbers are the periods per day
    // and their morning, afternoon and evening parts. Here 3 = 1 + 1 + 1 for both grades, which
    // have 3 classes and 1 class.
    EXPECT_EQ(state.structure.gGradeTable, (QList<GradeInfo>{{3, 0, 3, 1, 1, 1}, {1, 0, 3, 1, 1, 1}}));
    EXPECT_EQ(state.structure.gMaxDailyPeriods, (GradeInfo{0, 0, 3, 1, 1, 1}));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, school.school.placedLessons);
    // Four classes (3 + 1) with 14 lessons each make 56, the number that also appears in the
    // status text below.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 4 * 14);
    EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + school.path);
    EXPECT_EQ(host.lockCaption, QStringLiteral("锁定课表"));
    EXPECT_EQ(host.status[0], QStringLiteral("课表读取完毕"));
    EXPECT_EQ(host.status[2], QStringLiteral("已排:56节 未排:0节"));
    EXPECT_FALSE(host.busy);
}

TEST_F(DocumentLoaderTest, ForeignAndOldDocumentsAreRefusedAndThePreviousOneStaysOpen)
{
    loadSchool();
    // Unsaved marks that exist only in memory. They show that a refused document does not even
    // reset the lists on its way to the refusal.
    state.grid.gChangedClassList = QStringLiteral("一年级(1)班,");
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(school.school.teachers[0], QStringLiteral("一年级(1)班 语文 1 节,"))};
    state.scheduler.gUnplacedLessonCount = 1;
    // A copy, not a reference: the comparisons after each refusal need the grid as it was before
    // the first attempt.
    const MasterGrid gridBefore = state.grid.gMasterGrid;

    struct Case {
        QString program, version, message;
    };
    // The program name is judged before the version, so the first case is refused as foreign
    // although its version is 5.8. A missing version counts as an old one.
    const QList<Case> cases = {
        {QStringLiteral("别的软件"), QStringLiteral("5.8"), QStringLiteral("非Kelvor排课系统创建的文件不能打开!")},
        {QString(), QString(), QStringLiteral("非Kelvor排课系统创建的文件不能打开!")},
        {ProgramName, QString(), QStringLiteral("5.8版以前的版本创建的课表文件不能打开,请重新创建课表!")},
        {ProgramName, QStringLiteral("4.9"), QStringLiteral("5.8版以前的版本创建的课表文件不能打开,请重新创建课表!")},
    };
    for (const Case &c : cases) {
        const QString refused = writeDocument(QStringLiteral("外来.QKT"), c.program, c.version);
        // A refusal is followed by the offer of a new document. The empty answer declines it, and
        // only then must the previous document be in place again.
        prompts.expectOpenFile(refused, QStringLiteral("*.QKT|*.QKT"))
            .expectMessage(c.message, MessageIcon::Information)
            .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
            .expectMessage(QStringLiteral("您未填入新的课表名!"));
        OpenDocument(state, prompts, host);
        EXPECT_EQ(state.document.gDocumentPath, school.path);
        EXPECT_EQ(lastDocumentSetting(), school.path);
        EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("一年级(1)班,"));
        EXPECT_EQ(state.scheduler.gUnplacedLessonCount, 1);
        EXPECT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 1);
        EXPECT_EQ(state.structure.gGradeTable.size(), 2);
        EXPECT_EQ(state.grid.gMasterGrid.text(2, 1), gridBefore.text(2, 1));
        EXPECT_EQ(state.grid.gMasterGrid.rowCount(), gridBefore.rowCount());
        EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + school.path);
    }
}

// A document may not ask for more school than the school settings window can describe:
// such counts (the sizes that exhausted memory or overflowed the grid) are refused before
// anything is built, and the open document stays open.
TEST_F(DocumentLoaderTest, CountsBeyondTheSchoolWindowsBoundsAreRefusedAsDamage)
{
    loadSchool();
    const MasterGrid gridBefore = state.grid.gMasterGrid;
    // One value to spoil and the sentence expected after the general damage message. The sentence
    // names the grade or setting, the stored value and the allowed range.
    struct Case {
        const char *section, *key, *value, *problem;
    } cases[] = {
        {"班级设置", "一年级班级数", "2000000", "一年级的班数是2000000,只能是0到99。"},
        {"班级设置", "一年级班级数", "500000000", "一年级的班数是500000000,只能是0到99。"},
        {"班级设置", "一年级班级数", "-1", "一年级的班数是-1,只能是0到99。"},
        {"每周上班天数", "数量", "518030", "每周上班天数是518030,只能是1到7。"},
        {"每周上班天数", "数量", "1000000000", "每周上班天数是1000000000,只能是1到7。"},
        {"每周上班天数", "数量", "99999999999999999999", "每周上班天数是99999999999999999999,只能是1到7。"},
        {"年级数", "数量", "21", "年级数是21,只能是1到20。"},
        {"年级数", "数量", "很多", "年级数是很多,只能是1到20。"},
        {"班级设置", "一年级每天节数", "37", "一年级的每天节数是37,只能是0到36。"},
        {"每天节数设置", "一年级每天节数", "1+13+1", "一年级的下午节数是13,只能是0到12。"},
        {"每天节数设置", "每天最高节数", "3+3+1000000", "每天最高晚上节数是1000000,只能是0到12。"},
        {"科目设置", "科目数", "2000000000", "科目数是2000000000,只能是0到999。"},
    };
    const QString damaged = joinPath(timetableFolder(), QStringLiteral("损坏.QKT"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Starts from the good school in each round, so exactly one value is out of range and the
        // reported problem cannot stem from an earlier case.
        writeBytes(damaged, readBytes(school.path));
        ASSERT_EQ(WriteDocumentValue(damaged, ProgramDocumentPassword(), QString::fromUtf8(c.section),
                                     QString::fromUtf8(c.key), QString::fromUtf8(c.value)),
                  1);
        prompts.expectOpenFile(damaged, QStringLiteral("*.QKT|*.QKT"))
            .expectMessage(QStringLiteral("课表文件已损坏,不能打开:") + QString::fromUtf8(c.problem),
                           MessageIcon::Information)
            .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
            .expectMessage(QStringLiteral("您未填入新的课表名!"));
        OpenDocument(state, prompts, host);
        EXPECT_EQ(state.document.gDocumentPath, school.path);
        EXPECT_EQ(state.structure.gDaysPerWeek, 5);
        EXPECT_EQ(state.structure.gGradeTable.size(), 2);
        EXPECT_EQ(state.grid.gMasterGrid.rowCount(), gridBefore.rowCount());
        EXPECT_EQ(state.grid.gMasterGrid.columnCount(), gridBefore.columnCount());
    }

    // The bounds themselves load: 99 classes in a grade, 7 days.
    writeBytes(damaged, readBytes(school.path));
    EXPECT_TRUE(WriteDocumentValue(damaged, ProgramDocumentPassword(), QStringLiteral("班级设置"),
                       QStringLiteral("一年级班级数"), QStringLiteral("99")));
    EXPECT_TRUE(WriteDocumentValue(damaged, ProgramDocumentPassword(), QStringLiteral("每周上班天数"),
                       QStringLiteral("数量"), QStringLiteral("7")));
    prompts.expectOpenFile(damaged, QStringLiteral("*.QKT|*.QKT"));
    OpenDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, damaged);
    EXPECT_EQ(state.structure.gGradeTable[0].ClassCount, 99);
    // 99 classes and the one class of the second grade fill 100 columns a day; seven days and the
    // label column make 701.
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 7 * (99 + 1) + 1);
}

// Readers that walk the subjects or size a grid by the days of any document (another one to
// copy from, too) never go beyond the bounds, whatever the document says.
TEST_F(DocumentLoaderTest, StoredSubjectAndDayCountsAreBoundedForEveryReader)
{
    const struct {
        const char *stored;
        int count;
    } cases[] = {{"2000000000", schoollimits::MaxSubjects}, {"-5", 0}, {"3", 3}};
    for (const auto &c : cases) {
        EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), QStringLiteral("科目设置"),
                           QStringLiteral("科目数"), QString::fromUtf8(c.stored)));
        // The snapshot is taken after the write, so each round reads its own value. The list of
        // names must have as many entries as the limited count, even where the document stores no
        // name for a number.
        const DocumentSnapshot document(school.path, ProgramDocumentPassword());
        EXPECT_EQ(StoredSubjectCount(document), c.count) << c.stored;
        EXPECT_EQ(ReadSubjectNames(document).size(), c.count) << c.stored;
    }

    const struct {
        const char *stored;
        int days;
    } dayCases[] = {{"1000000000", schoollimits::MaxDaysPerWeek}, {"-1", 0}, {"", 5}, {"6", 6}};
    for (const auto &c : dayCases) {
        EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), QStringLiteral("每周上班天数"),
                           QStringLiteral("数量"), QString::fromUtf8(c.stored)));
        EXPECT_EQ(StoredDaysPerWeek(DocumentSnapshot(school.path, ProgramDocumentPassword())), c.days)
            << c.stored;
    }
}

// The subjects placed in the timetable: the stored ones in order, without empty names and
// without the part-time ones, which are matched as whole names.
TEST_F(DocumentLoaderTest, ScheduledSubjectsLeaveOutEmptyAndPartTimeSubjects)
{
    const QString path = writeDocument(QStringLiteral("科目.QKT"), QString(), QString());
    DocumentBatch subjects(path, ProgramDocumentPassword());
    const QString section = QStringLiteral("科目设置");
    subjects.write(section, QStringLiteral("科目数"), QStringLiteral("5"));
    // 语文, 美术 and 育 remain. The empty second name drops out, 体育 is part-time, and 育 stays although
    // its character occurs inside the part-time list; a plain text search would lose it.
    const char *const names[] = {"语文", "", "体育", "美术", "育"};
    for (int i = 0; i < 5; ++i)
        subjects.write(section, QStringLiteral("科目%1").arg(i + 1), QString::fromUtf8(names[i]));
    subjects.write(QStringLiteral("兼职科目"), QStringLiteral("兼职"), QStringLiteral("体育,体育,"));
    ASSERT_TRUE(subjects.commit());
    EXPECT_EQ(ReadScheduledSubjects(DocumentSnapshot(path, ProgramDocumentPassword())),
              (QStringList{QStringLiteral("语文"), QStringLiteral("美术"), QStringLiteral("育")}));
}

// The password is asked after the document has been found good, and a wrong answer goes straight
// back to the previous one without the offer of a new document that other refusals make.
TEST_F(DocumentLoaderTest, AWrongOrEmptyOperationPasswordRestoresThePreviousDocument)
{
    const SchoolDocument locked = WriteSchoolDocument(QStringLiteral("带密码"), LargeSchoolSpec());
    EXPECT_TRUE(WriteDocumentValue(locked.path, ProgramDocumentPassword(), OperationPasswordSection, PasswordKey,
                       HashPassword(QStringLiteral("秘密"))));
    // Puts the small school back as the last document after the second one was written, since
    // loadSchool opens the document that the settings name.
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, school.path));
    loadSchool();
    state.grid.gChangedTeacherList = QStringLiteral("王伟,");
    const MasterGrid before = state.grid.gMasterGrid;
    const int placed = state.scheduler.gPlacedLessonCount;

    // The first answer is the beginning of the right password, so a comparison of only the leading
    // part would let it through. The second is an empty entry.
    for (const QString &answer : {QStringLiteral("秘"), QString()}) {
        prompts.expectOpenFile(locked.path, QStringLiteral("*.QKT|*.QKT"))
            .expectInput(QStringLiteral("填写密码"), QStringLiteral("请输入“带密码”课表的操作密码"), answer, true)
            .expectMessage(QStringLiteral("密码错误,未打开课表!"), MessageIcon::Information);
        OpenDocument(state, prompts, host);
        EXPECT_EQ(state.document.gDocumentPath, school.path);
        EXPECT_EQ(lastDocumentSetting(), school.path);
        EXPECT_EQ(state.scheduler.gPlacedLessonCount, placed);
        EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("王伟,"));
        EXPECT_EQ(state.grid.gMasterGrid.columnCount(), before.columnCount());
        // Compares each body cell, because a grid rebuilt for the other document and filled again
        // could have the right size and still differ inside. The ASSERT leaves only the lambda, so
        // the remaining cells are still visited.
        ForEachBodyCell(before, [&](int r, int c) { ASSERT_EQ(state.grid.gMasterGrid.cell(r, c), before.cell(r, c)); });
    }

    prompts.expectOpenFile(locked.path, QStringLiteral("*.QKT|*.QKT"))
        .expectInput(QStringLiteral("填写密码"), QStringLiteral("请输入“带密码”课表的操作密码"), QStringLiteral("秘密"), true);
    OpenDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, locked.path);
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 361);
}

// Three loads with the same missing file: declined, picked wrongly and picked rightly. The second
// still asks about the same path, so declining the first time must not have cleared the setting.
TEST_F(DocumentLoaderTest, MissingFileQuestionLeadsToAPickedFileOrANewDocument)
{
    const QString missing = joinPath(timetableFolder(), QStringLiteral("不见了.QKT"));
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, missing));
    const QString question = QStringLiteral("上次操作的课表文件\"") + missing + QStringLiteral("\"未找到，要重新打开其它课表文件吗？");

    // No, and no new document: nothing is open.
    prompts.expectQuestion(question, false)
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    LoadDocument(state, prompts, host);
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());

    // Yes, cancel the dialog: asked again; then a foreign file is tested like any other.
    const QString foreign = writeDocument(QStringLiteral("外来.QKT"), QStringLiteral("别的"), QStringLiteral("5.8"));
    // Cancelling the file dialog leads back to the question, not out of the load. A picked file
    // then passes through the same creation check as one from the settings, with the same offer
    // after a refusal.
    prompts.expectQuestion(question, true)
        .expectOpenFile(QString(), QStringLiteral("*.QKT|*.QKT"))
        .expectQuestion(question, true)
        .expectOpenFile(foreign, QStringLiteral("*.QKT|*.QKT"))
        .expectMessage(QStringLiteral("非Kelvor排课系统创建的文件不能打开!"), MessageIcon::Information)
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    LoadDocument(state, prompts, host);
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());

    // Names the missing file again, so the last part does not depend on what the refusal of the
    // foreign file left in the settings.
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, missing));
    prompts.expectQuestion(question, true).expectOpenFile(school.path, QStringLiteral("*.QKT|*.QKT"));
    LoadDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, school.path);
    EXPECT_EQ(lastDocumentSetting(), school.path);
    EXPECT_EQ(state.structure.gDaysPerWeek, 5);
}

// The path from the command line is tried first and refused, and the new document made instead
// becomes the last document. If the argument were taken a second time, the foreign file's message
// would come up again in the second load, where no prompt is queued.
TEST_F(DocumentLoaderTest, TheCommandLinePathIsUsedOnce)
{
    const QString foreign = writeDocument(QStringLiteral("外来.QKT"), QStringLiteral("别的"), QStringLiteral("5.8"));
    state.session.gStartupFinished = false;
    state.session.gCommandLineArguments = {foreign};
    prompts.expectMessage(QStringLiteral("非Kelvor排课系统创建的文件不能打开!"), MessageIcon::Information)
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QStringLiteral("新学期"));
    LoadDocument(state, prompts, host, true);
    const QString created = joinPath(timetableFolder(), QStringLiteral("新学期.QKT"));
    EXPECT_EQ(state.document.gDocumentPath, created);
    EXPECT_EQ(host.schoolSettingsOpened, 1);

    // Still starting: the next load takes the settings file's document, not the command line.
    LoadDocument(state, prompts, host, true);
    EXPECT_EQ(state.document.gDocumentPath, created);
}

TEST_F(DocumentLoaderTest, NoDocumentOffersOpeningAfterAFailedOneOrEndsTheProgram)
{
    // An empty last document together with a recorded failed one. This combination changes the
    // wording of the question; the failed document itself is not tried again.
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, QString()));
    EXPECT_TRUE(WriteSetting(settings::FailedDocumentSection, settings::DocumentNameKey, QStringLiteral("坏.QKT")));
    prompts.expectQuestion(QStringLiteral("因上次操作的课表有错误，不能打开，要重新打开其它课表文件吗？"), true)
        .expectOpenFile(QString(), QStringLiteral("*.QKT|*.QKT"))
        .expectQuestion(QStringLiteral("首次使用本软件必须设置一个课表名,否则将退出程序!\r\n要继续请输入一个课表名。要继续使用本程序吗？"), false);
    LoadDocument(state, prompts, host);
    EXPECT_TRUE(host.ended);

    // The host only notes the request to end, so the same program state can load again. The same
    // question is queued once more: the first attempt must have kept the record of the failed
    // document.
    host.ended = false;
    prompts.expectQuestion(QStringLiteral("因上次操作的课表有错误，不能打开，要重新打开其它课表文件吗？"), true)
        .expectOpenFile(school.path, QStringLiteral("*.QKT|*.QKT"));
    LoadDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, school.path) << "an opened document needs no new one";
    EXPECT_FALSE(host.ended);
}

// What the settings file names as the last document, or what stands in the settings file's
// place, when the program starts: nothing is waited for or read whole, and the start goes on
// to the offer of a new document at once.
struct BadStartCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the home
    // folder is passed in when the test runs.
    void (*make)(const QString &home); // lays the files out in the program folder
    QString refusal;                   // shown before the offer; empty: none
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. It has to
// stay in the same namespace as the type, or the object's raw bytes are printed instead.
void PrintTo(const BadStartCase &c, std::ostream *os)
{
    *os << c.name;
}

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. An existing file is removed first because mkfifo fails when the name is taken. The
// function returns a value, so it must use EXPECT; ASSERT compiles only in void functions.
QString PipeIn(const QString &home, const QString &name)
{
    const QString path = joinPath(home, name);
    QFile::remove(path);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

void RecordLastDocument(const QString &path)
{
    ASSERT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path));
}

// The largest the process has been, in KiB.
long PeakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Takes the loader fixture and adds the parameter, so SetUp has already written the small school
// when a case replaces the files.
class LoaderBadStartTest : public DocumentLoaderTest, public testing::WithParamInterface<BadStartCase> {};

TEST_P(LoaderBadStartTest, IsAnsweredAtOnce)
{
    const BadStartCase &c = GetParam();
    c.make(home.path());
    // Sets up a start whose command line has already been dealt with, so only the settings file
    // can name a document.
    state.session.gStartupFinished = false;
    state.session.gCommandLinePathTaken = true;
    if (!c.refusal.isEmpty())
        prompts.expectMessage(c.refusal, MessageIcon::Information);
    prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    const long peakBefore = PeakKilobytes();
    QElapsedTimer clock;
    // Started just before the load and stopped right after it. The default action of SIGALRM ends
    // the process, which also works while the load is blocked in a system call.
    clock.start();
    ::alarm(60); // a wait for ever ends the test program instead of the run
    LoadDocument(state, prompts, host, true);
    ::alarm(0);
    // Both limits are generous. They are meant to tell a prompt answer from waiting or from
    // reading a whole huge file, not to measure speed.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024) << "more than 64 MB more memory";
    EXPECT_TRUE(prompts.allShown());
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderBadStartTest, testing::Values(
    BadStartCase{.name = "a pipe as the last document",
                 .make = [](const QString &home) { RecordLastDocument(PipeIn(home, QStringLiteral("管道.QKT"))); },
                 .refusal = QStringLiteral("非Kelvor排课系统创建的文件不能打开!")},
    BadStartCase{.name = "a sparse document of 1 GiB",
                 .make = [](const QString &home) {
                     const QString path = joinPath(home, QStringLiteral("巨大.QKT"));
                     writeBytes(path, QByteArray());
                     // Extends the empty file to 1,073,741,824 bytes without writing data, so it
                     // takes hardly any disk space. Reading it whole would still raise the memory
                     // peak by about 1 GiB, far beyond the 64 MiB allowed.
                     ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30), 0);
                     RecordLastDocument(path);
                 },
                 .refusal = QStringLiteral("课表文件已损坏,不能打开:文件大于64MB。")},
    BadStartCase{.name = "a last document of 1 MB",
                 .make = [](const QString &home) {
                     // 1,048,576 letters and the extension form a name that no Linux file system
                     // accepts. Neither a refusal nor the question about a missing file is
                     // expected, only the offer of a new document.
                     RecordLastDocument(joinPath(home, QString(1 << 20, QLatin1Char('n')) + QStringLiteral(".QKT")));
                 }},
    BadStartCase{.name = "a pipe as the settings file",
                 .make = [](const QString &home) { PipeIn(home, QStringLiteral("配置.ini")); }}));

// One stored lesson list and what the grid must show after it. Entries are separated by | and hold
// row, column, subject and teachers; placed is the expected lesson count.
struct DumpCase {
    // Also becomes part of the test's name through the generator at the end of the suite, so it
    // must be unique and free of blanks, unlike the names of the bad start cases.
    const char *name;
    QString dump;
    bool keepCells;
    int placed;
    QList<QPair<QPair<int, int>, QString>> cells; // (row, column) -> text afterwards
};

void PrintTo(const DumpCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScheduledLessonsFilter : public DocumentLoaderTest, public testing::WithParamInterface<DumpCase> {};

// Teachers of the small school: 王伟 and 李伟 are the first two.
TEST_P(ScheduledLessonsFilter, PlacesOnlyEntriesThatFit)
{
    loadSchool();
    ASSERT_EQ(school.school.teachers.mid(0, 2), (QStringList{QStringLiteral("王伟"), QStringLiteral("李伟")}));
    MasterGrid &grid = state.grid.gMasterGrid;
    // Clears the lessons that came with the school, so what stands in the grid afterwards comes
    // from the dump or from the two cells set next.
    ForEachBodyCell(grid, [&](int r, int c) { grid.setText(r, c, QString()); });
    // A blocked cell and an old lesson. The blocked one must survive in all cases, while the
    // lesson in the last column of the first period goes unless keepCells is set.
    grid.setTextAndBackground(4, 8, QStringLiteral("不排"), colours::NoLessonColour);
    grid.setText(2, 20, QStringLiteral("体育\r\n\r\n王伟"));
    LoadScheduledLessons(state.document.gDocumentPath, state.grid, state.scheduler, host, GetParam().dump, GetParam().keepCells);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, GetParam().placed);
    EXPECT_EQ(host.status[2], QStringLiteral("已排:%1节 未排:0节").arg(GetParam().placed));
    // Headings are compared too: the case outsideTheGrid expects the class name in row 1 to be
    // still there after an entry aimed at it.
    for (const auto &[cell, text] : GetParam().cells)
        EXPECT_EQ(grid.text(cell.first, cell.second), text) << cell.first << "," << cell.second;
    EXPECT_EQ(grid.text(4, 8), QStringLiteral("不排"));
}

// The grid is 5 rows by 21 columns, so lessons fit in rows 2 to 4 and columns 1 to 20: 4,20 is
// placed, while 5,1 and 2,21 fall outside. An entry needs exactly four fields and each of its
// teachers must be known by the full name; 王 is not enough for 王伟. A bad entry is skipped and the
// next is still read. Two joint teachers make one lesson, and a kept lesson is not counted.
INSTANTIATE_TEST_SUITE_P(
    Entries, ScheduledLessonsFilter,
    testing::Values(
        DumpCase{"empty", QString(), false, 0, {{{2, 20}, QString()}}},
        DumpCase{"good", QStringLiteral("2,1,语文,王伟|3,5,数学,李伟"), false, 2,
                 {{{2, 1}, QStringLiteral("语文\r\n\r\n王伟")}, {{3, 5}, QStringLiteral("数学\r\n\r\n李伟")}}},
        DumpCase{"threeAndFiveFields", QStringLiteral("2,1,语文|2,2,语文,王伟,x|2,3,语文,王伟"), false, 1,
                 {{{2, 1}, QString()}, {{2, 2}, QString()}, {{2, 3}, QStringLiteral("语文\r\n\r\n王伟")}}},
        DumpCase{"outsideTheGrid", QStringLiteral("1,1,语文,王伟|5,1,语文,王伟|2,0,语文,王伟|2,21,语文,王伟|4,20,语文,王伟"), false, 1,
                 {{{1, 1}, QStringLiteral("一年级(1)班")}, {{4, 20}, QStringLiteral("语文\r\n\r\n王伟")}}},
        DumpCase{"unknownTeachers", QStringLiteral("2,1,语文,无名|2,2,语文,王|2,3,英语,王伟、无名|2,4,英语,王伟、李伟"), false, 1,
                 {{{2, 1}, QString()}, {{2, 2}, QString()}, {{2, 3}, QString()}, {{2, 4}, QStringLiteral("英语\r\n\r\n王伟、李伟")}}},
        DumpCase{"keepCells", QStringLiteral("2,1,语文,王伟"), true, 1,
                 {{{2, 1}, QStringLiteral("语文\r\n\r\n王伟")}, {{2, 20}, QStringLiteral("体育\r\n\r\n王伟")}}}),
    [](const testing::TestParamInfo<DumpCase> &info) { return info.param.name; });

// The settings file can hold a swap log that belongs to another document. Its lists are taken over
// only if the path stored beside them is that of the open document; otherwise the lists in memory
// stay as they are.
TEST_F(DocumentLoaderTest, TheSwapLogIsTakenOnlyForThisDocument)
{
    EXPECT_TRUE(WriteSetting(settings::SwapLogSection, settings::DocumentNameKey, QStringLiteral("/别处/别的.QKT")));
    EXPECT_TRUE(WriteSetting(settings::SwapLogSection, settings::ChangedClassesKey, QStringLiteral("一年级(2)班,")));
    EXPECT_TRUE(WriteSetting(settings::SwapLogSection, settings::ChangedTeachersKey, QStringLiteral("李伟,")));
    state.grid.gChangedClassList = QStringLiteral("留着,");
    LoadScheduledLessons(state.document.gDocumentPath, state.grid, state.scheduler, host, QString()); // no document open: the paths differ
    loadSchool();
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("留着,"));

    // Only the path in the log changes between the two loads, so the path alone decides that both
    // lists now replace the ones in memory.
    EXPECT_TRUE(WriteSetting(settings::SwapLogSection, settings::DocumentNameKey, school.path));
    LoadDocument(state, prompts, host);
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("一年级(2)班,"));
    EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("李伟,"));
}

TEST_F(DocumentLoaderTest, BackupCopyRules)
{
    const QString backup = joinPath(timetableFolder(), QStringLiteral("学校(备份).QKT"));
    loadSchool();
    EXPECT_FALSE(QFileInfo::exists(backup)) << "switched off";

    EXPECT_TRUE(WriteSetting(settings::AutoBackupSection, settings::AutoBackupKey, settings::Yes));
    // Forgets for which document a backup was made, so the next load of the same document counts
    // as a new open. Without this, the rule of one backup per open could suppress the copy.
    state.session.gBackupMadeFor.clear();
    // A copy from earlier must be replaced, not kept: afterwards its bytes equal the document's.
    writeBytes(backup, "older copy");
    loadSchool();
    EXPECT_EQ(readBytes(backup), readBytes(school.path));

    // Loading the backup copy itself (opened as 打开 opens it) makes no copy of it.
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, backup));
    state.document.gDocumentPath = backup;
    LoadDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, backup);
    EXPECT_FALSE(QFileInfo::exists(joinPath(timetableFolder(), QStringLiteral("学校(备份)(备份).QKT"))));
}

TEST_F(DocumentLoaderTest, DayPeriodsWithTwoPiecesLeaveTheGradesPeriodsAtZero)
{
    EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), QStringLiteral("每天节数设置"),
                       QStringLiteral("一年级每天节数"), QStringLiteral("4+3")));
    EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), QStringLiteral("每天节数设置"),
                       QStringLiteral("每天最高节数"), QStringLiteral("4+3")));
    // Sets the path by hand and reads the structure directly, without the prompts and the checks
    // of a full load.
    state.document.gDocumentPath = school.path;
    LoadSchoolStructure(state.document, state.structure);
    // The grade keeps its 3 periods per day, which are stored under another section, but "4+3" has
    // no third piece, so all its parts stay 0. The daily maximum below reads the same text
    // differently: 4 + 3 + 0 = 7.
    EXPECT_EQ(state.structure.gGradeTable[0], (GradeInfo{3, 0, 3, 0, 0, 0}));
    EXPECT_EQ(state.structure.gMaxDailyPeriods, (GradeInfo{0, 0, 7, 4, 3, 0})) << "a missing piece counts 0";
}

} // namespace
