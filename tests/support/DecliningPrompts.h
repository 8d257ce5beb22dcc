#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace kelvor::test {

// Prompts for runs that nobody answers: every message, question and input prompt is
// recorded, questions get No, inputs and dialogs are cancelled. With recordDialogTitles the
// titles of the file dialogs are recorded too, in the same order. Header-only, so that the
// benchmarks and fuzz targets can use it without the test framework.
class DecliningPrompts final : public Prompts {
public:
    QStringList shown;
    bool recordDialogTitles = false;

    void message(const QString &text, MessageIcon, const QString &) override { shown << text; }
    bool ask(const QString &text, MessageIcon, const QString &) override
    {
        shown << text;
        return false;
    }
    QString input(const QString &, const QString &prompt, const QString &, bool) override
    {
        shown << prompt;
        return {};
    }
    QString openFile(const QString &title, const QString &, const QString &) override { return dialog(title); }
    QString saveFile(const QString &title, const QString &, const QString &, const QString &) override
    {
        return dialog(title);
    }
    QString chooseFolder(const QString &title, const QString &) override { return dialog(title); }

private:
    QString dialog(const QString &title)
    {
        if (recordDialogTitles)
            shown << title;
        return {};
    }
};

} // namespace kelvor::test
