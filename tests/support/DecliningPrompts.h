#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace kelvor::test {

// Prompts for runs that nobody answers: every message, question and input prompt is
// recorded, questions get No, inputs and dialogs are cancelled. Header-only, so that the
// benchmarks and fuzz targets can use it without the test framework.
class DecliningPrompts final : public Prompts {
public:
    QStringList shown;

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
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
};

} // namespace kelvor::test
