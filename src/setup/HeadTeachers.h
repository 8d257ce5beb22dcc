#pragma once

#include "document/SchoolStructure.h"

#include <QList>
#include <QString>

namespace kelvor {

// Appends to `classes` the ClassLabel of every class whose head teacher is missing or empty,
// joined by "、" (grades in GradeNameList order, classes 1 to the grade's ClassCount of the
// grade table); 1 when there is at least one, else 0. One read of the document.
int ListClassesWithoutHeadTeacher(const QString &documentPath, const QList<GradeInfo> &gradeTable,
                                  QString &classes);

} // namespace kelvor
