/*
 * Runs the commands that create, open, copy, save, protect, lock and reveal a timetable document
 * against real files in a test home folder. A test queues the user's answers in the scripted
 * prompts, calls the command on the fixture's state, and then compares the program state, what the
 * recording host was told and what is on disk, the settings file included. The answers have to be
 * queued before the call, because a command asks while it runs. Refusals are tested as closely as
 * successes: the open document must stay open and its file must keep its content.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

using namespace documenttext;

const QString LockMessage = QStringLiteral("课表已经锁定,不能进行此操作!若要解锁,请点击“菜单|解锁课表”");

// GoogleTest builds a new fixture object for each test, so state, prompts and host start fresh and
// no document is open until openSmallSchool or a command opens one. Tests that need a second
// program run create their own AppState and host beside these.
class DocumentCommandsTest : public HomeTest {
protected:
    // Reads from disk through the path held in state, so after NewDocument or SaveDocumentAs it
    // follows the program to the new file. Changes that exist only in the grid are not visible
    // here, and a key that was not written compares equal to an empty string.
    QString read(const QString &section, const QString &key) const
    {
        return ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), section, key);
    }
    // doc.path keeps naming this first file even when state moves on to another one, which lets a
    // test compare the old file with the newly opened one.
    void openSmallSchool()
    {
        doc = LoadSchoolDocument(state, prompts, host);
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    SchoolDocument doc;
};

TEST_F(DocumentCommandsTest, NewDocumentCreatesLoadsAndOpensTheSchoolSettings)
{
    // Seeds a record of a failed document so that its removal can be seen. The later read passes
    // "gone" as the default, and getting that default back proves that the key no longer holds
    // "x".
    EXPECT_TRUE(WriteSetting(settings::FailedDocumentSection, settings::DocumentNameKey, QStringLiteral("x")));
    state.session.gStartupFinished = true;
    // A count left by an earlier document. The new one has no lessons, so 7 must become 0; without
    // this seed the later check would pass even if nothing were reset.
    state.scheduler.gPlacedLessonCount = 7;
    // The blanks around the name are deliberate: they must be cut off before the name becomes a
    // file name, giving 2025春季.QKT.
    prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QStringLiteral("  2025春季  "));
    ASSERT_TRUE(NewDocument(state, prompts, host));

    const QString path = joinPath(timetableFolder(), QStringLiteral("2025春季.QKT"));
    EXPECT_EQ(state.document.gDocumentPath, path);
    EXPECT_EQ(DocumentTextOf(path), QStringLiteral("[排课文件创建信息]\r\n软件名=Kelvor排课系统\r\n"
                                                   "软件作者=Kelvor排课系统开发组\r\n版本号=5.8\r\n"));
    EXPECT_EQ(ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey), path);
    EXPECT_EQ(ReadSetting(settings::FailedDocumentSection, settings::DocumentNameKey, QStringLiteral("gone")),
              QStringLiteral("gone"));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + path);
    EXPECT_EQ(host.schoolSettingsOpened, 1);
}

// 新建 while 配置.ini cannot take the new document: the new document is loaded all the same
// (not the one the file still names, and no second question for a name), and the user hears
// once why the next start will not open it.
TEST_F(DocumentCommandsTest, ANewDocumentWhoseSettingsCannotBeWrittenIsLoadedAndSaidOnce)
{
    // One way in which the settings file refuses to be written, with the system's reason as it
    // appears in the second line of the warning.
    struct Case {
        const char *what;
        std::function<void(const QString &older)> prepare;
        const char *reason;
        bool namesOlder; // 配置.ini still names the older document afterwards
    };
    const Case cases[] = {
        {"配置.ini a folder",
         [](const QString &) {
             QFile::remove(settingsFilePath());
             ASSERT_TRUE(QDir().mkpath(settingsFilePath()));
         },
         "Is a directory", false},
        {"配置.ini empty and read-only",
         [](const QString &) {
             QFile::remove(settingsFilePath());
             writeBytes(settingsFilePath(), QByteArray());
             ASSERT_TRUE(QFile::setPermissions(settingsFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         },
         "Permission denied", false},
        {"配置.ini read-only and naming an older document",
         [](const QString &older) {
             QFile::remove(settingsFilePath());
             ASSERT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, older));
             ASSERT_TRUE(QFile::setPermissions(settingsFilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         },
         "Permission denied", true},
    };
    // Written first so that the third case has a real document to name. It must hold lessons: if
    // the load went by the settings file instead of the new path, those lessons would turn up in
    // the grid and the zero checks in the loop would fail.
    const auto older = WriteSchoolDocument(QStringLiteral("上学期"), SmallSchoolSpec());
    ASSERT_GT(older.school.placedLessons, 0);
    state.session.gStartupFinished = true;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(older.path);
        // Taken after prepare, so it is the state that NewDocument meets. In the first case a
        // folder stands in the file's place and there are no bytes to compare, so the value stays
        // empty and the comparison below is skipped.
        const QByteArray settingsBefore = QFileInfo(settingsFilePath()).isFile() ? readBytes(settingsFilePath()) : QByteArray();
        // The counter gives each round its own name (新学期1, 新学期2, 新学期3). A repeated name would
        // bring up the question about replacing an existing file. It also equals the number of
        // times the school settings should have opened by then.
        const QString name = QStringLiteral("新学期%1").arg(++round);
        const QString path = joinPath(timetableFolder(), name + QStringLiteral(".QKT"));
        prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), name)
            .expectMessage(QStringLiteral("设置文件“配置.ini”不能写入,下次启动时不会自动打开这个课表!\n")
                               + QString::fromUtf8(c.reason),
                           MessageIcon::Warning);
        EXPECT_TRUE(NewDocument(state, prompts, host));
        EXPECT_TRUE(prompts.allShown());
        EXPECT_EQ(state.document.gDocumentPath, path);
        EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + path);
        EXPECT_EQ(PlacedLessonCount(state.grid.gMasterGrid), 0) << "nothing of the older school";
        EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
        EXPECT_EQ(host.schoolSettingsOpened, round);
        EXPECT_EQ(read(CreationInfoSection, VersionKey), QStringLiteral("5.8"));
        if (QFileInfo(settingsFilePath()).isFile()) {
            EXPECT_EQ(readBytes(settingsFilePath()), settingsBefore);
        }
        EXPECT_EQ(ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey),
                  c.namesOlder ? older.path : QString());
        // Makes room for the next round. The folder from the first case has to be removed here,
        // because QFile::remove in the next prepare cannot delete a folder. For a plain file
        // removeRecursively does nothing, and the next prepare deletes it.
        QFile::setPermissions(settingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(settingsFilePath()).removeRecursively();
    }
}

// Each name goes through the input box and must come back with one message and no file. Three
// blanks count as no name, since the name is trimmed before it is judged. Two dots are refused
// inside a name as well ("x..y"), not only when they are the whole name.
TEST_F(DocumentCommandsTest, NewDocumentRefusesUnusableNames)
{
    const QString bad = BadNameMessage;
    const QList<QPair<QString, QString>> cases = {
        {QString(), NoNameMessage},          {QStringLiteral("   "), NoNameMessage},
        {QStringLiteral("a/b"), bad},        {QStringLiteral("a\\b"), bad},
        {QStringLiteral(".."), bad},         {QStringLiteral("x..y"), bad},
        {QStringLiteral("课表:一"), bad},    {QStringLiteral("a*b?"), bad},
        {QStringLiteral("\"引号\""), bad},   {QStringLiteral("a<b>c|d"), bad},
    };
    for (const auto &[name, message] : cases) {
        prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), name).expectMessage(message);
        EXPECT_FALSE(NewDocument(state, prompts, host)) << name.toStdString();
    }
    EXPECT_TRUE(state.document.gDocumentPath.isEmpty());
    // Looks at the folder once after all rounds, so a file created for one of the refused names
    // would show up here whichever round made it.
    EXPECT_TRUE(QDir(timetableFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(host.schoolSettingsOpened, 0);
}

// Gives the same name twice, answering first no and then yes. The first answer must leave the file
// and the grid alone; the second must replace the file's content completely.
TEST_F(DocumentCommandsTest, NewDocumentAsksBeforeReplacingAnExistingOne)
{
    openSmallSchool();
    const QString before = DocumentTextOf(doc.path);
    const QString question =
        QStringLiteral("课表文件“学校.QKT”已经存在,新建的课表将替换它,原课表的内容不能恢复。确定要替换吗?");
    prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QStringLiteral("学校"))
        .expectQuestion(question, false, MessageIcon::Question);
    EXPECT_FALSE(NewDocument(state, prompts, host));
    EXPECT_EQ(DocumentTextOf(doc.path), before);
    // Five rows are two heading rows plus the three daily periods of the small school. A new empty
    // document loaded by mistake would not have this grid.
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 5) << "the open document stays as it was";

    prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QStringLiteral("学校"))
        .expectQuestion(question, true, MessageIcon::Question);
    EXPECT_TRUE(NewDocument(state, prompts, host));
    EXPECT_EQ(read(CreationInfoSection, VersionKey), QStringLiteral("5.8"));
    // The old school's year names must be gone. If the creation keys were merely written into the
    // existing file, this value would survive and the "new" document would carry old content.
    EXPECT_EQ(read(QStringLiteral("班级设置"), QStringLiteral("年级名称")), QString());
}

// Here the document file itself cannot be created, unlike the test with the unwritable settings
// file, where creation succeeds. The command must therefore fail as a whole: path, grid, settings
// and the old file stay as they were, and no school settings window opens.
TEST_F(DocumentCommandsTest, ANewDocumentTheFileSystemRefusesChangesNothing)
{
    struct Case {
        const char *what;
        QString name;
        std::function<void()> prepare; // makes the refusal
        std::function<void()> undo;
        int error;                     // the system's reason
        bool needsPermissions;         // root writes into read-only folders
    };
    const QString folder = timetableFolder();
    // The first name is 300 letters and becomes 304 bytes with the extension, over the 255 bytes
    // that common Linux file systems allow for one name. It needs no preparation. The second case
    // takes the write bit from the folder but leaves read and search, so existing files can still
    // be reached while new entries are refused.
    const Case cases[] = {
        {"a name over 255 bytes", QString(300, QLatin1Char('n')), [] {}, [] {}, ENAMETOOLONG, false},
        {"a read-only folder", QStringLiteral("新学期"),
         [folder] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); },
         [folder] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); },
         EACCES, true},
    };
    openSmallSchool();
    const QString before = DocumentTextOf(doc.path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The superuser is not held back by mode bits, so the refusal could not be produced. The
        // check stands before prepare, so a skipped case has nothing to undo.
        if (c.needsPermissions && ::geteuid() == 0)
            continue;
        c.prepare();
        const QString path = joinPath(folder, c.name + Extension);
        // Builds the reason from the error number rather than a fixed text, so it matches the
        // wording of the system the test runs on.
        const QString reason = QString::fromLocal8Bit(std::strerror(c.error));
        prompts.expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), c.name)
            .expectMessage(QStringLiteral("无法创建课表文件:\n%1\n原因:%2").arg(path, reason),
                           MessageIcon::Warning);
        EXPECT_FALSE(NewDocument(state, prompts, host));
        // Undone before the checks, since the save at the end of the round needs a writable
        // folder. The checks are EXPECTs, so a failing one does not cut the round short.
        c.undo();
        EXPECT_EQ(state.document.gDocumentPath, doc.path);
        EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 5);
        EXPECT_EQ(ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey), doc.path);
        EXPECT_EQ(host.schoolSettingsOpened, 0);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(DocumentTextOf(doc.path), before);
        EXPECT_TRUE(SaveTimetable(state, prompts, host)) << "the open document stays savable";
    }
}

// Opening and saving both clear away temporaries left by an interrupted save. The name alone
// decides: the document's full file name, then ".~kelvor-", then six letters or digits. The lists
// vary content and age separately to show that neither of them counts.
TEST_F(DocumentCommandsTest, OnlyTheProgramsOwnLeftoversGoAtTheNextOpenAndSave)
{
    openSmallSchool();
    const QString folder = QFileInfo(doc.path).absolutePath();
    const QByteArray document = test::readBytes(doc.path);
    // Sets the modification time after the content has been written, because writing would set it
    // back to now. With 3600 the file looks an hour old; with -3600 it lies an hour in the future.
    // The ASSERTs leave only this lambda, not the whole test.
    const auto age = [](const QString &path, qint64 secondsAgo) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                     QFileDevice::FileModificationTime));
    };
    struct Leftover {
        QString name;
        QByteArray content;
        qint64 secondsAgo; // the document itself was written just now; negative: newer
    };
    // Only the marked temporaries of an interrupted save go, whatever they hold.
    const QList<Leftover> stale = {{QStringLiteral("学校.QKT.~kelvor-a1B2c3"), "half a save", 0},
                                   {QStringLiteral("学校.QKT.~kelvor-Zq9ZZZ"), document, 3600}};
    // Every other name is the user's, whatever it holds: older and newer copies of the
    // document under six letters and digits of both cases too.
    const QList<Leftover> kept = {{QStringLiteral("学校.QKT.backup"), "the user's notes", 3600},
                                  {QStringLiteral("学校.QKT.2024v2"), "not ours", 3600},
                                  {QStringLiteral("学校.QKT.Backup"), document, 3600},
                                  {QStringLiteral("学校.QKT.copy01"), document, 3600},
                                  {QStringLiteral("学校.QKT.a1B2c3"), document, 3600},
                                  {QStringLiteral("学校.QKT.Zq9ZZZ"), document, 60},
                                  {QStringLiteral("学校.QKT.Week1A"), document, -3600},
                                  {QStringLiteral("学校.QKT.a9b8c7"), document, -3600},
                                  {QStringLiteral("学校.QKT.x1y2z3"), document.left(40), 3600},
                                  {QStringLiteral("学校.QKT.abc"), document, 3600},
                                  {QStringLiteral("学校.QKT.a1-2c3"), document, 3600},
                                  {QStringLiteral("学校.QKT.~kelvor-abc"), document, 3600},
                                  {QStringLiteral("别校.QKT.a1B2c3"), document, 3600}};
    // Links under both kinds of name: the links stay and their files are not touched.
    const QString outside = joinPath(home.path(), QStringLiteral("上学期.QKT"));
    test::writeBytes(outside, document);
    // The second link has a name that would qualify for removal if it were a plain file, so the
    // clean-up has to look at the kind of entry as well. The third points to the open document
    // itself, which the save rewrites.
    const QList<std::pair<QString, QString>> links = {{QStringLiteral("学校.QKT.Week2B"), outside},
                                                      {QStringLiteral("学校.QKT.~kelvor-LiNk00"), outside},
                                                      {QStringLiteral("学校.QKT.k3Yq7P"), doc.path}};
    for (const auto &[name, to] : links)
        ASSERT_TRUE(QFile::link(to, joinPath(folder, name)));
    const auto put = [&](const QList<Leftover> &files) {
        for (const Leftover &file : files) {
            test::writeBytes(joinPath(folder, file.name), file.content);
            age(joinPath(folder, file.name), file.secondsAgo);
        }
    };
    const auto present = [&] {
        // Qt lists a link whose target is missing only with the System flag. Without it, a link
        // broken by the clean-up would look the same as a removed one.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    };
    put(kept);
    // The stale names are left out on purpose. Since the whole listing is compared, this catches a
    // stale file that stayed, a kept file that went, and a new temporary left behind by the save.
    // Both lists are sorted with the same order so that only the names matter.
    QStringList expected{QStringLiteral("学校.QKT")};
    for (const Leftover &file : kept)
        expected << file.name;
    for (const auto &link : links)
        expected << link.first;
    expected.sort();
    const auto check = [&](const char *when) {
        EXPECT_EQ(present(), expected) << when;
        for (const Leftover &file : kept)
            EXPECT_EQ(test::readBytes(joinPath(folder, file.name)), file.content) << when << file.name.toStdString();
        for (const auto &[name, to] : links)
            EXPECT_EQ(QFileInfo(joinPath(folder, name)).symLinkTarget(), to) << when << name.toStdString();
        EXPECT_EQ(test::readBytes(outside), document) << when;
    };

    // The stale files are put back before the save because the open has just removed them;
    // otherwise the save would have nothing to clear. Repeating the pair shows that the kept files
    // also survive being passed over several times.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        put(stale);
        LoadDocument(state, prompts, host);
        check("open");
        put(stale);
        state.document.gDocumentModified = true;
        EXPECT_TRUE(SaveTimetable(state, prompts, host));
        check("save");
    }
}

// The command that needed a document does not go on by itself. Even when the offer leads to a new
// document the answer is false, and only a further call, which finds a path in the state, returns
// true without asking.
TEST_F(DocumentCommandsTest, RequireDocumentOffersANewDocumentAndStillRefuses)
{
    state.session.gStartupFinished = true;
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    EXPECT_FALSE(RequireDocument(state, prompts, host));

    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!")).expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QStringLiteral("新课表"));
    EXPECT_FALSE(RequireDocument(state, prompts, host)) << "the command is given again";
    EXPECT_FALSE(state.document.gDocumentPath.isEmpty());
    EXPECT_TRUE(RequireDocument(state, prompts, host));
}

// The copy is made from the file on disk, not from the grid. The unsaved change stays in memory
// with its modified flag raised, and the program goes on with the copy.
TEST_F(DocumentCommandsTest, SaveAsCopiesTheLastSavedStateAndContinuesThere)
{
    openSmallSchool();
    host.caption = QStringLiteral("Kelvor排课系统 - ") + doc.path;
    const QString saved = DocumentTextOf(doc.path);
    // Changes one lesson in memory only. The cell text has the layout subject, empty line,
    // teacher; the disk still holds the text kept in saved.
    state.grid.gMasterGrid.setText(2, 1, QStringLiteral("体育\r\n\r\n") + doc.school.teachers[0]);
    state.document.gDocumentModified = true;
    // Chosen without an extension: the command must add .QKT, and the caption, the path and the
    // last document setting must all carry the completed name.
    const QString chosen = joinPath(timetableFolder(), QStringLiteral("副本"));

    // An empty path stands for a cancelled dialog. Nothing is reported and the open document
    // stays.
    prompts.expectSaveFile(QString(), QStringLiteral("*.QKT|*.QKT"));
    SaveDocumentAs(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, doc.path) << "cancelled";

    prompts.expectSaveFile(chosen, QStringLiteral("*.QKT|*.QKT"));
    SaveDocumentAs(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, chosen + QStringLiteral(".QKT"));
    EXPECT_EQ(DocumentTextOf(state.document.gDocumentPath), saved);
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + chosen + QStringLiteral(".QKT"));
    EXPECT_EQ(ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey), state.document.gDocumentPath);

    // The next save writes the change into the copy, not into the old document.
    ASSERT_TRUE(SaveTimetable(state, prompts, host));
    EXPECT_EQ(DocumentTextOf(doc.path), saved);
    EXPECT_NE(DocumentTextOf(state.document.gDocumentPath), saved);
}

// 另存为 that cannot write the copy says where and why, and stays with the open document.
TEST_F(DocumentCommandsTest, ASaveAsThatCannotWriteSaysWhy)
{
    openSmallSchool();
    const QString protectedCopy = joinPath(timetableFolder(), QStringLiteral("存档.QKT"));
    writeBytes(protectedCopy, "the user's archive");
    ASSERT_TRUE(QFile::setPermissions(protectedCopy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The chosen names already end in .QKT, so the path in the message is exactly the chosen one.
    // The first target exists but is read-only, and its bytes must survive the attempt. The second
    // lies in a folder that does not exist, which the command must not create.
    const struct {
        QString chosen;
        const char *reason;
    } cases[] = {
        {protectedCopy, "Permission denied"},
        {joinPath(timetableFolder(), QStringLiteral("没有的文件夹/副本.QKT")), "No such file or directory"},
    };
    for (const auto &c : cases) {
        prompts.expectSaveFile(c.chosen, QStringLiteral("*.QKT|*.QKT"))
            .expectMessage(QStringLiteral("课表文件另存失败,未能写入:") + c.chosen + QLatin1Char('\n')
                               + QString::fromUtf8(c.reason),
                           MessageIcon::Information);
        SaveDocumentAs(state, prompts, host);
        EXPECT_TRUE(prompts.allShown());
        EXPECT_EQ(state.document.gDocumentPath, doc.path) << c.reason;
    }
    EXPECT_EQ(readBytes(protectedCopy), QByteArray("the user's archive"));
}

// Walks through setting, failing to clear and clearing the password. It is asked twice when set
// and once when cleared, and the stored value is read back from disk after each step.
TEST_F(DocumentCommandsTest, OperationPasswordIsStoredHashedAndChecked)
{
    openSmallSchool();
    // The two entries differ in the last letter. Nothing may be stored then, not even the first
    // entry.
    prompts.expectInput(QStringLiteral("课表密码"), QStringLiteral("请输入本课表的密码"), QStringLiteral("abc"), true)
        .expectInput(QStringLiteral("课表密码"), QStringLiteral("请再输一遍本课表的密码"), QStringLiteral("abd"), true)
        .expectMessage(QStringLiteral("前后两次输入的密码不一致"), MessageIcon::Information);
    SetOperationPassword(state, prompts, host);
    EXPECT_EQ(read(OperationPasswordSection, PasswordKey), QString());

    prompts.expectInput(QStringLiteral("课表密码"), QStringLiteral("请输入本课表的密码"), QStringLiteral("abc"), true)
        .expectInput(QStringLiteral("课表密码"), QStringLiteral("请再输一遍本课表的密码"), QStringLiteral("abc"), true);
    SetOperationPassword(state, prompts, host);
    const QString stored = read(OperationPasswordSection, PasswordKey);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // Searches for the password as a complete value, from the equals sign to the line end. The
    // letters abc alone could occur by chance in the encoded hash.
    EXPECT_FALSE(DocumentTextOf(doc.path).contains(QStringLiteral("=abc\r\n")));

    // An empty answer is as wrong as a different one when a password is set. The stored hash must
    // stay the same string, since hashing it again would give another text.
    for (const QString &wrong : {QString(), QStringLiteral("abd")}) {
        prompts.expectInput(QStringLiteral("填写密码"), QStringLiteral("请输入本课表的操作密码"), wrong, true)
            .expectMessage(QStringLiteral("密码错误,不能打开课表!"), MessageIcon::Information);
        ClearOperationPassword(state, prompts, host);
        EXPECT_EQ(read(OperationPasswordSection, PasswordKey), stored);
    }
    prompts.expectInput(QStringLiteral("填写密码"), QStringLiteral("请输入本课表的操作密码"), QStringLiteral("abc"), true);
    ClearOperationPassword(state, prompts, host);
    EXPECT_EQ(read(OperationPasswordSection, PasswordKey), QString());
    ClearOperationPassword(state, prompts, host); // nothing set: nothing asked

    prompts.expectInput(QStringLiteral("课表密码"), QStringLiteral("请输入本课表的密码"), QString(), true)
        .expectInput(QStringLiteral("课表密码"), QStringLiteral("请再输一遍本课表的密码"), QString(), true);
    SetOperationPassword(state, prompts, host);
    EXPECT_EQ(read(OperationPasswordSection, PasswordKey), QString()) << "two empty answers: no password";
}

// Follows one lock through the state, the file and a second program run. The lock's caption names
// the next action: 解锁课表 (unlock) while locked, 锁定课表 (lock) while not.
TEST_F(DocumentCommandsTest, LockSurvivesReopeningAndRefusesTheSave)
{
    openSmallSchool();
    // Having said yes to a password, the user must give one. An empty entry gives up the locking
    // altogether instead of locking without a password.
    prompts.expectQuestion(QStringLiteral("是否设置密码?"), true).expectInput(QStringLiteral("表锁定密码"), QStringLiteral("请输入本课表的锁定密码:"), QString(), true)
        .expectMessage(QStringLiteral("请填入密码!"), MessageIcon::Information);
    ToggleTimetableLock(state, prompts, host);
    EXPECT_FALSE(IsTimetableLocked(state.document));

    prompts.expectQuestion(QStringLiteral("是否设置密码?"), true).expectInput(QStringLiteral("表锁定密码"), QStringLiteral("请输入本课表的锁定密码:"), QStringLiteral("锁"), true);
    ToggleTimetableLock(state, prompts, host);
    EXPECT_TRUE(state.document.gTimetableLocked);
    EXPECT_EQ(host.lockCaption, QStringLiteral("解锁课表"));
    EXPECT_EQ(read(QStringLiteral("锁定课表"), QStringLiteral("是否锁定")), QStringLiteral("真"));
    EXPECT_TRUE(read(QStringLiteral("锁定课表"), QStringLiteral("密码")).startsWith(QStringLiteral("$argon2id$")));

    // Reopened, the document is still locked, and the menu save refuses.
    AppState reopened;
    reopened.session.gStartupFinished = true;
    RecordingHost otherHost;
    LoadDocument(reopened, prompts, otherHost);
    EXPECT_EQ(otherHost.lockCaption, QStringLiteral("解锁课表"));
    const QString before = DocumentTextOf(doc.path);
    prompts.expectMessage(LockMessage, MessageIcon::Information);
    EXPECT_FALSE(OnSaveTimetable(reopened, prompts, otherHost));
    EXPECT_EQ(DocumentTextOf(doc.path), before);

    for (const QString &wrong : {QString(), QStringLiteral("开")}) {
        prompts.expectInput(QStringLiteral("表锁定密码"), QStringLiteral("请填入本课表的锁定密码:"), wrong, true).expectMessage(QStringLiteral("密码错误!"), MessageIcon::Information);
        ToggleTimetableLock(reopened, prompts, otherHost);
        EXPECT_TRUE(IsTimetableLocked(reopened.document));
    }
    prompts.expectInput(QStringLiteral("表锁定密码"), QStringLiteral("请填入本课表的锁定密码:"), QStringLiteral("锁"), true);
    ToggleTimetableLock(reopened, prompts, otherHost);
    EXPECT_EQ(otherHost.lockCaption, QStringLiteral("锁定课表"));
    // Unlocking also empties the stored password, so an old one cannot be asked for at the next
    // lock. The value is read from the file through state, whose path is still the same.
    EXPECT_EQ(read(QStringLiteral("锁定课表"), QStringLiteral("是否锁定")), QStringLiteral("假"));
    EXPECT_EQ(read(QStringLiteral("锁定课表"), QStringLiteral("密码")), QString());

    // Locked without a password, unlocking asks nothing.
    prompts.expectQuestion(QStringLiteral("是否设置密码?"), false);
    ToggleTimetableLock(reopened, prompts, otherHost);
    EXPECT_TRUE(IsTimetableLocked(reopened.document));
    ToggleTimetableLock(reopened, prompts, otherHost);
    EXPECT_FALSE(IsTimetableLocked(reopened.document));
}

// Lock and unlock must not show a result that the file does not have. If the write fails, the lock
// flag, the caption and the file's last state stay together and only the message appears.
TEST_F(DocumentCommandsTest, ALockOrUnlockThatCannotBeWrittenSaysSoAndKeepsTheCaption)
{
    openSmallSchool();
    // locked is the state before the call that fails, and caption is the one that must still be
    // there after it.
    struct Case {
        bool locked;
        QString caption;
        QString message;
    };
    const QList<Case> cases = {{false, QStringLiteral("锁定课表"), LockNotSavedMessage},
                               {true, QStringLiteral("解锁课表"), UnlockNotSavedMessage}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const QString kept = doc.path + QStringLiteral(".kept");
        // The previous round left the document under its .kept name, so it is moved back first. In
        // the first round the file is in place and the rename is not tried.
        ASSERT_TRUE(QFile::exists(doc.path) || QFile::rename(kept, doc.path));
        // The lock must be made while the file can still be written; only the unlocking that
        // follows is meant to fail.
        if (c.locked) {
            prompts.expectQuestion(QStringLiteral("是否设置密码?"), false);
            ToggleTimetableLock(state, prompts, host);
            ASSERT_TRUE(IsTimetableLocked(state.document));
        }
        // The document is gone from under the program: nothing can be written.
        ASSERT_TRUE(QFile::rename(doc.path, kept));
        host.lockCaption = c.caption;
        // Locking asks whether to set a password before it writes. Unlocking a lock without a
        // password asks nothing, so queuing the question there would leave it unshown and fail
        // allShown.
        if (!c.locked)
            prompts.expectQuestion(QStringLiteral("是否设置密码?"), false);
        prompts.expectMessage(c.message, MessageIcon::Information);
        ToggleTimetableLock(state, prompts, host);
        EXPECT_TRUE(prompts.allShown());
        EXPECT_EQ(host.lockCaption, c.caption);
        EXPECT_EQ(IsTimetableLocked(state.document), c.locked);
    }
}

// Stands in for the desktop and notes only the revealed paths; openFile succeeds without leaving a
// trace.
class RecordingDesktop final : public DesktopShell {
public:
    bool openFile(const QString &) override { return true; }
    bool revealFile(const QString &path) override
    {
        revealed << path;
        return true;
    }
    QStringList revealed;
};

TEST_F(DocumentCommandsTest, RevealShowsTheDocumentFileThroughTheDesktop)
{
    RecordingDesktop desktop;
    EXPECT_FALSE(RevealDocumentFile(state.document, desktop));
    // Blanks, a quotation mark and a semicolon must reach the desktop unchanged, as one path. The
    // list holding exactly one entry also shows that the earlier call without a document did not
    // get as far as the desktop.
    state.document.gDocumentPath = QStringLiteral("/课表 文件/a b\"; rm -rf x.QKT");
    EXPECT_TRUE(RevealDocumentFile(state.document, desktop));
    EXPECT_EQ(desktop.revealed, QStringList{state.document.gDocumentPath});
}

TEST_F(DocumentCommandsTest, OpenDocumentLoadsTheChosenFileAndMakesOneBackupPerOpen)
{
    openSmallSchool();
    const SchoolDocument other = WriteSchoolDocument(QStringLiteral("另一个"), LargeSchoolSpec());
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, doc.path));
    EXPECT_TRUE(WriteSetting(settings::AutoBackupSection, settings::AutoBackupKey, settings::Yes));
    // A page other than 1, so that the cancelled dialog (stays 3) and the successful open (goes to
    // 1) can be told apart.
    host.page = 3;

    prompts.expectOpenFile(QString(), QStringLiteral("*.QKT|*.QKT"));
    OpenDocument(state, prompts, host);
    EXPECT_EQ(host.page, 3) << "cancelled: the page shown before";
    EXPECT_EQ(state.document.gDocumentPath, doc.path);
    EXPECT_EQ(prompts.lastStartFolder(), timetableFolder());

    prompts.expectOpenFile(other.path, QStringLiteral("*.QKT|*.QKT"));
    OpenDocument(state, prompts, host);
    EXPECT_EQ(state.document.gDocumentPath, other.path);
    EXPECT_EQ(state.document.gPreviousDocumentPath, doc.path);
    EXPECT_EQ(host.page, 1);
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 361);
    // 600 / 9 is 66.67, so rounding to the nearest gives 67 where cutting off would give 66.
    EXPECT_EQ(state.grid.gMasterGrid.defaultRowHeight(), 67) << "the grid's height 600 over 9 rows, rounded";
    const QString backup = joinPath(timetableFolder(), QStringLiteral("另一个(备份).QKT"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(readBytes(backup), readBytes(other.path));

    // A reload of the same open (the school settings save) makes no second copy.
    writeBytes(backup, "old");
    LoadDocument(state, prompts, host);
    EXPECT_EQ(readBytes(backup), QByteArray("old"));
}

// Works on strings alone and needs no files. X.QKT gets the mark before its extension, a name that
// already has it is returned unchanged, and a mark in a folder's name does not count as one for
// the file.
TEST(BackupPathTest, MarksTheFileNameOnly)
{
    EXPECT_EQ(BackupPath(QStringLiteral("/a/课表/X.QKT")), QStringLiteral("/a/课表/X(备份).QKT"));
    EXPECT_EQ(BackupPath(QStringLiteral("/a/课表/X(备份).QKT")), QStringLiteral("/a/课表/X(备份).QKT"));
    EXPECT_EQ(BackupPath(QStringLiteral("/a/旧(备份)/X.QKT")), QStringLiteral("/a/旧(备份)/X(备份).QKT"));
}

} // namespace
