/*
 * Splits the stored lists of changed classes and teachers into names, words their counts and
 * deletes the record after a question. Deletion works on the settings file first and on memory
 * second.
 */
#include "views/SwapLogLists.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/Prompts.h"

namespace kelvor {

QStringList ChangedClassNames(const MasterGridState &grid)
{
    return SplitNameList(grid.gChangedClassList);
}

QStringList ChangedTeacherNames(const MasterGridState &grid)
{
    return SplitNameList(grid.gChangedTeacherList);
}

QString ChangedClassCountText(int count)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 班");
}

QString ChangedTeacherCountText(int count)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 人");
}

bool DeleteSwapLog(const DocumentState &document, MasterGridState &grid, Prompts &prompts)
{
    using namespace settings;
    if (!prompts.ask(swaplogtext::DeleteQuestion, MessageIcon::Information))
        return false;
    SettingsBatch batch;
    // The settings file holds the record of one document at a time. When it names another
    // document, or this one has no path yet, the file is left alone and just the lists in memory
    // are emptied.
    if (!document.gDocumentPath.isEmpty() && batch.read(SwapLogSection, DocumentNameKey) == document.gDocumentPath) {
        batch.remove(SwapLogSection, ChangedClassesKey);
        batch.remove(SwapLogSection, ChangedTeachersKey);
        // Committed before the lists are cleared, so after a failed write the user still sees the
        // record and can try again.
        if (!batch.commit()) {
            prompts.message(swaplogtext::DeleteFailed, MessageIcon::Warning);
            return false;
        }
    }
    grid.gChangedClassList.clear();
    grid.gChangedTeacherList.clear();
    return true;
}

bool OnDeleteSwapLog(const DocumentState &document, MasterGridState &grid, Prompts &prompts, DocumentGates &gates)
{
    // The gate comes first: without a document the question is not asked.
    return gates.requireDocument() && DeleteSwapLog(document, grid, prompts);
}

} // namespace kelvor
