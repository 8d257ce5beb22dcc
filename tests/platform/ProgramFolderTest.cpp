/*
 * Checks which folder the program takes as its own, and how a Windows file filter is turned into
 * Qt's form.
 */
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>

using namespace kelvor;

TEST(ProgramFolder, HomeVariableOverridesTheExecutableFolder)
{
    {
        // The override lasts as long as this object; the inner block ends it before the
        // executable's folder is expected again.
        test::HomeFolder home;
        EXPECT_EQ(programFolder(), QDir::cleanPath(home.path()));
        EXPECT_EQ(besideProgram(QStringLiteral("配置.ini")), home.path() + QStringLiteral("/配置.ini"));
        EXPECT_EQ(timetableFolder(), home.path() + QStringLiteral("/课表文件"));
    }
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

TEST(Prompts, WindowsFilterBecomesQtNameFilter)
{
    EXPECT_EQ(toQtNameFilter(QStringLiteral("*.QKT|*.QKT")), QStringLiteral("*.QKT (*.QKT)"));
    // The parts are read in pairs of caption and pattern, and two pairs are joined by ";;".
    EXPECT_EQ(toQtNameFilter(QStringLiteral("表格|*.xlsx|所有文件|*.*")),
              QStringLiteral("表格 (*.xlsx);;所有文件 (*.*)"));
}
