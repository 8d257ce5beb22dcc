#include "output/WebExport.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/SchoolStructure.h"
#include "output/WebPages.h"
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
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool Fail(QString *failure, const QString &path, const QString &reason)
{
    if (failure)
        *failure = QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason;
    return false;
}

// Makes the folder and the folders above it that are missing.
bool MakeFolder(const QString &folder, QString *failure)
{
    std::error_code error;
    std::filesystem::create_directories(FileSystemPath(folder), error);
    if (error)
        return Fail(failure, folder, QString::fromLocal8Bit(error.message()));
    if (!QFileInfo(folder).isDir())
        return Fail(failure, folder, QStringLiteral("Not a directory"));
    return true;
}

// The database with all rows of the site, written into a new file at `path`.
bool WriteWebDatabase(const WebSite &site, const QString &term, const QString &path,
                      QString *failure)
{
    Database database;
    if (!database.create(path, QString(), WebDatabaseStatements()))
        return Fail(failure, path, database.errorText());
    const auto rows = [&]() -> bool {
        if (!database.beginTransaction())
            return false;
        if (!database.execute(QStringLiteral("INSERT INTO 总课表(课表HTML代码) VALUES(?)"), {site.master}))
            return false;
        DatabaseStatement classRow =
            database.prepare(QStringLiteral("INSERT INTO 班级课表(班级,课表HTML代码) VALUES(?,?)"));
        if (!classRow.isValid())
            return false;
        for (const auto &[name, page] : site.classPages) {
            if (!classRow.bind({name, page}) || !classRow.run())
                return false;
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
        const QString reason = database.errorText();
        database.rollback();
        database.close();
        QFile::remove(path);
        return Fail(failure, path, reason);
    }
    database.close();
    return true;
}

} // namespace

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
    if (!MakeFolder(folder, failure))
        return false;
    const QDir dir(folder);

    // Everything is made and checked before the first file of an earlier export is replaced.
    const QList<QPair<QString, QString>> pages = {
        {webtext::NavigationFile, site.navigation},
        {webtext::MasterFile, site.master},
        {webtext::ClassIndexFile, site.classIndex},
        {webtext::TeacherIndexFile, site.teacherIndex},
    };
    QList<QByteArray> bytes;
    for (const auto &[file, page] : pages) {
        const std::optional<QByteArray> gbk = toGbk(page);
        if (!gbk)
            return Fail(failure, dir.filePath(file), QStringLiteral("GBK cannot hold the page"));
        bytes << *gbk;
    }
    const QString databasePath = dir.filePath(webexport::DatabaseFile);
    const QString newDatabasePath = databasePath + QStringLiteral(".new");
    if (QFileInfo::exists(newDatabasePath) || QFileInfo(newDatabasePath).isSymLink()) {
        QFile stale(newDatabasePath);
        if (!stale.remove())
            return Fail(failure, newDatabasePath, stale.errorString());
    }
    if (!WriteWebDatabase(site, term, newDatabasePath, failure))
        return false;

    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString path = dir.filePath(pages.at(i).first);
        QString reason;
        if (!ReplaceFileBytes(path, bytes.at(i), &reason)) {
            QFile::remove(newDatabasePath);
            return Fail(failure, path, reason);
        }
    }
    std::error_code error;
    std::filesystem::rename(FileSystemPath(newDatabasePath), FileSystemPath(databasePath), error);
    if (error) {
        QFile::remove(newDatabasePath);
        return Fail(failure, databasePath, QString::fromLocal8Bit(error.message()));
    }
    return true;
}

void OnExportWebPages(AppState &state, Prompts &prompts, DocumentHost &host, DesktopShell &desktop)
{
    using namespace webexport;
    if (state.scheduler.gPlacedLessonCount == 0) {
        prompts.message(NothingPlacedMessage);
        return;
    }
    if (state.scheduler.gUnplacedLessonCount != 0 && !prompts.ask(UnplacedQuestion))
        return;
    const DocumentSnapshot document(state.document.gDocumentPath, ProgramDocumentPassword());
    const QString term = document.read(school::TermSection, school::TermKey);
    if (!term.isEmpty() && !IsUsableTermFolderName(term)) {
        prompts.message(BadTermMessage, MessageIcon::Warning);
        return;
    }
    if (!BringGridToDayColumns(state, prompts, host))
        return;

    host.setBusy(true);
    const QString folder = WebExportFolder(term);
    QString failure;
    const bool written =
        WriteWebSite(BuildWebSite(ReadWebPageInputs(state, document)), term, folder, &failure);
    host.setBusy(false);
    if (!written) {
        prompts.message(FailedMessage + failure, MessageIcon::Warning);
        return;
    }
    prompts.message(DoneMessage);
    desktop.openFile(folder);
}

} // namespace kelvor
