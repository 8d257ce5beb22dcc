#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace kelvor::test {

// A desktop that only records what it was asked to open or show.
class RecordingDesktop final : public DesktopShell {
public:
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
    bool revealFile(const QString &path) override
    {
        revealed << path;
        return true;
    }
    QStringList opened, revealed;
};

} // namespace kelvor::test
