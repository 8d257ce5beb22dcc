/*
 * Builds paths on a base folder worked out anew at each call: KELVOR_HOME, else the executable's
 * folder, else the current folder while no application object exists.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace kelvor {

QString programFolder()
{
    const QString home = qEnvironmentVariable("KELVOR_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString joinPath(const QString &folder, const QString &name)
{
    // An absolute name is kept and the folder ignored.
    return QDir::cleanPath(QDir(folder).filePath(name));
}

QString besideProgram(const QString &relative)
{
    return joinPath(programFolder(), relative);
}

QString timetableFolder()
{
    return besideProgram(TimetableFolderName);
}

} // namespace kelvor
