#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace kelvor {

// Files the start-up makes beside the program and on the desktop, and the single-instance
// lock. Failures are not reported: each function only says what happened.

// Writes the document-type icon "GUANL.ICO" beside the program from the program's resources
// when it is missing. True when the file is there afterwards.
[[nodiscard]] bool EnsureDocumentIcon();

// Creates the folder 课表文件 beside the program when it is missing.
bool EnsureTimetableFolder();

// The text of a desktop launcher that starts the program, without arguments.
QString DesktopLauncherText(const QString &programPath, const QString &iconPath);

enum class LauncherResult { AlreadyThere, Created, Failed };

// Looks for the launcher "Kelvor排课系统.desktop" in every folder of `desktopFolders`; when
// none holds it, writes it into the first folder. A missing folder is not created.
[[nodiscard]] LauncherResult EnsureDesktopLauncher(const QStringList &desktopFolders, const QString &programPath);

// The user's desktop folder.
QStringList DefaultDesktopFolders();

// The running copy holds a lock file in the program folder; a second copy finds it taken.
// A lock left by a copy that crashed is taken over.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock unless another copy holds it. True when another copy holds it; a folder
    // where no lock can be made (read-only) tells nothing, and counts as no other copy.
    bool heldByAnotherCopy();
    bool isLocked() const;
    QString path() const;

private:
    std::unique_ptr<QLockFile> lock_;
    QString path_;
};

// Start-up options of section 系统设置: only the exact text "假" switches each off.
bool StartMaximised();
bool StartOnWelcomePage();

} // namespace kelvor
