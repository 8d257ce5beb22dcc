/*
 * Drives the web export on a loaded school document and checks what reaches the disk: four GBK
 * pages and one SQLite database in a folder named after the term. A test queues the prompts it
 * expects, runs the export, then reads the files back and looks at the folders the desktop was
 * asked to open. Expected pages are built anew from the same grid and document file, so a change
 * to either must be made before both the export and the comparison. Later tests cover refused
 * terms, failed writes, leftovers of interrupted runs, links and killed processes.
 */
#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"
#include "output/WebExport.h"
#include "output/WebPages.h"
#include "platform/Database.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "support/PythonScript.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingHost.h"
#include "support/FileSizeLimit.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The five tables of kebiao.db as Python's sqlite3 reads them without a key: per table its
// columns, then per row 序号, the name or term column and the page.
const char *DatabaseScript = R"(
import sys, sqlite3, json
db = sqlite3.connect(sys.argv[1])
out = {}
for table in ['总课表', '班级课表', '老师课表', '班级课表首页', '老师课表首页']:
    columns = [(c[1], c[2]) for c in db.execute('PRAGMA table_info(%s)' % table)]
    rows = db.execute('SELECT * FROM %s ORDER BY rowid' % table).fetchall()
    out[table] = {'columns': columns, 'rows': rows}
print(json.dumps(out, ensure_ascii=False))
)";

// GoogleTest makes a new fixture object for each test, so counters, queued prompts and recorded
// folders do not carry over from one test to the next.
class WebExportTest : public HomeTest {
protected:
    void SetUp() override
    {
        doc = LoadSchoolDocument(state, prompts, host, s("小学校"));
        // The export refuses a plan with nothing placed, so a fixture without placed lessons would
        // make the tests fail at the wrong message.
        ASSERT_GT(state.scheduler.gPlacedLessonCount, 0);
        // Unplaced lessons would bring up the question whether to export anyway. Tests that want
        // it set the count themselves.
        state.scheduler.gUnplacedLessonCount = 0;
    }

    // Changes the document file, not the loaded state. The new term takes effect at the next
    // export because the term is read from the file.
    void setTerm(const QString &term)
    {
        ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::TermSection,
                                     school::TermKey, term),
                  1);
    }

    // Runs the whole command as the user would start it. Messages and questions have to be queued
    // in prompts beforehand, in the order in which they appear.
    void exportPages()
    {
        OnExportWebPages(state.document, state.structure, state.grid, state.scheduler, prompts, host, desktop,
                         gates);
    }

    // The site as the pages module builds it from the grid in DayColumnsLayout.
    WebSite expectedSite() const
    {
        // Reads the grid as it stands now and the document from disk at the moment of the call.
        // Called before and after a WriteDocumentValue it gives two different sites, which the
        // kill test relies on.
        return BuildWebSite(ReadWebPageInputs(state.grid, state.structure,
                                              DocumentSnapshot(doc.path, ProgramDocumentPassword())));
    }

    // An empty term gives the export folder itself rather than a folder inside it.
    QString folder(const QString &term) const { return WebExportFolder(term); }

    // Sorted by name, so lists from two exports line up entry by entry. Hidden files and
    // subfolders are not listed; checks for leftovers use their own entryList with QDir::Hidden.
    QStringList files(const QString &term) const
    {
        return QDir(folder(term)).entryList(QDir::Files, QDir::Name);
    }

    // The script visits the tables in a fixed order and the rows by rowid, so equal contents print
    // equal bytes and two dumps can be compared without parsing. A failed script is reported here
    // with its own description.
    QByteArray databaseDump(const QString &term) const
    {
        const QString python = pythonWithOpenpyxl();
        const ScriptRun run = runPythonScript(python, s(DatabaseScript),
                                              {QDir(folder(term)).filePath(s("kebiao.db"))});
        EXPECT_TRUE(run.ok()) << run.describe().toStdString();
        return run.output;
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    // Built from state, prompts and host. Members are initialized in the order of their
    // declaration, so this one has to stay below those three.
    StateGates gates{state, prompts, host};
    // Keeps the opened folders in order over the whole test, so a test with several exports looks
    // at the last entry or at the count.
    RecordingDesktop desktop;
    SchoolDocument doc;
};

TEST_F(WebExportTest, WritesTheFourPagesAndTheDatabase)
{
    // The tables are read by Python rather than by the program's own Database class, so the check
    // does not depend on the code that wrote them.
    if (pythonWithOpenpyxl().isEmpty())
        GTEST_SKIP() << "no python3";
    const QString term = SchoolSpec().term;
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    EXPECT_EQ(desktop.opened, QStringList{folder(term)});
    EXPECT_EQ(files(term), (QStringList{s("banjiindex.html"), s("index.html"), s("jiaoshiindex.html"),
                                        s("kebiao.db"), s("zongbiaoindex.html")}));

    const WebSite site = expectedSite();
    const QList<QPair<QString, QString>> pages = {{s("index.html"), site.navigation},
                                                  {s("zongbiaoindex.html"), site.master},
                                                  {s("banjiindex.html"), site.classIndex},
                                                  {s("jiaoshiindex.html"), site.teacherIndex}};
    for (const auto &[file, page] : pages) {
        const QByteArray bytes = readBytes(QDir(folder(term)).filePath(file));
        // The pages are GBK, so a UTF-8 byte order mark at the start would be wrong.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
        EXPECT_EQ(bytes, toGbk(page).value()) << file.toStdString();
    }

    const QByteArray dump = databaseDump(term);
    const QJsonObject tables = QJsonDocument::fromJson(dump).object();
    // Each column arrives as a pair of name and declared type: ["序号", "INT"] becomes "序号 INT", and
    // the pairs are joined by commas.
    const auto columns = [&](const char *table) {
        QStringList out;
        for (const QJsonValue &column : tables[s(table)].toObject()[s("columns")].toArray())
            out << column[0].toString() + s(" ") + column[1].toString();
        return out.join(u',');
    };
    EXPECT_EQ(columns("总课表"), s("序号 INT,课表HTML代码 TEXT"));
    EXPECT_EQ(columns("班级课表"), s("序号 INT,班级 TEXT(20),课表HTML代码 TEXT"));
    EXPECT_EQ(columns("老师课表"), s("序号 INT,教师 TEXT(20),课表HTML代码 TEXT"));
    EXPECT_EQ(columns("班级课表首页"), s("序号 INT,学期 TEXT(20),课表HTML代码 TEXT"));
    // The declared lengths are part of the check: the term column is TEXT(100) here but TEXT(20)
    // in 班级课表首页.
    EXPECT_EQ(columns("老师课表首页"), s("序号 INT,学期 TEXT(100),课表HTML代码 TEXT"));

    const auto rows = [&](const char *table) { return tables[s(table)].toObject()[s("rows")].toArray(); };
    // A null name leaves the middle column out, as 总课表 has two columns and the other tables three.
    const auto row = [](const QJsonValue &number, const QString &name, const QString &page) {
        return name.isNull() ? QJsonArray{number, page} : QJsonArray{number, name, page};
    };
    // 序号 is expected to stay empty: SQL NULL becomes None in Python, null in JSON and
    // QJsonValue::Null here.
    EXPECT_EQ(rows("总课表"), (QJsonArray{row(QJsonValue::Null, QString(), site.master)}));
    EXPECT_EQ(rows("班级课表首页"), (QJsonArray{row(QJsonValue::Null, term, site.classIndex)}));
    EXPECT_EQ(rows("老师课表首页"), (QJsonArray{row(QJsonValue::Null, term, site.teacherIndex)}));
    // The rows come back by rowid, so this also checks that classes and teachers are inserted in
    // the order in which the site lists them.
    QJsonArray classRows, teacherRows;
    for (const auto &[name, page] : site.classPages)
        classRows.append(row(QJsonValue::Null, name, page));
    for (const auto &[name, page] : site.teacherPages)
        teacherRows.append(row(QJsonValue::Null, name, page));
    EXPECT_EQ(rows("班级课表"), classRows);
    EXPECT_EQ(rows("老师课表"), teacherRows);
    // Fixed counts keep the two comparisons above from passing on empty lists.
    EXPECT_EQ(classRows.size(), 4);
    EXPECT_EQ(teacherRows.size(), doc.school.teachers.size());

    // A second export replaces the rows instead of adding to them.
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    EXPECT_EQ(databaseDump(term), dump);
    EXPECT_EQ(files(term).size(), 5);
}

// A flipped grid has its header the other way round. The export has to bring it back to the normal
// layout before reading it, or days, classes and periods would be taken from the wrong cells.
TEST_F(WebExportTest, AFlippedGridGivesTheSameFiles)
{
    const QString term = SchoolSpec().term;
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    QList<QByteArray> before;
    for (const QString &file : files(term))
        if (file.endsWith(s(".html")))
            before << readBytes(QDir(folder(term)).filePath(file));

    ToggleHeaderOrientation(state, prompts, host);
    // Without this the second export would run on the same layout as the first and prove nothing.
    ASSERT_TRUE(state.grid.gHeaderFlipped);
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    // The layout is not restored afterwards: the grid stays in the normal orientation once the
    // export has run.
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    QList<QByteArray> after;
    for (const QString &file : files(term))
        if (file.endsWith(s(".html")))
            after << readBytes(QDir(folder(term)).filePath(file));
    EXPECT_EQ(after, before);
    // Equal lists could also be two empty ones, so the number of pages is checked as well.
    EXPECT_EQ(after.size(), 4);
}

TEST_F(WebExportTest, NothingPlacedOrUnplacedAndNoWriteNothing)
{
    state.scheduler.gPlacedLessonCount = 0;
    // Both conditions hold at once here, no placed lesson and three unplaced ones. Only the
    // refusal is queued, so it has to come before the question.
    state.scheduler.gUnplacedLessonCount = 3;
    prompts.expectMessage(s("没有排课不能导出!"));
    exportPages();

    state.scheduler.gPlacedLessonCount = 10;
    // Flipped on purpose: if the grid is still flipped after the answer No, the export asked
    // before it touched the layout.
    ToggleHeaderOrientation(state, prompts, host);
    prompts.expectQuestion(s("课程没有排完,仍然要导出吗?"), false);
    exportPages();
    EXPECT_TRUE(state.grid.gHeaderFlipped);
    // Covers both runs above. Neither may create even the empty export folder.
    EXPECT_FALSE(QFileInfo::exists(besideProgram(webexport::ExportFolder)));
    EXPECT_TRUE(desktop.opened.isEmpty());

    // The same state with the answer Yes goes through: question first, then the closing message.
    prompts.expectQuestion(s("课程没有排完,仍然要导出吗?"), true).expectMessage(s("导出网页完毕!"));
    exportPages();
    EXPECT_EQ(files(SchoolSpec().term).size(), 5);
}

TEST_F(WebExportTest, TheTermMustBeUsableAsAFolderName)
{
    struct Case {
        QString term;
        bool usable;
        QString folder; // where the files go
    };
    // Separators, a parent folder and a colon are refused, while blanks, & and % are accepted. An
    // empty term is accepted too and puts the files straight into 导出网页.
    const QList<Case> cases = {
        {QString(), true, s("导出网页")},
        {s("a/b"), false, {}},
        {s(".."), false, {}},
        {s("..\\x"), false, {}},
        {s("a:b"), false, {}},
        {s("2025&%学期 一"), true, s("导出网页/2025&%学期 一")},
    };
    for (const Case &c : cases) {
        setTerm(c.term);
        // Clears what the previous case wrote. Otherwise its files could satisfy the count, and
        // the check that a refused term creates nothing would fail.
        QDir(besideProgram(webexport::ExportFolder)).removeRecursively();
        if (c.usable) {
            prompts.expectMessage(s("导出网页完毕!"));
        } else {
            prompts.expectMessage(s("学期名称不能用作文件夹名称,请在学校设置中修改学期。"), MessageIcon::Warning);
        }
        exportPages();
        if (c.usable) {
            EXPECT_EQ(QDir(besideProgram(c.folder)).entryList(QDir::Files).size(), 5) << c.term.toStdString();
            // The list grows with each accepted case, so only its last entry belongs to this one.
            EXPECT_EQ(desktop.opened.last(), besideProgram(c.folder));
        } else {
            EXPECT_FALSE(QFileInfo::exists(besideProgram(webexport::ExportFolder))) << c.term.toStdString();
        }
        // A message that was not shown would stay queued and be taken for the one of the next
        // case.
        EXPECT_TRUE(prompts.allShown());
    }
}

TEST_F(WebExportTest, AFailureStopsTheRunAndKeepsTheEarlierExport)
{
    const QString term = SchoolSpec().term;
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    const QDir dir(folder(term));
    // The officer's file of a name like the database's stays, as everything else in the folder.
    writeBytes(dir.filePath(s("kebiao.db.new")), QByteArray("SQLite format 3\0", 16) + "rows");
    // Includes the officer's kebiao.db.new, which counts as one of the files to be left unchanged.
    QList<QByteArray> before;
    for (const QString &file : files(term))
        before << readBytes(dir.filePath(file));
    ASSERT_TRUE(files(term).contains(s("kebiao.db.new")));

    // A full disk: the first page cannot be written.
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::SchoolNameSection,
                                 school::SchoolNameKey, s("另一所学校")),
              1);
    // The message names the page at its final place in the term folder, with native separators,
    // and not a temporary file.
    const QString page = QDir::toNativeSeparators(dir.filePath(s("index.html")));
    prompts.expectMessage(s("导出网页失败:") + page + s("\nFile too large"), MessageIcon::Warning);
    {
        // The block bounds the limit to this one export, so that the checks after it run without
        // it. With 512 bytes per file the first page already fails, and the system's text for that
        // error is "File too large".
        const FileSizeLimit full(512);
        exportPages();
    }
    QList<QByteArray> after;
    for (const QString &file : files(term))
        after << readBytes(dir.filePath(file));
    // The school name was changed before the failed run, so a page that had been overwritten would
    // differ here.
    EXPECT_EQ(after, before);
    // Nothing of the failed run may remain beside the term folder either.
    EXPECT_EQ(QDir(besideProgram(webexport::ExportFolder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{term});
    // One entry from the first export: a failed run does not open the folder.
    EXPECT_EQ(desktop.opened.size(), 1);
}

// An export replaces the folder whole: what an interrupted export left (its marked
// temporaries, with the journal SQLite kept beside one) goes, what the officer put into the
// folder stays, also under names like the database's, and the database is readable like the
// pages.
TEST_F(WebExportTest, TheFolderIsReplacedWholeAndKeepsTheOfficersFiles)
{
    const QString term = SchoolSpec().term;
    const QDir exports(besideProgram(webexport::ExportFolder));
    const QDir dir(folder(term));
    ASSERT_TRUE(dir.mkpath(s("back")));
    // Leftovers are told by the marker .~kelvor- in the name. This one is a half-built folder
    // beside the term folder; marked files inside the term folder follow below.
    ASSERT_TRUE(exports.mkpath(term + s(".~kelvor-a1B2c3")));
    writeBytes(exports.filePath(term + s(".~kelvor-a1B2c3/index.html")), "<html>half");
    writeBytes(dir.filePath(s("index.html.~kelvor-Q1w2E3")), "<html>half");
    // The length 16 is given because the header of an SQLite file ends in a zero byte, at which a
    // plain C string conversion would stop.
    writeBytes(dir.filePath(s("kebiao.db.~kelvor-Db12Ab")), QByteArray("SQLite format 3\0", 16) + "half");
    writeBytes(dir.filePath(s("kebiao.db.~kelvor-Db12Ab-journal")), QByteArray());
    // A genuine SQLite header under a name close to the database's, but without the marker.
    // Neither the header nor the start of the name may be a reason to delete it.
    writeBytes(dir.filePath(s("kebiao.db.new")), QByteArray("SQLite format 3\0", 16) + "rows");
    writeBytes(dir.filePath(s("kebiao.db.new.Xy12Ab")), QByteArray());
    writeBytes(dir.filePath(s("kebiao.db.new.bak")), "mine");
    writeBytes(dir.filePath(s("说明.txt")), "网站说明");
    writeBytes(dir.filePath(s("back/0.jpg")), "picture");

    // The expected file mode is 0666 without the bits of the umask: 0666 & ~027 gives 0640. The
    // folder mode is set by hand in the loop.
    const struct {
        mode_t umask, file, folder;
    } masks[] = {{022, 0644, 0755}, {027, 0640, 0750}};
    // The first pass meets the leftovers, the second a folder that an export has already replaced.
    // Both must end with the same content.
    for (const auto &mask : masks) {
        // The umask belongs to the whole process, so the old value is kept and put back right
        // after the export.
        const mode_t saved = ::umask(mask.umask);
        // The folder keeps its own permissions, the files get the usual ones.
        ::chmod(QFile::encodeName(dir.path()).constData(), mask.folder);
        prompts.expectMessage(s("导出网页完毕!"));
        exportPages();
        ::umask(saved);

        EXPECT_EQ(exports.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{term});
        // QDir::Name sorts by character code: the X of kebiao.db.new.Xy12Ab comes before the b of
        // kebiao.db.new.bak, and the Chinese name comes last.
        EXPECT_EQ(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name),
                  (QStringList{s("back"), s("banjiindex.html"), s("index.html"), s("jiaoshiindex.html"),
                               s("kebiao.db"), s("kebiao.db.new"), s("kebiao.db.new.Xy12Ab"), s("kebiao.db.new.bak"),
                               s("zongbiaoindex.html"), s("说明.txt")}));
        EXPECT_EQ(readBytes(dir.filePath(s("kebiao.db.new"))), QByteArray("SQLite format 3\0", 16) + "rows");
        EXPECT_EQ(readBytes(dir.filePath(s("说明.txt"))), QByteArray("网站说明"));
        EXPECT_EQ(readBytes(dir.filePath(s("back/0.jpg"))), QByteArray("picture"));
        EXPECT_EQ(readBytes(dir.filePath(s("kebiao.db.new.bak"))), QByteArray("mine"));
        EXPECT_EQ(readBytes(dir.filePath(s("index.html"))), toGbk(expectedSite().navigation).value());
        const auto modeOf = [&](const QString &name) {
            struct stat info {};
            ::stat(QFile::encodeName(dir.filePath(name)).constData(), &info);
            // The mask drops the file type and keeps the permission bits.
            return info.st_mode & 07777;
        };
        // A failure prints the umask in decimal, so 022 shows as 18 and 027 as 23.
        EXPECT_EQ(modeOf(s("kebiao.db")), mask.file) << mask.umask;
        EXPECT_EQ(modeOf(s("index.html")), mask.file) << mask.umask;
        // The name "." leads to the term folder itself, which must keep the mode set before the
        // export although its content was replaced.
        EXPECT_EQ(modeOf(s(".")), mask.folder) << mask.umask;
    }
}

// Without a term the site is 导出网页 itself: its export keeps the folders of the terms in it.
TEST_F(WebExportTest, AnExportWithoutTermKeepsTheOtherTermsFolders)
{
    const QString term = SchoolSpec().term;
    prompts.expectMessage(webexport::DoneMessage);
    exportPages();
    QList<QByteArray> termFiles;
    for (const QString &file : files(term))
        termFiles << readBytes(QDir(folder(term)).filePath(file));

    // From here on the export folder is itself the site, and the term folder written above lies
    // inside it like one of the officer's folders.
    setTerm(QString());
    prompts.expectMessage(webexport::DoneMessage);
    exportPages();
    // Counts the files directly in the export folder; those of the term folder are not among them.
    EXPECT_EQ(files(QString()).size(), 5);
    EXPECT_EQ(QDir(folder(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{term});
    QList<QByteArray> after;
    for (const QString &file : files(term))
        after << readBytes(QDir(folder(term)).filePath(file));
    EXPECT_EQ(after, termFiles);
    EXPECT_EQ(after.size(), 5);
}

// A term folder that is a link to the web server's folder stays a link; the export lands in
// the folder it points to.
TEST_F(WebExportTest, ATermFolderThatIsALinkStaysALink)
{
    const QString term = SchoolSpec().term;
    const QString site = home.file(s("网站"));
    ASSERT_TRUE(QDir().mkpath(site));
    ASSERT_TRUE(QDir().mkpath(besideProgram(webexport::ExportFolder)));
    // The link is made at the term folder's place and points to the site folder. Its parent has to
    // exist, hence the mkpath before it.
    ASSERT_TRUE(QFile::link(site, folder(term)));
    prompts.expectMessage(s("导出网页完毕!"));
    exportPages();
    // Putting a new folder in the link's place would replace the link and leave the web server
    // with the old pages.
    EXPECT_TRUE(QFileInfo(folder(term)).isSymLink());
    EXPECT_EQ(QDir(site).entryList(QDir::Files).size(), 5);
    // The pattern also matches 网站 followed by a marker, so a temporary folder left beside the
    // link's target would show up here.
    EXPECT_EQ(QDir(home.path()).entryList({s("网站*")}, QDir::AllEntries | QDir::Hidden), QStringList{s("网站")});
}

// A kill at any moment of an export leaves the earlier site or the new one, never a mixture
// of both, and the next export leaves nothing of the interrupted one behind.
TEST_F(WebExportTest, AKilledExportLeavesTheOldOrTheNewSite)
{
    const QString term = SchoolSpec().term;
    const QDir dir(folder(term));
    // Taken before the school name changes, and newer after it. The two sites must differ, or old
    // and new could not be told apart below.
    const WebSite older = expectedSite();
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::SchoolNameSection,
                                 school::SchoolNameKey, s("另一所学校")),
              1);
    const WebSite newer = expectedSite();
    ASSERT_NE(older.navigation, newer.navigation);
    // Lists the pages in the same order as pagesShown: navigation, master, class index, teacher
    // index. The two lists are compared as a whole, so both orders have to change together.
    const auto pagesOf = [](const WebSite &site) {
        QList<QByteArray> pages;
        for (const QString &page : {site.navigation, site.master, site.classIndex, site.teacherIndex})
            pages << toGbk(page).value();
        return pages;
    };
    const auto pagesShown = [&] {
        QList<QByteArray> pages;
        for (const QString &file : {webtext::NavigationFile, webtext::MasterFile, webtext::ClassIndexFile,
                                    webtext::TeacherIndexFile})
            pages << readBytes(dir.filePath(file));
        return pages;
    };
    // Reads the database too, since new pages beside an old database would also be a mixture. If
    // it cannot be opened, the null string matches neither site's master page.
    const auto masterRow = [&] {
        Database database;
        if (!database.open(dir.filePath(webexport::DatabaseFile), QString(), Database::Access::ReadOnly))
            return QString();
        return database.queryValue(QStringLiteral("SELECT 课表HTML代码 FROM 总课表")).toString();
    };

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(WriteWebSite(older, term, dir.path(), nullptr));
    // One full write sets the time scale for the kills, with at least 1000 microseconds so that
    // the delays do not all shrink to almost nothing.
    const qint64 duration = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000); // microseconds
    int oldSeen = 0, newSeen = 0;
    constexpr int Runs = 24;
    // The delay grows with the run from zero to about 1.4 times the measured duration. For 1000
    // microseconds that is 0 in run 0, 750 in run 12 and 1437 in run 23, so kills fall before,
    // during and probably after the write.
    for (int run = 0; run < Runs; ++run) {
        // Each run starts from the complete old site, whatever the previous kill left behind.
        ASSERT_TRUE(WriteWebSite(older, term, dir.path(), nullptr));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteWebSite(newer, term, dir.path(), nullptr);
            // Ends the child without returning into GoogleTest, which would otherwise go on
            // running tests in the copy, and without running exit handlers.
            _exit(0);
        }
        ::usleep(useconds_t(duration * run * 3 / (Runs * 2)));
        ::kill(child, SIGKILL);
        // Waits until the child is gone, so nothing writes any more while the files are read, and
        // no zombie is left.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const QList<QByteArray> shown = pagesShown();
        const bool isOld = shown == pagesOf(older) && masterRow() == older.master;
        const bool isNew = shown == pagesOf(newer) && masterRow() == newer.master;
        EXPECT_TRUE(isOld || isNew) << "killed after " << duration * run * 3 / (Runs * 2) << " us";
        oldSeen += isOld;
        newSeen += isNew;
    }
    // How many runs show which site depends on the machine, so the counts are not checked but
    // printed with a failure of the checks below.
    SCOPED_TRACE(testing::Message() << oldSeen << " old, " << newSeen << " new");

    // A complete export after the last kill must also clear what that kill left, hidden entries
    // included.
    ASSERT_TRUE(WriteWebSite(newer, term, dir.path(), nullptr));
    EXPECT_EQ(pagesShown(), pagesOf(newer));
    EXPECT_EQ(QDir(besideProgram(webexport::ExportFolder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{term});
    EXPECT_EQ(files(term).size(), 5);
}

TEST_F(WebExportTest, AFileInPlaceOfTheExportFolderIsReported)
{
    writeBytes(besideProgram(webexport::ExportFolder), "x");
    const QString path = QDir::toNativeSeparators(folder(SchoolSpec().term));
    // The message names the term folder, although the obstacle is the plain file in place of its
    // parent. "Not a directory" is the system's text for that.
    prompts.expectMessage(s("导出网页失败:") + path + s("\nNot a directory"), MessageIcon::Warning);
    exportPages();
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
