/*
 * Turns the open document's timetable into web pages and a database on disk. The menu handler at
 * the end checks the lesson counts and the term, switches the grid to day columns, and only then
 * builds the pages, because lessons are found in the grid by column arithmetic. WriteWebSite
 * encodes the navigation, master and two index pages before it touches the disk, then fills a new
 * folder with pages first and the database second, since the database takes its permissions from a
 * page. Class and teacher pages go only into database rows. Failure texts name the final path, not
 * the one in the new folder.
 */
#include "output/WebExport.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"
#include "output/WebPages.h"
#include "platform/AtomicFile.h"
#include "platform/Database.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace kelvor {

namespace {

std::filesystem::path FileSystemPath(const QString &path)
{
    // encodeName converts to the 8-bit form Qt uses for file names on this system, which the path
    // constructor takes as a native narrow string.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The result is false in every case, so a caller can report and leave in one return statement. A
// null `failure` only drops the text.
bool Fail(QString *failure, const QString &path, const QString &reason)
{
    if (failure)
        *failure = QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason;
    return false;
}

// Makes the folder above the export's folder and the folders above it that are missing; a
// failure is told about the export's folder.
bool MakeFolderAbove(const QString &folder, QString *failure)
{
    // The error_code overloads report instead of throwing. `error` is tested rather than the
    // return value, because create_directories also returns false when the folders already exist.
    std::error_code error;
    std::filesystem::create_directories(FileSystemPath(QFileInfo(folder).absolutePath()), error);
    if (error)
        return Fail(failure, folder, QString::fromLocal8Bit(error.message()));
    return true;
}

// The database with all rows of the site, written into a new file at `path`; a failure is
// told about `shownPath`, where the file will be.
bool WriteWebDatabase(const WebSite &site, const QString &term, const QString &path,
                      const QString &shownPath, QString *failure)
{
    Database database;
    if (!database.create(path, QString(), WebDatabaseStatements()))
        return Fail(failure, shownPath, database.errorText());
    // Collecting the steps in a lambda sends every early return to the single cleanup below. The
    // prepared statements live inside it, so they are destroyed before the database is closed.
    const auto rows = [&]() -> bool {
        if (!database.beginTransaction())
            return false;
        // None of the INSERT statements names the column 序号, so it stays NULL in every row.
        if (!database.execute(QStringLiteral("INSERT INTO 总课表(课表HTML代码) VALUES(?)"), {site.master}))
            return false;
        DatabaseStatement classRow =
            database.prepare(QStringLiteral("INSERT INTO 班级课表(班级,课表HTML代码) VALUES(?,?)"));
        if (!classRow.isValid())
            return false;
        for (const auto &[name, page] : site.classPages) {
            if (!classRow.bind({name, page}) || !classRow.run())
                return false;
            // The statement is prepared once and reset after each row, so that the next bind and
            // run start afresh.
            classRow.reset();
        }
        if (!database.execute(QStringLiteral("INSERT INTO 班级课表首页(学期,课表HTML代码) VALUES(?,?)"),
                              {term, site.classIndex}))
            return false;
        DatabaseStatement teacherRow =
            database.prepare(QStringLiteral("INSERT INTO 老师课表(教师,课表HTML代码) VALUES(?,?)"));
        if (!teacherRow.isValid())
            return false;
        for (const auto &[name, page] : site.teacherPages) {
            if (!teacherRow.bind({name, page}) || !teacherRow.run())
                return false;
            teacherRow.reset();
        }
        if (!database.execute(QStringLiteral("INSERT INTO 老师课表首页(学期,课表HTML代码) VALUES(?,?)"),
                              {term, site.teacherIndex}))
            return false;
        return database.commit();
    };
    if (!rows()) {
        // The reason is fetched before the rollback, since later calls on the same connection
        // could replace it.
        const QString reason = database.errorText();
        database.rollback();
        // Closing comes before removing, because some systems refuse to delete a file that is
        // still open.
        database.close();
        QFile::remove(path);
        return Fail(failure, shownPath, reason);
    }
    // The file is closed here, before the caller changes its permissions and moves its folder into
    // place.
    database.close();
    return true;
}

// The pages' permissions for the database, which its engine makes readable by the owner only:
// a web server reads the copied folder whole.
bool GivePermissionsOf(const QString &model, const QString &path, const QString &shownPath,
                       QString *failure)
{
    // One error_code serves both steps: if the model's status cannot be read, the second step is
    // skipped and the first error is reported. The permissions call has no option argument, so it
    // replaces the mode whole instead of adding bits.
    std::error_code error;
    const std::filesystem::perms permissions = std::filesystem::status(FileSystemPath(model), error).permissions();
    if (!error)
        std::filesystem::permissions(FileSystemPath(path), permissions, error);
    if (error)
        return Fail(failure, shownPath, QString::fromLocal8Bit(error.message()));
    return true;
}

} // namespace

// WriteWebDatabase passes these to Database::create and then names the same tables and columns in
// its INSERT statements, so a rename has to be made in both places.
QStringList WebDatabaseStatements()
{
    return {
        QStringLiteral("Create TABLE 总课表(序号 INT,课表HTML代码 TEXT)"),
        QStringLiteral("Create TABLE 班级课表(序号 INT,班级 TEXT(20),课表HTML代码 TEXT)"),
        QStringLiteral("Create TABLE 老师课表(序号 INT,教师 TEXT(20),课表HTML代码 TEXT)"),
        QStringLiteral("Create TABLE 班级课表首页(序号 INT,学期 TEXT(20),课表HTML代码 TEXT)"),
        QStringLiteral("Create TABLE 老师课表首页(序号 INT,学期 TEXT(100),课表HTML代码 TEXT)"),
    };
}

bool IsUsableTermFolderName(const QString &term)
{
    // "." and ".." would resolve to the export folder itself or to the folder above it, and the
    // export would then be aimed there.
    if (term.isEmpty() || term == QStringLiteral(".") || term == QStringLiteral(".."))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar ch : term)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || forbidden.contains(ch))
            return false;
    return true;
}

QString WebExportFolder(const QString &term)
{
    const QString base = besideProgram(webexport::ExportFolder);
    return term.isEmpty() ? base : QDir(base).filePath(term);
}

bool WriteWebSite(const WebSite &site, const QString &term, const QString &folder, QString *failure)
{
    // Serves only to name final paths in failure texts; nothing is written through it.
    const QDir target(folder);
    const QList<QPair<QString, QString>> pages = {
        {webtext::NavigationFile, site.navigation},
        {webtext::MasterFile, site.master},
        {webtext::ClassIndexFile, site.classIndex},
        {webtext::TeacherIndexFile, site.teacherIndex},
    };
    // All pages are encoded before any folder is made, so a page that GBK cannot hold ends the
    // export with the disk untouched. Entry i of `bytes` belongs to entry i of `pages`.
    QList<QByteArray> bytes;
    for (const auto &[file, page] : pages) {
        const std::optional<QByteArray> gbk = toGbk(page);
        if (!gbk)
            return Fail(failure, target.filePath(file), QStringLiteral("GBK cannot hold the page"));
        bytes << *gbk;
    }
    if (!MakeFolderAbove(folder, failure))
        return false;

    // The whole export goes into a new folder that takes the old one's place at the end.
    AtomicFolder replacement(folder);
    if (!replacement.open())
        return Fail(failure, folder, replacement.errorString());
    const QDir fresh(replacement.newFolderPath());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QString reason;
        if (!ReplaceFileBytes(fresh.filePath(pages.at(i).first), bytes.at(i), &reason))
            return Fail(failure, target.filePath(pages.at(i).first), reason);
    }
    const QString databasePath = fresh.filePath(webexport::DatabaseFile);
    const QString shownDatabasePath = target.filePath(webexport::DatabaseFile);
    // The pages must be written by now, because the navigation page is the model for the
    // permissions. The || runs the permission step only after the database has been completed and
    // closed.
    if (!WriteWebDatabase(site, term, databasePath, shownDatabasePath, failure)
        || !GivePermissionsOf(fresh.filePath(webtext::NavigationFile), databasePath, shownDatabasePath, failure))
        return false;
    if (!replacement.commit())
        return Fail(failure, folder, replacement.errorString());
    return true;
}

void OnExportWebPages(const DocumentState &document, const SchoolStructureState &structure,
                      const MasterGridState &grid, const SchedulerState &scheduler, Prompts &prompts,
                      WindowFrame &frame, DesktopShell &desktop, DocumentGates &gates)
{
    using namespace webexport;
    if (scheduler.gPlacedLessonCount == 0) {
        prompts.message(NothingPlacedMessage);
        return;
    }
    if (scheduler.gUnplacedLessonCount != 0 && !prompts.ask(UnplacedQuestion))
        return;
    // One snapshot supplies both the folder's term and the names printed in the pages, so the two
    // agree. The lessons come from the grid instead.
    const DocumentSnapshot stored(document.gDocumentPath, ProgramDocumentPassword());
    const QString term = stored.read(school::TermSection, school::TermKey);
    if (!term.isEmpty() && !IsUsableTermFolderName(term)) {
        prompts.message(BadTermMessage, MessageIcon::Warning);
        return;
    }
    // Has to come before ReadWebPageInputs, which derives the classes per day from the column
    // count. If the switch does not succeed, the export ends here without a message of its own.
    if (!BringGridToDayColumns(grid, gates))
        return;

    frame.setBusy(true);
    const QString folder = WebExportFolder(term);
    QString failure;
    const bool written =
        WriteWebSite(BuildWebSite(ReadWebPageInputs(grid, structure, stored)), term, folder, &failure);
    // Building and writing both run in the statement above, so the busy state covers them and is
    // cleared before either message appears.
    frame.setBusy(false);
    if (!written) {
        prompts.message(FailedMessage + failure, MessageIcon::Warning);
        return;
    }
    prompts.message(DoneMessage);
    desktop.openFile(folder);
}

} // namespace kelvor
