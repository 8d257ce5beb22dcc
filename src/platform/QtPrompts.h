#pragma once

#include "platform/Prompts.h"

#include <QPointer>
#include <QWidget>

namespace kelvor {

// The window a dialog raised for `parent` stands over: the window opened over `parent` that the
// user works in (a timetable view, the attendance window), else `parent` itself. A dialog owned
// by `parent` while such a window is active brings `parent` up over that window.
QWidget *WorkingWindowOver(QWidget *parent);

// A file's size as the program's file dialogs show it: "512 字节", "120.6 KB", "3.3 MB".
QString FileSizeText(qint64 bytes);

// Prompts shown as Qt dialogs over a parent window; the file dialogs are Qt's own, with sizes,
// dates and folder types in Chinese.
class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    void message(const QString &text, MessageIcon icon, const QString &title) override;
    bool ask(const QString &text, MessageIcon icon, const QString &title) override;
    Answer askOrCancel(const QString &text, MessageIcon icon, const QString &title) override;
    QString input(const QString &title, const QString &prompt, const QString &initial,
                  bool hidden) override;
    QString openFile(const QString &title, const QString &startFolder,
                     const QString &filter) override;
    QString saveFile(const QString &title, const QString &startFolder, const QString &filter,
                     const QString &initialName) override;
    QString chooseFolder(const QString &title, const QString &startFolder) override;

private:
    // The parent while it is shown (see WorkingWindowOver); a prompt before it shows (start-up)
    // stands alone in the middle of the screen.
    QWidget *owner() const { return parent_ && parent_->isVisible() ? WorkingWindowOver(parent_) : nullptr; }

    QPointer<QWidget> parent_;
};

// Clipboard and desktop on the running Qt application.
class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString &text) override;
};

class QtDesktopShell final : public DesktopShell {
public:
    bool openFile(const QString &path) override;
    bool revealFile(const QString &path) override;
};

} // namespace kelvor
