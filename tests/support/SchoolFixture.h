#pragma once

#include "generator/SchoolGenerator.h"

#include <QString>

namespace kelvor::test {

// A generated school document in the timetable folder of the current program folder
// (a HomeFolder), named in [最后操作课表] 课表名 of the settings file.
struct SchoolDocument {
    QString path;
    GeneratedSchool school;
};
SchoolDocument WriteSchoolDocument(const QString &name, const SchoolSpec &spec);

// The deciphered text of a document.
QString DocumentTextOf(const QString &path);
// The lines of one section of a document, its header line included; empty when missing.
QString SectionTextOf(const QString &path, const QString &section);

} // namespace kelvor::test
