/*
 * Works out what the assignment window can offer and say: class labels, open subjects, matching
 * teachers and summary texts. The functions keep no state between calls; they read the document
 * snapshot or the texts handed to them and return new lists, captions or sums. Offering subjects
 * builds on the weekly period lookup, where a stored 0 and a missing entry count alike.
 */
#include "assignments/AssignmentChoices.h"

#include "document/AssignmentFormat.h"
#include "assignments/SubjectSettingsReader.h"
#include "document/DocumentStore.h"
#include "setup/TeacherList.h"

namespace kelvor {

QString LookUpWeeklyPeriods(const DocumentSnapshot &doc, const QString &classLabel,
                            const QString &subject)
{
    return doc.read(sections::WeeklyPeriods, GradeKeyOfClass(classLabel) + subject + sections::PeriodsSuffix);
}

QStringList EditorClassItems(const DocumentSnapshot &doc, const QList<GradeInfo> &gradeTable)
{
    QStringList items;
    if (!ReadPartTimeSubjectList(doc).isEmpty())
        items << assign::PartTimeClass;
    items << ClassLabels(SplitGradeNames(doc.read(school::ClassSection, school::GradeNamesKey)),
                         gradeTable);
    return items;
}

QStringList OfferedSubjects(const DocumentSnapshot &doc, const QStringList &subjects,
                            const QStringList &classes, const QString &assignedPairs)
{
    QStringList offered;
    if (classes.isEmpty())
        return offered;
    for (const QString &subject : subjects) {
        // One class without periods, or one pair already taken, closes the subject for the whole
        // selection. With 5 periods in one class and 0 in another, the subject is left out.
        bool open = true;
        for (const QString &classLabel : classes)
            if (TextToInt(LookUpWeeklyPeriods(doc, classLabel, subject)) == 0
                || NameListContains(assignedPairs, classLabel + subject)) {
                open = false;
                break;
            }
        if (open)
            offered << subject;
    }
    return offered;
}

QStringList TeachersOfSubjectGroups(const DocumentSnapshot &doc, const QStringList &subjects,
                                    const QStringList &teachers)
{
    using namespace teachersections;
    QStringList memberLists;
    for (const QString &group : SplitNameList(doc.read(GroupSection, GroupNamesKey))) {
        // An empty subject is skipped because contains() is true for empty text and would match
        // any group. The break takes a group's members once even when several subjects fit its
        // name.
        for (const QString &subject : subjects)
            if (!subject.isEmpty() && group.contains(subject)) {
                memberLists << doc.read(GroupMembersSection, group);
                break;
            }
    }
    QStringList matching;
    for (const QString &teacher : teachers)
        for (const QString &members : std::as_const(memberLists))
            if (NameListContains(members, teacher)) {
                // Leaving the inner loop here keeps a teacher who belongs to several matching
                // groups from being listed twice.
                matching << teacher;
                break;
            }
    return matching;
}

QString AssignmentSummaryCaption(const QString &teacher, const QString &total, int partTime)
{
    QString caption = teacher + editortext::SummaryStart + total + QStringLiteral(" 节");
    if (partTime != 0)
        caption += editortext::SummaryPartTime + QString::number(partTime) + QStringLiteral(" 节");
    // Closes the bracket opened in SummaryStart. A total of 12 with 2 part-time periods reads "(共
    // 12 节,其中兼职 2 节):".
    return caption + QStringLiteral("):");
}

int PartTimePeriods(const QStringList &itemTexts)
{
    // A marked text that does not parse adds nothing to the sum.
    int periods = 0;
    for (const QString &text : itemTexts)
        if (text.contains(assign::PartTimeMarker))
            if (const auto item = AssignmentItem::parse(text))
                periods += item->periods;
    return periods;
}

} // namespace kelvor
