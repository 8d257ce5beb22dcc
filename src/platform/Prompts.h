#pragma once

#include <QDateTime>
#include <QString>

namespace kelvor {

// The icon of a message box. Plain boxes have OK and no icon.
enum class MessageIcon { None, Information, Question, Warning, Critical };

// The answer to a question with a Cancel button.
enum class Answer { Yes, No, Cancel };

// Every message box, question, input box and file dialog of the program goes through this
// interface, so that windows and commands can be driven by a script in tests.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with an OK button. An empty title means the program's title.
    virtual void message(const QString &text, MessageIcon icon = MessageIcon::None,
                         const QString &title = {}) = 0;

    // A Yes/No question; true for Yes.
    virtual bool ask(const QString &text, MessageIcon icon = MessageIcon::None,
                     const QString &title = {}) = 0;

    // A Yes/No/Cancel question. Doubles that never answer Cancel may leave it to ask().
    virtual Answer askOrCancel(const QString &text, MessageIcon icon = MessageIcon::None,
                               const QString &title = {})
    {
        return ask(text, icon, title) ? Answer::Yes : Answer::No;
    }

    // An input box. Cancel gives the empty text, as does an empty answer.
    // Hidden input shows no typed characters (passwords).
    virtual QString input(const QString &title, const QString &prompt,
                          const QString &initial = {}, bool hidden = false) = 0;

    // File dialogs. The filter is given as pairs "description|pattern|…" ("*.QKT|*.QKT").
    // Cancel gives the empty text. A save dialog gives the chosen name the extension of its
    // filter before it asks about replacing a file (FilterDefaultSuffix below).
    virtual QString openFile(const QString &title, const QString &startFolder,
                             const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &startFolder,
                             const QString &filter, const QString &initialName = {}) = 0;
    virtual QString chooseFolder(const QString &title, const QString &startFolder) = 0;
};

// The clock, so that term defaults and dates can be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

// The clipboard's text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

class MemoryClipboard final : public Clipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString &text) override { text_ = text; }

private:
    QString text_;
};

// The desktop: open a file with its program, show a file in its folder.
// Never a command line built from a path.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    virtual bool openFile(const QString &path) = 0;
    virtual bool revealFile(const QString &path) = 0;
};

// Converts a filter of pairs "description|pattern|…" into a Qt name filter.
QString toQtNameFilter(const QString &filter);

// The program's title, used where a message box has no title of its own.
QString programTitle();

// Save dialogs name the file that is written: commands add the extension of their filter to
// a chosen name that lacks it, so the dialog adds it first and its overwrite question is about
// that file. The extension of a filter is that of its first pattern ("*.xlsx" gives "xlsx");
// none for a pattern such as "*.*" or "*".
QString FilterDefaultSuffix(const QString &filter);
// The name ending in "." + suffix: as it is when it does, else with it appended ("a.txt" with
// "xlsx" gives "a.txt.xlsx", as the commands would write it). A workbook name follows
// withWorkbookExtension ("调整.xls" gives "调整.xlsx"). An empty suffix changes nothing.
QString WithDefaultSuffix(const QString &name, const QString &suffix);

} // namespace kelvor
