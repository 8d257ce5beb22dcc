/*
 * Plays a fixed list of expected prompts against the code under test. The expect methods append
 * steps to a queue and return the object, so that calls can be chained; the overridden prompt
 * methods go through take(), which removes the front step, checks its kind and hands it back for
 * the text, icon and answer checks. Failures are reported without stopping the test, so a prompt
 * without a matching step returns a fallback: false, Cancel or an empty string.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace kelvor::test {
namespace {

// Indexed by the numeric value of Kind, so the names must stay in the order of its enumerators,
// from Message at 0 to Choice at 6. A new kind needs a name at the same position.
const char *kindName(int kind)
{
    static const char *names[] = {"message", "question", "input", "open file", "save file",
                                  "folder", "choice"};
    return names[kind];
}

} // namespace

ScriptedPrompts::~ScriptedPrompts()
{
    // Steps left over mean that the code under test stopped asking too early. Only the first is
    // named, because the later ones usually follow from it.
    if (!steps_.empty()) {
        ADD_FAILURE() << steps_.size() << " expected prompt(s) never shown; first: "
                      << kindName(static_cast<int>(steps_.front().kind)) << " \""
                      << steps_.front().text.toStdString() << "\"";
    }
}

ScriptedPrompts &ScriptedPrompts::expectMessage(const QString &text, MessageIcon icon)
{
    // The steps are filled by position: kind, text, prompt, icon, hidden, yes, answer, choice. A
    // field added in the middle of Step shifts the values in these lists.
    steps_.push_back({Kind::Message, text, {}, icon, false, false, {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectQuestion(const QString &text, bool answer,
                                                 MessageIcon icon)
{
    steps_.push_back({Kind::Question, text, {}, icon, false, answer, {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectChoice(const QString &text, Answer answer,
                                               MessageIcon icon)
{
    // The only step that sets the last field; the other kinds leave choice at its default,
    // Answer::No.
    steps_.push_back({Kind::Choice, text, {}, icon, false, false, {}, answer});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectInput(const QString &title, const QString &prompt,
                                              const QString &answer, bool hidden)
{
    steps_.push_back({Kind::Input, title, prompt, MessageIcon::None, hidden, false, answer});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectOpenFile(const QString &answer, const QString &filter)
{
    steps_.push_back({Kind::OpenFile, filter, {}, MessageIcon::None, false, false, answer});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectSaveFile(const QString &answer, const QString &filter)
{
    steps_.push_back({Kind::SaveFile, filter, {}, MessageIcon::None, false, false, answer});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectFolder(const QString &answer)
{
    steps_.push_back({Kind::Folder, {}, {}, MessageIcon::None, false, false, answer});
    return *this;
}

const ScriptedPrompts::Step *ScriptedPrompts::take(Kind kind, const QString &shown)
{
    // Recorded before any check, so the transcript also holds prompts that were unexpected or of
    // the wrong kind.
    transcript_ << QStringLiteral("%1: %2").arg(QLatin1String(kindName(static_cast<int>(kind))),
                                                shown);
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind)) << ": "
                      << shown.toStdString();
        return nullptr;
    }
    // Copied before the pop, which destroys the queued step. The returned pointer refers to this
    // copy and holds its values only until the next prompt is taken.
    current_ = steps_.front();
    steps_.pop_front();
    // The step is already used up here. With a question and then a message expected, a message
    // shown first consumes the question, and the message step stays in the queue for the next
    // prompt.
    if (current_.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(static_cast<int>(current_.kind)) << " \""
                      << current_.text.toStdString() << "\" but got "
                      << kindName(static_cast<int>(kind)) << ": " << shown.toStdString();
        return nullptr;
    }
    return &current_;
}

void ScriptedPrompts::message(const QString &text, MessageIcon icon, const QString &)
{
    if (const Step *step = take(Kind::Message, text)) {
        EXPECT_EQ(step->text.toStdString(), text.toStdString());
        EXPECT_EQ(static_cast<int>(step->icon), static_cast<int>(icon))
            << "icon of message " << text.toStdString();
    }
}

bool ScriptedPrompts::ask(const QString &text, MessageIcon icon, const QString &)
{
    const Step *step = take(Kind::Question, text);
    if (!step)
        return false;
    EXPECT_EQ(step->text.toStdString(), text.toStdString());
    EXPECT_EQ(static_cast<int>(step->icon), static_cast<int>(icon))
        << "icon of question " << text.toStdString();
    return step->yes;
}

Answer ScriptedPrompts::askOrCancel(const QString &text, MessageIcon icon, const QString &)
{
    const Step *step = take(Kind::Choice, text);
    if (!step)
        return Answer::Cancel;
    EXPECT_EQ(step->text.toStdString(), text.toStdString());
    EXPECT_EQ(static_cast<int>(step->icon), static_cast<int>(icon))
        << "icon of question " << text.toStdString();
    return step->choice;
}

QString ScriptedPrompts::input(const QString &title, const QString &prompt, const QString &,
                               bool hidden)
{
    // The joined form serves the transcript and the failure text; title and prompt are compared
    // separately below.
    const Step *step = take(Kind::Input, title + QLatin1Char('|') + prompt);
    if (!step)
        return {};
    EXPECT_EQ(step->text.toStdString(), title.toStdString());
    EXPECT_EQ(step->prompt.toStdString(), prompt.toStdString());
    EXPECT_EQ(step->hidden, hidden) << "hidden input for " << prompt.toStdString();
    return step->answer;
}

QString ScriptedPrompts::openFile(const QString &, const QString &startFolder,
                                  const QString &filter)
{
    // Kept before the step is taken, so a test can read the start folder even when the dialog was
    // not expected.
    lastStartFolder_ = startFolder;
    const Step *step = take(Kind::OpenFile, filter);
    if (!step)
        return {};
    // An expectation without a filter accepts whichever filter the dialog is given.
    if (!step->text.isEmpty()) {
        EXPECT_EQ(step->text.toStdString(), filter.toStdString());
    }
    return step->answer;
}

QString ScriptedPrompts::saveFile(const QString &, const QString &startFolder,
                                  const QString &filter, const QString &)
{
    lastStartFolder_ = startFolder;
    const Step *step = take(Kind::SaveFile, filter);
    if (!step)
        return {};
    if (!step->text.isEmpty()) {
        EXPECT_EQ(step->text.toStdString(), filter.toStdString());
    }
    return step->answer;
}

QString ScriptedPrompts::chooseFolder(const QString &, const QString &startFolder)
{
    lastStartFolder_ = startFolder;
    // The start folder goes into the transcript but is not compared with the step; a test that
    // cares about it checks lastStartFolder().
    const Step *step = take(Kind::Folder, startFolder);
    return step ? step->answer : QString();
}

} // namespace kelvor::test
