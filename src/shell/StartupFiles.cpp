/*
 * Makes what the program needs around it at start-up: the icon and the timetable folder beside the
 * program, a desktop launcher, and the lock by which a second copy notices the first. The
 * functions keep nothing between calls and look at the disk afresh; only InstanceLock has state, a
 * QLockFile that lives as long as the object. StartupSequence asks the lock early and calls the
 * rest after the login has succeeded. The icon is made before the launcher, whose Icon line points
 * at that file.
 */
#include "shell/StartupFiles.h"

#include "document/DocumentCommands.h"
#include "document/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileAssociation.h"
#include "platform/ProgramFolder.h"
#include "shell/ShellTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace kelvor {
namespace {

// Values of a desktop entry may not break a line; the escapes of the format stand in.
QString EntryValue(const QString &value)
{
    QString escaped = value;
    // The backslash goes first: replaced last, it would double the backslashes that the two
    // line-break escapes have just put in.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return escaped;
}

} // namespace

bool EnsureDocumentIcon()
{
    const QString path = besideProgram(shelltext::DocumentIconFile);
    // A file that is already there is kept, whatever it contains.
    if (QFileInfo::exists(path))
        return true;
    QFile resource(QStringLiteral(":/kelvor/shell/GUANL.ICO"));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    return ReplaceFileBytes(path, resource.readAll());
}

bool EnsureTimetableFolder()
{
    // mkpath also gives true when the folder exists, so a repeated start is no failure.
    return QDir().mkpath(timetableFolder());
}

QString DesktopLauncherText(const QString &programPath, const QString &iconPath)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + EntryValue(documenttext::ProgramName) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + desktopExecCommand(programPath) + QLatin1Char('\n');
    if (!iconPath.isEmpty())
        text += QStringLiteral("Icon=") + EntryValue(iconPath) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Office;Education;\n");
    return text;
}

LauncherResult EnsureDesktopLauncher(const QStringList &desktopFolders, const QString &programPath)
{
    for (const QString &folder : desktopFolders)
        if (!folder.isEmpty() && QFileInfo::exists(joinPath(folder, shelltext::LauncherFile)))
            return LauncherResult::AlreadyThere;
    // Checked before anything is written; an empty command line counts as a failure too.
    if (desktopFolders.isEmpty() || !QFileInfo(desktopFolders.first()).isDir()
        || desktopExecCommand(programPath).isEmpty())
        return LauncherResult::Failed;
    const QString launcher = joinPath(desktopFolders.first(), shelltext::LauncherFile);
    // The launcher shows the program's own icon.
    if (!ReplaceFileBytes(launcher,
                          DesktopLauncherText(programPath, besideProgram(shelltext::DocumentIconFile)).toUtf8()))
        return LauncherResult::Failed;
    // Desktops start only launchers that may be executed.
    QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner | QFile::ExeUser);
    return LauncherResult::Created;
}

QStringList DefaultDesktopFolders()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
}

InstanceLock::InstanceLock() : path_(besideProgram(shelltext::InstanceLockFile))
{
    // path_ is declared after lock_ and so initialised later; made here in the body, the lock gets
    // the finished path.
    lock_ = std::make_unique<QLockFile>(path_);
    // Never taken over by time alone: only a lock whose process is gone is stale.
    lock_->setStaleLockTime(0);
}

// Defined here because the header only declares QLockFile; destroying the lock releases it.
InstanceLock::~InstanceLock() = default;

bool InstanceLock::heldByAnotherCopy()
{
    // The first test lets the holder ask again without locking twice; tryLock(0) answers without
    // waiting.
    if (lock_->isLocked() || lock_->tryLock(0))
        return false;
    // Held: by a process whose lock names it.
    qint64 pid = 0;
    QString host, application;
    return lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &host, &application);
}

bool InstanceLock::isLocked() const
{
    return lock_->isLocked();
}

QString InstanceLock::path() const
{
    return path_;
}

bool StartMaximised()
{
    return ReadSetting(settings::SystemOptionsSection, settings::StartMaximisedKey) != settings::False;
}

bool StartOnWelcomePage()
{
    return ReadSetting(settings::SystemOptionsSection, settings::StartOnWelcomeKey) != settings::False;
}

} // namespace kelvor
