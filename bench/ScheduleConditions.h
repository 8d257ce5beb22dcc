#pragma once

#include <QString>

namespace kelvor {
struct GeneratedSchool;
}

namespace kelvor::bench {

// Writes into [条件设置] of a generated school's document conditions of every kind the
// scheduler knows: subject, teacher and class conditions, designated periods and half days,
// and no-lesson texts of every form. Needs at least 13 teachers and 4 grades of 2 classes.
bool WriteScheduleConditions(const QString &path, const GeneratedSchool &school);

} // namespace kelvor::bench
