// Loading a document built from fuzzed text (the bytes are the GBK text that 保存为加密格式
// would encipher), then saving it and loading it again.
#include "FuzzSupport.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/SettingsFile.h"
#include "document/TimetableSave.h"
#include "platform/DocumentCipher.h"
#include "platform/ProgramFolder.h"
#include "support/DecliningPrompts.h"
#include "support/RecordingHost.h"

#include <QDir>

using namespace kelvor;

// Each run passes through a load, a save and a second load. A document that is refused, or a save
// that does not happen, ends the run without a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QDir(timetableFolder()).filePath(QStringLiteral("模糊.QKT"));
    QDir().mkpath(timetableFolder());
    if (!ReplaceFileBytes(path, encipher(text, ProgramDocumentPassword())))
        fuzz::fail("cannot write the document");
    // LoadDocument gets no path from here, so this setting is what leads both loads to the fuzzed
    // file.
    if (!WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path))
        fuzz::fail("cannot write the settings file");

    AppState state;
    test::DecliningPrompts prompts;
    test::RecordingHost host;
    LoadDocument(state, prompts, host, true);
    if (state.document.gDocumentPath != path)
        return 0; // refused
    if (!SaveTimetable(state, prompts, host))
        return 0;
    // The second load starts from an empty state, so nothing left over from the first can hide
    // what the save lost.
    AppState again;
    LoadDocument(again, prompts, host, true);
    fuzz::check(again.document.gDocumentPath == path, "a document that loaded and saved does not load again");
    // Only the dimensions are compared: a cell whose text changed through the save is not reported
    // here.
    fuzz::check(again.grid.gMasterGrid.rowCount() == state.grid.gMasterGrid.rowCount()
                    && again.grid.gMasterGrid.columnCount() == state.grid.gMasterGrid.columnCount(),
                "the grid changed its size through a save");
    return 0;
}
