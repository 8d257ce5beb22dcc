/*
 * Writes a generated school to disk for a test and can load it through the program's own loader.
 * The path travels by way of the settings file: the writer stores it there, LoadDocument is given
 * no path, and the loaded path is then compared with the written one. The text helpers read the
 * document back from disk, so they show what was saved and not what is in memory.
 */
#include "support/SchoolFixture.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/SettingsFile.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <stdexcept>

namespace kelvor::test {

SchoolDocument WriteSchoolDocument(const QString &name, const SchoolSpec &spec)
{
    QDir().mkpath(timetableFolder());
    SchoolDocument doc;
    doc.path = joinPath(timetableFolder(), name + QStringLiteral(".QKT"));
    const auto school = WriteGeneratedSchool(doc.path, spec);
    if (!school)
        throw std::runtime_error("cannot write the school document");
    doc.school = *school;
    EXPECT_TRUE(WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, doc.path));
    return doc;
}

SchoolDocument LoadSchoolDocument(AppState &state, Prompts &prompts, DocumentHost &host, const QString &name,
                                  const SchoolSpec &spec)
{
    SchoolDocument doc = WriteSchoolDocument(name, spec);
    state.session.gStartupFinished = true;
    LoadDocument(state, prompts, host);
    if (state.document.gDocumentPath != doc.path)
        throw std::runtime_error("the school document did not load");
    return doc;
}

QString DocumentTextOf(const QString &path)
{
    return ReadDocumentText(path, ProgramDocumentPassword());
}

QString SectionTextOf(const QString &path, const QString &section)
{
    const QString text = DocumentTextOf(path);
    const qsizetype start = text.indexOf(QLatin1Char('[') + section + QStringLiteral("]\r\n"));
    if (start < 0)
        return {};
    // The search starts at the header, so an empty section ends at the header's own line break.
    // The + 2 keeps the final "\r\n": in "[A]\r\nx=1\r\n[B]" the match is at 8 and the first 10
    // characters are returned. The last section has no match and runs to the end of the text.
    const qsizetype end = text.indexOf(QStringLiteral("\r\n["), start);
    return text.mid(start, end < 0 ? -1 : end + 2 - start);
}

} // namespace kelvor::test
