#pragma once

#include "shell/StartupFiles.h"

#include <QSize>
#include <QStringList>
#include <memory>

namespace kelvor {

struct AppState;
class Clock;
class MainWindow;
class Prompts;

// What the start-up asks of the program around it. The program answers every call (main.cpp;
// a forgotten one does not compile); a test passes a double that records them.
class StartupServices {
public:
    virtual ~StartupServices() = default;
    // Registers the ".QKT" association on a first run: program path, extension, icon path.
    virtual bool registerFileAssociation(const QString &program, const QString &extension, const QString &icon) = 0;
    // Applies the interface style (asked only when styles are switched on).
    virtual void applySkin() = 0;
    // Loads the document of the command line or the last one, as LoadDocument does at start-up.
    virtual void loadDocument() = 0;
};

// What the program does when its main window has been created, before the user can touch
// it: the single-instance check, the screen kind, the random seed, the login, the status
// bar, the program's own files, the last document, the tray icon, the welcome page and the
// start-up options. Each step that ran is recorded, so the order can be checked.
class StartupSequence {
public:
    StartupSequence(MainWindow &window, AppState &state, Prompts &prompts, const Clock &clock,
                    StartupServices &services);
    ~StartupSequence();

    // Defaults: the primary screen, the user's desktop folder, the running executable.
    void setScreenSize(QSize size) { screenSize_ = size; }
    void setDesktopFolders(const QStringList &folders) { desktopFolders_ = folders; }
    void setProgramPath(const QString &path) { programPath_ = path; }

    // OnMainWindowCreated. False when the program is to end now (another copy runs, the
    // login did not succeed, or the document load ended the program).
    bool run();

    // The steps run, in order: "show", "single-instance", "screen", "seed", "hide-plain-text",
    // "login", "maximise", "status-parts", "icon", "first-run", "skin", "folder", "launcher",
    // "load", "tray", "welcome", "marking-off", "options", "finished". A step that did
    // something worth knowing carries it after ":" ("launcher:created").
    const QStringList &steps() const { return steps_; }
    bool loggedIn() const { return loggedIn_; }
    quint32 randomSeed() const { return seed_; }
    // The lock held while the program runs.
    const InstanceLock &instanceLock() const { return *lock_; }

private:
    bool login();

    MainWindow &window_;
    AppState &state_;
    Prompts &prompts_;
    const Clock &clock_;
    StartupServices &services_;
    QSize screenSize_;
    QStringList desktopFolders_;
    QString programPath_;
    std::unique_ptr<InstanceLock> lock_;
    QStringList steps_;
    bool loggedIn_ = false;
    quint32 seed_ = 0;
};

} // namespace kelvor
