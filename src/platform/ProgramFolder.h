#pragma once

#include <QString>

namespace kelvor {

// The folder "beside the program": the executable's folder, or $KELVOR_HOME when set
// (tests and read-only installs use it).
QString programFolder();

// A path inside the program folder, e.g. besideProgram("配置.ini").
QString besideProgram(const QString &relative);

// The folder 课表文件 where timetable documents are kept, and its name.
QString timetableFolder();
inline const QString TimetableFolderName = QStringLiteral("课表文件");

// Joins a folder and a file name the way the platform wants it.
QString joinPath(const QString &folder, const QString &name);

} // namespace kelvor
