/*
 * Saves a small loaded school and reads the result back, either from the document file or by
 * loading it into a second state, to pin down the text a save produces. The fixture loads the
 * school first, so a test begins with a document on disk and a matching grid in memory, changes
 * one of them and saves. OnSaveTimetable is called where the confirmation, or its absence,
 * matters. The failure tests look at the message together with the pending state that a later save
 * still needs.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonRules.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Gives each test a document of its own, loaded into state. Within one test the objects are
// shared, so a second save builds on what the first left in state, in the document and in the
// settings file.
class TimetableSaveTest : public HomeTest {
protected:
    // The order of the first two teachers is asserted because tests below rely on it, for the
    // order of records after a load and for the start of the teacher list after a rename. A
    // failure here keeps the test body from running.
    void SetUp() override
    {
        school = LoadSchoolDocument(state, prompts, host);
        ASSERT_EQ(school.school.teachers.mid(0, 2), (QStringList{QStringLiteral("王伟"), QStringLiteral("李伟")}));
    }

    // Reads the file on disk and not state, so a value that stayed in memory alone shows up as
    // missing or old.
    QString read(const QString &section, const QString &key) const
    {
        return ReadDocumentValue(school.path, ProgramDocumentPassword(), section, key);
    }

    // The lines of one section of the saved document, header included.
    QString sectionText(const QString &section) const { return SectionTextOf(school.path, section); }

    // Resets the background as well as the text, because colour has a meaning of its own: it marks
    // fixed lessons and blocked cells.
    void clearBody()
    {
        MasterGrid &grid = state.grid.gMasterGrid;
        ForEachBodyCell(grid, [&](int r, int c) { grid.setTextAndBackground(r, c, QString(), colours::White); });
    }

    SchoolDocument school;
    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
};

// Compares whole sections literally, so order, separators and line ends count too. A position is
// row,column: the lesson in row 2, column 1 is saved as 2,1,数学,李伟. Lessons are listed row by row,
// hence 2,2 before 4,1.
TEST_F(TimetableSaveTest, SaveThenLoadRoundTripsTheWeek)
{
    clearBody();
    MasterGrid &grid = state.grid.gMasterGrid;
    grid.setText(2, 1, QStringLiteral("数学\r\n\r\n李伟"));
    grid.setTextAndBackground(2, 2, QStringLiteral("语文\r\n\r\n王伟"), colours::FixedLessonColour);
    grid.setTextAndBackground(3, 2, QStringLiteral("不排"), colours::NoLessonColour);
    grid.setTextAndBackground(3, 9, QStringLiteral("不排"), colours::NoLessonColour);
    // A lesson with two teachers stays one entry, with the pair kept together, and adds one to
    // 已排节数.
    grid.setText(4, 1, QStringLiteral("英语\r\n\r\n王伟、李伟"));
    // The teacher's line is empty, so the save drops the text and the cell comes back empty after
    // loading.
    grid.setText(3, 5, QStringLiteral("语文\r\n\r\n")); // not a lesson
    grid.setTextAndBackground(4, 20, QStringLiteral("体育"), colours::FixedLessonColour); // not a lesson either
    // The two records of 李伟 are not neighbours, so joining them takes more than a look at the
    // previous record. The periods add up to 2 + 1 + 1 = 4, the count set below.
    state.scheduler.gUnplacedLessonBuffer = {BufferRecord(QStringLiteral("李伟"), QStringLiteral("一年级(2)班 数学 2 节,")),
                                   BufferRecord(QStringLiteral("王伟"), QStringLiteral("一年级(1)班 语文 1 节")),
                                   BufferRecord(QStringLiteral("李伟"), QStringLiteral("一年级(3)班 数学 1 节,"))};
    state.scheduler.gUnplacedLessonCount = 4;
    state.document.gDocumentModified = true;

    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_FALSE(state.document.gDocumentModified);
    EXPECT_EQ(sectionText(QStringLiteral("课程表")),
              QStringLiteral("[课程表]\r\n已排课表=2,1,数学,李伟|2,2,语文,王伟|4,1,英语,王伟、李伟\r\n"
                             "手工排课=2,2,语文,王伟\r\n已排节数=3\r\n"));
    EXPECT_EQ(sectionText(QStringLiteral("未排课程")),
              QStringLiteral("[未排课程]\r\n李伟=一年级(2)班 数学 2 节,一年级(3)班 数学 1 节,\r\n"
                             "王伟=一年级(1)班 语文 1 节\r\n未排总节数=4\r\n"));
    // Blocked cells go into a section of their own as row,column and do not appear in 课程表.
    EXPECT_EQ(read(QStringLiteral("排除设置"), QStringLiteral("排除位置")), QStringLiteral("3,2|3,9"));
    ASSERT_EQ(state.scheduler.gUnplacedLessonBuffer.size(), 2) << "records of one teacher are merged";

    // A fresh state ensures that the values checked below came from the file and not from the grid
    // just saved.
    AppState loaded;
    loaded.session.gStartupFinished = true;
    LoadDocument(loaded, prompts, host);
    const MasterGrid &back = loaded.grid.gMasterGrid;
    EXPECT_EQ(back.text(2, 1), QStringLiteral("数学\r\n\r\n李伟"));
    EXPECT_EQ(back.background(2, 1), colours::White);
    EXPECT_EQ(back.text(2, 2), QStringLiteral("语文\r\n\r\n王伟"));
    EXPECT_EQ(back.background(2, 2), colours::FixedLessonColour);
    EXPECT_EQ(back.text(4, 1), QStringLiteral("英语\r\n\r\n王伟、李伟"));
    EXPECT_EQ(back.text(3, 9), QStringLiteral("不排"));
    EXPECT_EQ(back.background(3, 9), colours::NoLessonColour);
    EXPECT_EQ(back.text(3, 5), QString());
    EXPECT_EQ(loaded.scheduler.gPlacedLessonCount, 3);
    EXPECT_EQ(loaded.scheduler.gUnplacedLessonCount, 4);
    // Read back in the order of the teacher list.
    EXPECT_EQ(loaded.scheduler.gUnplacedLessonBuffer,
              (QList<ScheduleRecord>{state.scheduler.gUnplacedLessonBuffer[1], state.scheduler.gUnplacedLessonBuffer[0]}));
    EXPECT_EQ(GridDump(back), QStringLiteral("2,1,数学,李伟|2,2,语文,王伟|4,1,英语,王伟、李伟"));
    ASSERT_EQ(loaded.scheduler.gFixedRemainderList.size(), 1);
    // Five periods are due and one stands as a fixed lesson in row 2, column 2, which leaves 5 - 1
    // = 4.
    EXPECT_EQ(loaded.scheduler.gFixedRemainderList[0].Number, 4) << "王伟 teaches 一年级(2)班 语文 5 periods";
}

// Empty lists are still written, as keys without a value, and the totals as 0, so nothing of an
// earlier save stays in the file. Teachers are treated differently: without records 未排课程 has no
// line for them.
TEST_F(TimetableSaveTest, AnEmptyWeekSavesEmptyListsAndOnlyTheTotal)
{
    clearBody();
    state.scheduler.gUnplacedLessonBuffer.clear();
    state.scheduler.gUnplacedLessonCount = 0;
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_EQ(sectionText(QStringLiteral("课程表")), QStringLiteral("[课程表]\r\n已排课表=\r\n手工排课=\r\n已排节数=0\r\n"));
    EXPECT_EQ(sectionText(QStringLiteral("未排课程")), QStringLiteral("[未排课程]\r\n未排总节数=0\r\n"));
    EXPECT_EQ(sectionText(QStringLiteral("排除设置")), QStringLiteral("[排除设置]\r\n排除位置=\r\n"));
}

// The document knows one form of position, whichever way the grid is shown. The save therefore
// leaves the grid unflipped, with the flag and toolbar entry 23 reset. The unchanged text shows
// that no position was written from the flipped layout.
TEST_F(TimetableSaveTest, SavingTheFlippedGridStoresDayColumnsPositions)
{
    const QString before = DocumentTextOf(school.path);
    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(host.toolbar.value(23));
    // Twenty body columns and one header column, the shape before the flip.
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 21);
    EXPECT_EQ(DocumentTextOf(school.path), before);
}

// Loading and saving an untouched document must give back the same text. The added fixed lessons
// and blocked cells bring their parts of the text into the comparison.
TEST_F(TimetableSaveTest, GeneratedDocumentsSaveBackUnchanged)
{
    for (const SchoolSpec &spec : {SmallSchoolSpec(), LargeSchoolSpec()}) {
        SchoolSpec withExtras = spec;
        withExtras.fixedEvery = 7;
        withExtras.noLessonCells = {{2, 1}, {3, 2}};
        school = WriteSchoolDocument(QStringLiteral("生成"), withExtras);
        const QString written = DocumentTextOf(school.path);
        AppState s;
        s.session.gStartupFinished = true;
        LoadDocument(s, prompts, host);
        // The path shows that the load accepted the document; without that the counts below would
        // say nothing about it.
        ASSERT_EQ(s.document.gDocumentPath, school.path);
        EXPECT_EQ(s.scheduler.gPlacedLessonCount, school.school.placedLessons);
        EXPECT_EQ(s.scheduler.gUnplacedLessonCount, school.school.unplacedLessons);
        ASSERT_TRUE(SaveTimetable(s, prompts, host));
        EXPECT_EQ(DocumentTextOf(school.path), written);
    }
}

// Checks the generated school rather than the save: 60 classes with 42 lessons each make 2520
// placed lessons, with none left over.
TEST_F(TimetableSaveTest, TheLargeSchoolIsCompleteAndFreeOfClashes)
{
    school = WriteSchoolDocument(QStringLiteral("大学校"), LargeSchoolSpec());
    EXPECT_EQ(school.school.classLabels.size(), 60);
    EXPECT_EQ(school.school.teachers.size(), 150);
    EXPECT_EQ(school.school.unplacedLessons, 0);
    EXPECT_EQ(school.school.placedLessons, 60 * 42);
    AppState s;
    s.session.gStartupFinished = true;
    LoadDocument(s, prompts, host);
    EXPECT_EQ(s.scheduler.gPlacedLessonCount, 60 * 42);
    // No teacher teaches two classes in one period.
    const MasterGrid &grid = s.grid.gMasterGrid;
    // Lessons begin in row 2. Columns run day by day with 60 classes in each: day index 2 and
    // class 5 give column 2 * 60 + 5 = 125.
    for (int r = 2; r < grid.rowCount(); ++r)
        for (int d = 0; d < 6; ++d) {
            QSet<QString> seen;
            for (int c = 1; c <= 60; ++c) {
                const auto lesson = ReadLessonCell(grid.text(r, d * 60 + c));
                // An empty cell ends the test here, before the result is dereferenced, so the loop
                // also proves that the week has no gaps.
                ASSERT_TRUE(lesson);
                EXPECT_FALSE(seen.contains(lesson->teacher)) << r << "," << d;
                seen.insert(lesson->teacher);
            }
        }
}

// Grid and queues have to agree: the lessons are written from the grid, while the queues are
// applied to the rest of the document. Renaming in one place alone would leave 课程表 and 教师任课设置 with
// different names.
TEST_F(TimetableSaveTest, RenameQueuesAreAppliedOnceToWholeNames)
{
    // Adds a line for 王, the beginning of 王伟, to show that renaming the longer name leaves the
    // shorter one's line as it is.
    EXPECT_TRUE(WriteDocumentValue(school.path, ProgramDocumentPassword(), QStringLiteral("教师任课设置"),
                       QStringLiteral("王"), QStringLiteral("3|一年级(1)班 体育 3 节,")));
    // The setup windows rename the grid at once and queue the rest for the save.
    MasterGrid &grid = state.grid.gMasterGrid;
    ForEachBodyCell(grid, [&](int r, int c) {
        if (const auto lesson = ReadLessonCell(grid.text(r, c))) {
            const QString subject = lesson->subject == QStringLiteral("语文") ? QStringLiteral("国文") : lesson->subject;
            const QString teacher = lesson->teacher == QStringLiteral("王伟") ? QStringLiteral("王炜") : lesson->teacher;
            grid.setText(r, c, LessonCellText(subject, teacher));
        }
    });
    // Entries have the form old@new. 坏条目 has no @; it goes when the queue is cleared and does not
    // hold up the valid entry.
    state.document.gTeacherRenameQueue = {QStringLiteral("王伟@王炜"), QStringLiteral("坏条目")};
    state.document.gSubjectRenameQueue = {QStringLiteral("语文@国文")};
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_TRUE(state.document.gTeacherRenameQueue.isEmpty());
    EXPECT_TRUE(state.document.gSubjectRenameQueue.isEmpty());
    const QString list = read(QStringLiteral("教师任课设置"), QStringLiteral("教师名单"));
    EXPECT_TRUE(list.startsWith(QStringLiteral("王炜,李伟,")));
    // Both queues meet in this line: its key is the new teacher name and its value has the new
    // subject name. The total stays 5 + 5 = 10.
    EXPECT_EQ(read(QStringLiteral("教师任课设置"), QStringLiteral("王炜")),
              QStringLiteral("10|一年级(1)班 国文 5 节,一年级(2)班 国文 5 节,"));
    EXPECT_EQ(read(QStringLiteral("教师任课设置"), QStringLiteral("王")), QStringLiteral("3|一年级(1)班 体育 3 节,"));
    // Subject names also sit inside composed keys, here between the grade and 节数.
    EXPECT_EQ(read(QStringLiteral("各科周课时设置"), QStringLiteral("一年级国文节数")), QStringLiteral("5"));
    EXPECT_EQ(read(QStringLiteral("班级任课"), QStringLiteral("一年级(1)班国文教师")), QStringLiteral("王炜"));
    EXPECT_FALSE(read(QStringLiteral("课程表"), QStringLiteral("已排课表")).contains(QStringLiteral("王伟")));
    EXPECT_TRUE(read(QStringLiteral("课程表"), QStringLiteral("已排课表")).contains(QStringLiteral(",国文,王炜")));

    // A second save applies nothing again.
    const QString after = DocumentTextOf(school.path);
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_EQ(DocumentTextOf(school.path), after);
}

// The cases show where a name counts as whole: between commas, as a key, or inside a composed key.
// Longer names that contain the old one stay, such as 王明 and 语文阅读. Section headers stay too: [王]
// is kept while 王=王 under it becomes 汪=汪.
TEST(RenameInDocumentTextTest, ChangesWholeNamesOnly)
{
    struct Case {
        QString text, before, after, expected;
    };
    const QList<Case> cases = {
        {QStringLiteral("[教师任课设置]\r\n教师名单=王,王明,老王,\r\n"), QStringLiteral("王"), QStringLiteral("汪"),
         QStringLiteral("[教师任课设置]\r\n教师名单=汪,王明,老王,\r\n")},
        {QStringLiteral("[未排课程]\r\n王=一年级(1)班 语文 1 节,\r\n王明=x\r\n"), QStringLiteral("王"), QStringLiteral("汪"),
         QStringLiteral("[未排课程]\r\n汪=一年级(1)班 语文 1 节,\r\n王明=x\r\n")},
        {QStringLiteral("[课程表]\r\n已排课表=2,1,语文,王、王明|2,2,语文阅读,王\r\n"), QStringLiteral("语文"), QStringLiteral("国文"),
         QStringLiteral("[课程表]\r\n已排课表=2,1,国文,王、王明|2,2,语文阅读,王\r\n")},
        {QStringLiteral("[王]\r\n王=王\r\n"), QStringLiteral("王"), QStringLiteral("汪"), QStringLiteral("[王]\r\n汪=汪\r\n")},
        {QStringLiteral("[各科周课时设置]\r\n高一年级语文节数=5\r\n兼职语文节数=2\r\n高一年级语文阅读节数=1\r\n"),
         QStringLiteral("语文"), QStringLiteral("国文"),
         QStringLiteral("[各科周课时设置]\r\n高一年级国文节数=5\r\n兼职国文节数=2\r\n高一年级语文阅读节数=1\r\n")},
        {QStringLiteral("[班级任课]\r\n高一(1)班语文教师=王\r\n[课程分配设置]\r\n高一(1)班语文=已分配\r\n"),
         QStringLiteral("语文"), QStringLiteral("国文"),
         QStringLiteral("[班级任课]\r\n高一(1)班国文教师=王\r\n[课程分配设置]\r\n高一(1)班国文=已分配\r\n")},
    };
    for (const Case &c : cases) {
        QString text = c.text;
        text = RenameNameInDocumentText(text, c.before, c.after);
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
    }
}

// The swap log belongs to one document, named beside its two lists. A save with both lists empty
// leaves another document's record alone but empties its own. One filled list replaces the whole
// record, so the other document's 二年级(1)班 goes even when our class list is empty.
TEST_F(TimetableSaveTest, TheSwapLogIsWrittenWholeInOneWrite)
{
    using namespace settings;
    const QString other = QStringLiteral("/别的.QKT");
    // No expected value equals this marker, so a missing key is told from one that is present and
    // empty.
    const QString absent = QStringLiteral("-");
    const struct {
        const char *name;
        QString storedFor; // the document whose record the settings file holds
        QString classes, teachers;
        QString classesAfter, teachersAfter, documentAfter;
    } cases[] = {
        {"nothing of ours leaves another record alone", other, QString(), QString(),
         QStringLiteral("二年级(1)班,"), QStringLiteral("王伟,"), other},
        {"one list empty removes the other document's list", other, QString(), QStringLiteral("甲、乙,李伟,"),
         QString(), QStringLiteral("甲、乙,李伟,"), school.path},
        {"both lists", other, QStringLiteral("一年级(1)班,"), QStringLiteral("李伟,"),
         QStringLiteral("一年级(1)班,"), QStringLiteral("李伟,"), school.path},
        {"our emptied record is emptied", school.path, QString(), QString(), QString(), QString(), school.path},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings file outlives an iteration, so the starting record is laid down anew for
        // each case.
        EXPECT_TRUE(WriteSetting(SwapLogSection, DocumentNameKey, c.storedFor));
        EXPECT_TRUE(WriteSetting(SwapLogSection, ChangedClassesKey, QStringLiteral("二年级(1)班,")));
        EXPECT_TRUE(WriteSetting(SwapLogSection, ChangedTeachersKey, QStringLiteral("王伟,")));
        state.grid.gChangedClassList = c.classes;
        state.grid.gChangedTeacherList = c.teachers;
        ASSERT_TRUE(SaveTimetable(state, prompts, host));
        EXPECT_EQ(ReadSetting(SwapLogSection, ChangedClassesKey, absent), c.classesAfter);
        EXPECT_EQ(ReadSetting(SwapLogSection, ChangedTeachersKey, absent), c.teachersAfter);
        EXPECT_EQ(ReadSetting(SwapLogSection, DocumentNameKey, absent), c.documentAfter);
    }

    // Loaded again, the pair is one member of the log and two of its teachers.
    AppState loaded;
    loaded.session.gStartupFinished = true;
    state.grid.gChangedTeacherList = QStringLiteral("甲、乙,李伟,");
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    LoadDocument(loaded, prompts, host);
    EXPECT_EQ(loaded.grid.gChangedTeacherList, QStringLiteral("甲、乙,李伟,"));
    EXPECT_EQ(SwapLogTeachers(loaded.grid.gChangedTeacherList),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("李伟")}));
}

// Document and swap log are separate writes, and the result of SaveTimetable stands for the
// document: it is true and the modified flag is cleared although the log is lost. SaveSwapLog
// called by itself returns false.
TEST_F(TimetableSaveTest, ASwapLogTheSettingsFileRefusesIsReported)
{
    // The file has to go first, since mkpath cannot make a folder where a file has the same name.
    ASSERT_TRUE(QFile::remove(settingsFilePath()));
    ASSERT_TRUE(QDir().mkpath(settingsFilePath())); // a folder where the file should be
    state.grid.gChangedClassList = QStringLiteral("一年级(1)班,");
    state.document.gDocumentModified = true;
    prompts.expectMessage(QStringLiteral("课表已经保存,但调课记录没有保存:配置文件不能写入,请检查配置.ini是否可写!\nIs a directory"), MessageIcon::Warning);
    EXPECT_TRUE(SaveTimetable(state, prompts, host)); // the document itself is saved
    EXPECT_TRUE(prompts.allShown());
    EXPECT_FALSE(state.document.gDocumentModified);
    EXPECT_FALSE(SaveSwapLog(state.document, state.grid));
}

// A queued rename has not reached the document until the write succeeds, so it must stay for the
// next save, as must the modified flag.
TEST_F(TimetableSaveTest, AFailedWriteSaysSoAndKeepsWhatIsPending)
{
    QFile::remove(school.path);
    state.document.gDocumentModified = true;
    state.document.gTeacherRenameQueue = {QStringLiteral("王伟@王炜")};
    prompts.expectMessage(QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\nNo such file or directory"), MessageIcon::Warning);
    EXPECT_FALSE(OnSaveTimetable(state, prompts, host)) << "no 已经保存! after a failed write";
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(state.document.gTeacherRenameQueue.size(), 1);
}

// A document file emptied or rewritten outside the program is not ours any more: 保存 writes
// nothing into it (a save would leave only the timetable sections, which loading refuses).
TEST_F(TimetableSaveTest, AFileEmptiedOrChangedOutsideIsNotSavedOnto)
{
    // This text is properly enciphered with the program's own password and still has to be
    // refused, because it holds nothing but a timetable section. Being readable is not enough.
    const QByteArray foreignText = *toGbk(QStringLiteral("[课程表]\r\n已排节数=0\r\n"));
    const QByteArray contents[] = {QByteArray(), encipher(foreignText, ProgramDocumentPassword())};
    for (const QByteArray &bytes : contents) {
        writeBytes(school.path, bytes);
        state.document.gDocumentModified = true;
        state.document.gTeacherRenameQueue = {QStringLiteral("王伟@王炜")};
        prompts.expectMessage(QStringLiteral("课表没有保存:课表文件已在本程序之外被修改或清空,不再是本程序的课表文件。\r\n"
                                             "请用 文件－另存为 把课表保存到另一个文件。"), MessageIcon::Warning);
        EXPECT_FALSE(OnSaveTimetable(state, prompts, host)) << "no 已经保存!";
        EXPECT_EQ(readBytes(school.path), bytes);
        EXPECT_TRUE(state.document.gDocumentModified);
        EXPECT_EQ(state.document.gTeacherRenameQueue.size(), 1);
    }
}

// A settings file that cannot be written (here a folder stands in its place) loses the swap
// record and the last-document record: the user hears of both; the document itself is saved.
TEST_F(TimetableSaveTest, SettingsThatCannotBeWrittenAreReported)
{
    QFile::remove(settingsFilePath());
    ASSERT_TRUE(QDir().mkpath(settingsFilePath()));
    state.grid.gChangedClassList = QStringLiteral("一年级(1)班,");
    state.document.gDocumentModified = true;
    prompts.expectMessage(QStringLiteral("课表已经保存,但调课记录没有保存:配置文件不能写入,请检查配置.ini是否可写!\nIs a directory"), MessageIcon::Warning);
    EXPECT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_FALSE(state.document.gDocumentModified);

    // The last document is recorded by a call of its own with its own wording, and here the
    // failure does come back as false.
    prompts.expectMessage(QStringLiteral("设置文件“配置.ini”不能写入,下次启动时不会自动打开这个课表!\nIs a directory"), MessageIcon::Warning);
    EXPECT_FALSE(RememberLastDocument(school.path, prompts));
}

// 保存 says why the document could not be written, in the system's words, and leaves it as it
// was: a document the user made read-only is not replaced either.
TEST_F(TimetableSaveTest, AFailedSaveGivesTheSystemsReason)
{
    struct Case {
        const char *what;
        std::function<void()> prepare;
        const char *reason;
        rlim_t sizeLimit = RLIM_INFINITY;
    };
    const QString path = school.path;
    // The order matters: the last case deletes the document and puts a folder in its place, after
    // which no case could start from a file.
    const Case cases[] = {
        {.what = "a read-only document",
         .prepare = [path] { QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); },
         .reason = "Permission denied"},
        {.what = "a full disk", .prepare = [] {}, .reason = "File too large", .sizeLimit = 1024},
        {.what = "a folder in the document's place",
         .prepare = [path] { QFile::remove(path); QDir().mkpath(path); },
         .reason = "Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Read after prepare, so the preparation is not taken for damage done by the save. A
        // folder has no bytes to compare.
        const QByteArray before = QFileInfo(path).isFile() ? readBytes(path) : QByteArray();
        state.document.gDocumentModified = true;
        prompts.expectMessage(QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\n")
                                  + QString::fromUtf8(c.reason),
                              MessageIcon::Warning);
        {
            // The inner block lifts the limit before the checks and the next case. A write past
            // 1024 bytes fails with "File too large", which plays the part of the full disk.
            FileSizeLimit full(c.sizeLimit);
            EXPECT_FALSE(OnSaveTimetable(state, prompts, host)) << "no 已经保存!";
        }
        EXPECT_TRUE(prompts.allShown());
        EXPECT_TRUE(state.document.gDocumentModified);
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(readBytes(path), before);
        }
        // A failed save must not leave its temporary file behind; hidden entries are listed too,
        // or a hidden leftover would be missed.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral("~kelvor-")),
                  QStringList());
        // Makes the document writable again, otherwise the next case would meet the read-only
        // refusal instead of the size limit.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A document whose name takes nearly all the bytes a file name may have (241 to 255) is
// saved like any other: the save's temporary file fits the folder too.
TEST_F(TimetableSaveTest, ADocumentWithALongNameIsSaved)
{
    // The name nearly uses up the limit, so a temporary name made by lengthening it would be
    // refused by the file system.
    for (const int bytes : {241, 250, 255}) {
        SCOPED_TRACE(bytes);
        // "课" is three bytes, ".QKT" four; letters fill up the rest.
        const int characters = (bytes - 4) / 3;
        // For 255 bytes, 251 / 3 gives 83 characters and 251 % 3 leaves 2 letters: 83 * 3 + 2 + 4
        // = 255. For 241 and 250 no letter is needed.
        const QString name = QString(characters, QChar(u'课')) + QString((bytes - 4) % 3, QLatin1Char('k'))
                             + QStringLiteral(".QKT");
        ASSERT_EQ(QFile::encodeName(name).size(), bytes);
        const QString path = QFileInfo(school.path).absolutePath() + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(school.path, path));
        state.document.gDocumentPath = path;
        LoadDocument(state, prompts, host);
        ASSERT_EQ(state.document.gDocumentPath, path);
        // Row 2, column 1 comes first in the saved order, so the check below can look for it at
        // the start of the list.
        state.grid.gMasterGrid.setText(2, 1, QStringLiteral("数学\r\n\r\n李伟"));
        state.document.gDocumentModified = true;
        prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
        EXPECT_TRUE(OnSaveTimetable(state, prompts, host));
        EXPECT_FALSE(state.document.gDocumentModified);
        EXPECT_TRUE(ReadDocumentValue(path, ProgramDocumentPassword(), QStringLiteral("课程表"), QStringLiteral("已排课表"))
                        .startsWith(QStringLiteral("2,1,数学,李伟")));
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("~kelvor-")),
                  QStringList());
    }
}

// The counterpart of the failure tests: an undisturbed save shows the confirmation and returns
// true.
TEST_F(TimetableSaveTest, TheMenuSaveConfirms)
{
    prompts.expectMessage(QStringLiteral("已经保存!"), MessageIcon::Information);
    EXPECT_TRUE(OnSaveTimetable(state, prompts, host));
}

} // namespace
