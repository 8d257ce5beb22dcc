/*
 * Collects the labels of classes without a stored head teacher, reading grade names and teachers
 * from one DocumentSnapshot.
 */
#include "setup/HeadTeachers.h"

#include "document/DocumentStore.h"
#include "setup/TeacherList.h"

namespace kelvor {

int ListClassesWithoutHeadTeacher(const QString &documentPath, const QList<GradeInfo> &gradeTable,
                                  QString &classes)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    const QStringList names = SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey));
    int missing = 0;
    for (const QString &label : ClassLabels(names, gradeTable, static_cast<int>(names.size()))) {
        if (!document.read(teachersections::ClassTeacherSection, HeadTeacherKey(label)).isEmpty())
            continue;
        // Text the caller already had in `classes` gets a separator too, so the result rests on
        // the count and not on whether the text is empty.
        if (!classes.isEmpty())
            classes += QStringLiteral("、");
        classes += label;
        ++missing;
    }
    return missing > 0 ? 1 : 0;
}

} // namespace kelvor
