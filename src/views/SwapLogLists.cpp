#include "views/SwapLogLists.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/Prompts.h"

namespace kelvor {

QStringList ChangedClassNames(const AppState &state)
{
    return SplitNameList(state.grid.gChangedClassList);
}

QStringList ChangedTeacherNames(const AppState &state)
{
    return SplitNameList(state.grid.gChangedTeacherList);
}

QString ChangedClassCountText(int count)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 班");
}

QString ChangedTeacherCountText(int count)
{
    return QStringLiteral("共 ") + QString::number(count) + QStringLiteral(" 人");
}

bool DeleteSwapLog(AppState &state, Prompts &prompts)
{
    using namespace settings;
    if (!prompts.ask(swaplogtext::DeleteQuestion, MessageIcon::Information))
        return false;
    SettingsBatch batch;
    if (!state.document.gDocumentPath.isEmpty() && batch.read(SwapLogSection, DocumentNameKey) == state.document.gDocumentPath) {
        batch.remove(SwapLogSection, ChangedClassesKey);
        batch.remove(SwapLogSection, ChangedTeachersKey);
        if (!batch.commit()) {
            prompts.message(swaplogtext::DeleteFailed, MessageIcon::Warning);
            return false;
        }
    }
    state.grid.gChangedClassList.clear();
    state.grid.gChangedTeacherList.clear();
    return true;
}

bool OnDeleteSwapLog(AppState &state, Prompts &prompts, DocumentHost &host)
{
    return RequireDocument(state, prompts, host) && DeleteSwapLog(state, prompts);
}

} // namespace kelvor
