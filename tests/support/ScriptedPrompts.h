#pragma once

#include "platform/Prompts.h"

#include <QStringList>
#include <deque>

namespace kelvor::test {

// A prompt double: the test lists the prompts it expects, in order, with the answers to
// give. Every prompt shown is checked against the next expectation (kind and exact texts);
// a mismatch or an unexpected prompt fails the test. Destroying it with expectations left
// over fails the test too.
class ScriptedPrompts final : public Prompts {
public:
    ~ScriptedPrompts() override;

    ScriptedPrompts &expectMessage(const QString &text, MessageIcon icon = MessageIcon::None);
    ScriptedPrompts &expectQuestion(const QString &text, bool answer,
                                    MessageIcon icon = MessageIcon::None);
    ScriptedPrompts &expectChoice(const QString &text, Answer answer,
                                  MessageIcon icon = MessageIcon::None);
    ScriptedPrompts &expectInput(const QString &title, const QString &prompt,
                                 const QString &answer, bool hidden = false);
    ScriptedPrompts &expectOpenFile(const QString &answer, const QString &filter = {});
    ScriptedPrompts &expectSaveFile(const QString &answer, const QString &filter = {});
    ScriptedPrompts &expectFolder(const QString &answer);

    // Every prompt shown so far, one line each ("message: …", "question: …", "input: title|prompt").
    const QStringList &transcript() const { return transcript_; }
    bool allShown() const { return steps_.empty(); }
    // The start folder of the last file dialog.
    const QString &lastStartFolder() const { return lastStartFolder_; }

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
    enum class Kind { Message, Question, Input, OpenFile, SaveFile, Folder, Choice };
    struct Step {
        Kind kind;
        QString text;   // message text, input title, file filter
        QString prompt; // input prompt
        MessageIcon icon = MessageIcon::None;
        bool hidden = false;
        bool yes = false;
        QString answer;
        Answer choice = Answer::No;
    };
    // The next step when it is of this kind; otherwise a failure is reported.
    const Step *take(Kind kind, const QString &shown);

    std::deque<Step> steps_;
    Step current_;
    QStringList transcript_;
    QString lastStartFolder_;
};

} // namespace kelvor::test
