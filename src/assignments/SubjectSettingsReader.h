#pragma once

#include "document/TimetableSections.h"

#include "document/ConditionFormat.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"

#include <QString>
#include <QStringList>

namespace kelvor {

// The subject names each followed by "," (the allocation window's subject list text).
inline QString SubjectListText(const QStringList &subjectNames)
{
    QString text;
    for (const QString &name : subjectNames)
        text += name + QLatin1Char(',');
    return text;
}

// PartTimeSubjectList: [兼职科目] 兼职, subjects each followed by ",".
inline QString ReadPartTimeSubjectList(const DocumentSnapshot &doc)
{
    return doc.read(sections::PartTimeSubjects, sections::PartTimeListKey);
}

// Weekly periods of a subject in each class of a grade ([各科周课时设置] gradeKey + subject +
// "节数"); gradeKey "兼职" gives the part-time periods of the whole school. 0 when missing.
inline int ReadWeeklyPeriods(const DocumentSnapshot &doc, const QString &gradeKey, const QString &subject)
{
    return TextToInt(doc.read(sections::WeeklyPeriods, gradeKey + subject + sections::PeriodsSuffix));
}

// [科目设置] 课时总数, the school's total of weekly periods.
inline QString ReadSubjectTotalPeriods(const DocumentSnapshot &doc)
{
    return doc.read(sections::Subjects, sections::SubjectTotalKey,
                    QStringLiteral("0"));
}

// The sum of the priorities of a subject's conditions ([科目条件优先级] subject); 0 when the
// subject has no conditions.
inline int ReadSubjectPriorityTotal(const DocumentSnapshot &doc, const QString &subject)
{
    return TextToInt(doc.read(conditions::PrioritySection, subject));
}

} // namespace kelvor
