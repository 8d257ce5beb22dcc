#pragma once

#include "generator/SchoolGenerator.h"

#include <QString>

namespace kelvor {
struct AppState;
class DocumentHost;
class Prompts;
} // namespace kelvor

namespace kelvor::test {

// A generated school document in the timetable folder of the current program folder
// (a HomeFolder), named in [最后操作课表] 课表名 of the settings file.
struct SchoolDocument {
    QString path;
    GeneratedSchool school;
};
SchoolDocument WriteSchoolDocument(const QString &name, const SchoolSpec &spec);
// Writes a generated school as above and loads it into `state` as the program loads the last
// document once it has started. Throws when another document (or none) was loaded.
SchoolDocument LoadSchoolDocument(AppState &state, Prompts &prompts, DocumentHost &host,
                                  const QString &name = QStringLiteral("学校"),
                                  const SchoolSpec &spec = SmallSchoolSpec());

// The deciphered text of a document.
QString DocumentTextOf(const QString &path);
// The lines of one section of a document, its header line included; empty when missing.
QString SectionTextOf(const QString &path, const QString &section);

} // namespace kelvor::test
