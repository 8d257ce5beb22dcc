// Every writer of the program against a full disk: each one reports the failure in the
// system's words and leaves the file it would have replaced exactly as it was.

#include "../shell/ShellTestSupport.h"
#include "attendance/AttendanceDatabase.h"
#include "document/SettingsFile.h"
#include "output/WebExport.h"
#include "output/WebPages.h"
#include "platform/Database.h"
#include "platform/FileAssociation.h"
#include "platform/PageDescription.h"
#include "platform/Printing.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkbookWriter.h"
#include "shell/ShellTexts.h"
#include "shell/StartupFiles.h"
#include "shell/Tutorials.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QDir>
#include <QImage>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kelvor;

namespace {

// What a writer said: whether it wrote, and its reason when it tells one.
struct Outcome {
    bool written = false;
    std::optional<QString> reason; // nothing for a writer that only says yes or no
};

// One row of the table below. Target, write and prepare are functions rather than values because
// the table is built before a test runs, while the paths they work out belong to the home that the
// fixture sets up for each test.
struct WriterCase {
    const char *name = "";
    // The file the writer replaces (or would create), given the program folder.
    std::function<QString()> target;
    // Writes new content, far more than the disk takes, to the target.
    std::function<Outcome(const QString &target)> write;
    // Puts in place what the writer reads, while the disk still has room.
    std::function<void()> prepare = [] {};
    // The writer writes only where the file is missing (no old file is put there).
    bool onlyWhenMissing = false;
};

// GoogleTest finds this by name when it prints a parameter; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const WriterCase &c, std::ostream *os)
{
    *os << c.name;
}

// The system's text for a write beyond the file size limit, which is how the test stands in for a
// disk without room. It differs from the text for a device that is really full.
const QString FullDiskReason = QStringLiteral("File too large");

QString homeFile(const QString &name)
{
    return besideProgram(name);
}

// The reason is always set here, even when empty, so a writer that fails without giving one is
// caught by the comparison in the test. It comes in by reference: in a call such as
// told(WritePagePdf(..., &reason), reason) it is read only after the writer has filled it,
// whatever order the arguments are evaluated in.
Outcome told(bool written, const QString &reason)
{
    return {written, reason};
}

// Filled on the first call and then shared by the PDF and ODT cases.
QTextDocument &longDocument()
{
    static QTextDocument document;
    if (document.isEmpty())
        document.setPlainText(QStringLiteral("教学通知\n").repeated(400));
    return document;
}

// Named once because prepare writes the package here and write unpacks it from here; the two must
// agree.
QString tutorialPackage()
{
    return homeFile(QStringLiteral("p.zip"));
}

QString documentIcon()
{
    return homeFile(QStringLiteral("icon.png"));
}

QString attendanceFile()
{
    return homeFile(QStringLiteral("初二 考勤.db"));
}

QString webTerm()
{
    return QStringLiteral("2026-2027学年度第一学期");
}

// A new writer is covered by adding a row. Its content must be longer than the old file's 35
// bytes, or the write would fit under the limit and succeed.
const WriterCase Writers[] = {
    {.name = "settings",
     .target = [] { return settingsFilePath(); },
     .write = [](const QString &) {
         QString reason;
         const bool written = WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey,
                                           QStringLiteral("学校课表").repeated(300), &reason);
         return told(written, reason);
     }},
    {.name = "settings_batch",
     .target = [] { return settingsFilePath(); },
     .write = [](const QString &) {
         QString reason;
         const bool written = WriteSettings({{settings::SwapLogSection, settings::ChangedClassesKey,
                                              QStringLiteral("初一(1)班,").repeated(300)}},
                                            &reason);
         return told(written, reason);
     }},
    {.name = "workbook",
     .target = [] { return homeFile(QStringLiteral("调整.xlsx")); },
     .write = [](const QString &target) {
         WorkbookWriter writer;
         writer.addSheet(QStringLiteral("总课表")).setText(0, 0, QStringLiteral("语文"));
         const WorkbookSaveResult saved = writer.save(target);
         // The workbook's error puts its own words before the system's, so the ending is checked
         // here and the outcome carries no reason for the test to compare.
         EXPECT_TRUE(saved.error.endsWith(QStringLiteral("：") + FullDiskReason)) << saved.error.toStdString();
         return Outcome{saved.ok(), std::nullopt};
     }},
    {.name = "page_pdf",
     .target = [] { return homeFile(QStringLiteral("总课表.pdf")); },
     .write = [](const QString &target) {
         PageDescription page;
         page.title.text = QStringLiteral("总课表");
         QString reason;
         return told(WritePagePdf(page, target, &reason), reason);
     }},
    {.name = "document_pdf",
     .target = [] { return homeFile(QStringLiteral("通知.pdf")); },
     .write = [](const QString &target) {
         QString reason;
         return told(WriteDocumentPdf(longDocument(), std::nullopt, target, &reason), reason);
     }},
    {.name = "document_odt",
     .target = [] { return homeFile(QStringLiteral("通知.odt")); },
     .write = [](const QString &target) {
         QString reason;
         return told(WriteDocumentOdt(longDocument(), target, &reason), reason);
     }},
    {.name = "file_association",
     .target = [] { return fileAssociationPaths(QStringLiteral("QKT")).mimePackage; },
     .write = [](const QString &) {
         QString reason;
         const bool written = RegisterFileAssociation(QStringLiteral("/opt/kelvor/kelvor"), QStringLiteral("QKT"),
                                                      documentIcon(), &reason);
         return told(written, reason);
     },
     .prepare = [] {
         // Registration is handed this icon, so it has to exist before the limit applies.
         QImage image(64, 64, QImage::Format_ARGB32);
         image.fill(Qt::darkRed);
         image.save(documentIcon(), "PNG");
     }},
    {.name = "document_icon",
     .target = [] { return homeFile(shelltext::DocumentIconFile); },
     .write = [](const QString &) { return Outcome{EnsureDocumentIcon(), std::nullopt}; },
     .onlyWhenMissing = true},
    {.name = "desktop_launcher",
     .target = [] { return homeFile(QStringLiteral("桌面/") + shelltext::LauncherFile); },
     .write = [](const QString &target) {
         // The launcher function takes folders and picks the file name itself, so it gets the
         // target's parent. Every result but Failed counts as written.
         const LauncherResult result = EnsureDesktopLauncher({QFileInfo(target).absolutePath()},
                                                             QStringLiteral("/opt/kelvor/kelvor"));
         return Outcome{result != LauncherResult::Failed, std::nullopt};
     },
     .onlyWhenMissing = true},
    {.name = "tutorial_video",
     .target = [] { return QDir(TutorialFolder()).filePath(QStringLiteral("xxsz.mp4")); },
     .write = [](const QString &) {
         QString reason;
         const bool written = UnpackTutorialPackage(tutorialPackage(), TutorialFolder(), &reason)
                              == UnpackResult::Unpacked;
         return told(written, reason);
     },
     .prepare = [] {
         // The packed video has 6000 bytes, so unpacking it must run into the limit even though
         // the package itself was written in full beforehand.
         test::writeBytes(tutorialPackage(),
                          test::zipArchive({{QStringLiteral("xxsz.mp4"), test::noiseBytes(6000, 3)}}));
     }},
    {.name = "attendance_backup",
     .target = [] { return AttendanceBackupPath(); },
     .write = [](const QString &) {
         Database database;
         if (!database.open(attendanceFile(), QString()))
             return Outcome{};
         QString reason;
         const bool written = BackUpAttendanceDatabase(database, QString(), &reason);
         return told(written, reason);
     },
     .prepare = [] {
         Database database;
         // ASSERT_TRUE needs a function returning void, which this lambda is; a failure leaves
         // only the lambda, not the test.
         ASSERT_TRUE(database.create(attendanceFile(), QString(), {attendancetext::CreateTableStatement}));
     }},
    {.name = "web_pages",
     .target = [] { return QDir(WebExportFolder(webTerm())).filePath(QStringLiteral("index.html")); },
     .write = [](const QString &) {
         WebSite site;
         site.navigation = QStringLiteral("<html>课表导航</html>").repeated(300);
         QString failure;
         const bool written = WriteWebSite(site, webTerm(), WebExportFolder(webTerm()), &failure);
         // The failure text may have several lines with the system's reason on the last; section
         // with -1 takes what follows the last line break, or the whole text if there is none.
         return told(written, failure.section(QLatin1Char('\n'), -1));
     }},
};

class FullDiskTest : public test::HomeTest, public testing::WithParamInterface<WriterCase> {
protected:
    test::XdgHome xdg;
};

// Everything in the target's folder, so that a temporary left behind shows.
QStringList folderFiles(const QString &target)
{
    // Hidden files are listed too, since a temporary may have a name starting with a dot, and the
    // sorting by name makes two listings comparable.
    return QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs once per row: put the old file in place, prepare, list the folder, write under the limit,
// then compare. The order matters, because whatever prepare creates in the folder has to be in the
// first listing.
TEST_P(FullDiskTest, ReportsTheFailureAndKeepsTheOldFile)
{
    const WriterCase &c = GetParam();
    const QString target = c.target();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    const QByteArray old = "the old content, kept byte for byte";
    // A writer that acts only on a missing file would leave an old one alone without trying to
    // write, and the case would prove nothing.
    if (!c.onlyWhenMissing)
        test::writeBytes(target, old);
    c.prepare();
    const QStringList before = folderFiles(target);

    // Declared outside the block so that the limit is lifted at the closing brace, before the
    // checks read files and report.
    Outcome outcome;
    {
        // The limit equals the old file's length, 35 bytes: the old content just fits and any
        // longer replacement fails partway.
        test::FileSizeLimit full(old.size());
        outcome = c.write(target);
    }

    EXPECT_FALSE(outcome.written);
    if (outcome.reason) {
        EXPECT_EQ(*outcome.reason, FullDiskReason);
    }
    if (c.onlyWhenMissing)
        EXPECT_FALSE(QFileInfo::exists(target));
    else
        EXPECT_EQ(test::readBytes(target), old);
    EXPECT_EQ(folderFiles(target), before) << "no temporary is left behind";
}

// The row's name becomes the end of the test name, so it must be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDiskTest, testing::ValuesIn(Writers),
                         [](const testing::TestParamInfo<WriterCase> &info) { return info.param.name; });

} // namespace
