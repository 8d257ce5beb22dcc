#pragma once

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "platform/Prompts.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <stdexcept>

namespace kelvor::test {

// A program folder, the state, scripted prompts and a recording main window.
class SetupTest : public HomeTest {
protected:
    // Writes a generated school as the current document and loads it.
    SchoolDocument loadSchool(const SchoolSpec &spec, const QString &name = QStringLiteral("学校"))
    {
        return LoadSchoolDocument(state, prompts, host, name, spec);
    }

    // A new document made by the new-document command, loaded and without school settings.
    QString createNewDocument(const QString &name = QStringLiteral("新课表"))
    {
        state.session.gStartupFinished = true;
        prompts.expectInput(documenttext::NewDocumentTitle, documenttext::NewDocumentPrompt, name);
        if (!NewDocument(state, prompts, host))
            throw std::runtime_error("no new document");
        return state.document.gDocumentPath;
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    FixedClock clock{QDateTime(QDate(2025, 3, 10), QTime(9, 0))};
    MemoryClipboard clipboard;
};

} // namespace kelvor::test
