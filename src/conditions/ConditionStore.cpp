#include "conditions/ConditionStore.h"

#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"

namespace kelvor {
namespace {

using namespace conditions;

// The first `count` cells of an entry's fields; missing fields stay missing.
QStringList leadingFields(const QString &entry, qsizetype count)
{
    QStringList fields = SplitConditionFields(entry);
    if (fields.size() > count)
        fields.resize(count);
    return fields;
}

// A side-section write of a count or a priority. These keys are derived from names, so a
// name that cannot be a key (or the empty name, whose write would remove the whole section)
// is left out instead of making the whole store fail.
void writeSideValue(DocumentBatch &document, const QString &section, const QString &key,
                    const QString &value)
{
    if (!key.isEmpty() && doctext::isWritable(section, key, value))
        document.write(section, key, value);
}

} // namespace

const QStringList &SubjectGridHeader()
{
    static const QStringList header = {QStringLiteral("科目"), QStringLiteral("条件"), QStringLiteral("参照值"),
                                       QStringLiteral("调课时采用"), QStringLiteral("优先级")};
    return header;
}

const QStringList &TeacherGridHeader()
{
    static const QStringList header = {QStringLiteral("教师"), QStringLiteral("条件"), QStringLiteral("参照值"),
                                       QStringLiteral("调课时采用")};
    return header;
}

const QStringList &ClassGridHeader()
{
    static const QStringList header = {QStringLiteral("班级科目"), QStringLiteral("条件"), QStringLiteral("参照值"),
                                       QStringLiteral("调课时采用")};
    return header;
}

ConditionTables LoadConditionTables(const DocumentSnapshot &document)
{
    ConditionTables tables;
    const QString teacherNames = document.read(sections::Teachers, sections::TeacherListKey);

    for (const QString &entry : SplitConditionList(document.read(Section, SubjectListKey))) {
        const QStringList fields = SplitConditionFields(entry);
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << fields.value(c);
        row << document.read(PrioritySection,
                             ConditionPriorityKey(fields.value(0), fields.value(1), fields.value(2)),
                             EmptyReference);
        tables.subjectRows << row;
    }

    for (const QString &entry : SplitConditionList(document.read(Section, TeacherListKey))) {
        if (NameListContains(teacherNames, SplitConditionFields(entry).value(0)))
            tables.teacherRows << leadingFields(entry, 4);
        else
            tables.keptTeacherEntries << entry;
    }

    const QStringList classEntries = SplitConditionList(document.read(Section, ClassListKey))
                                     + SplitConditionList(document.read(Section, ClassFixedListKey));
    for (const QString &entry : classEntries)
        tables.classRows << leadingFields(entry, 4);
    return tables;
}

bool StoreConditionTables(const QString &documentPath, const ConditionTables &tables)
{
    QList<ConditionEntry> subjects;
    QStringList subjectList;
    for (const QStringList &row : tables.subjectRows) {
        subjects << ConditionEntry::fromCells(row);
        subjectList << subjects.last().toText();
    }
    QList<ConditionEntry> teachers;
    QStringList teacherList;
    for (const QStringList &row : tables.teacherRows) {
        teachers << ConditionEntry::fromCells(row);
        teacherList << teachers.last().toText();
    }
    teacherList << tables.keptTeacherEntries;
    QStringList classList;
    QStringList classFixedList;
    for (const QStringList &row : tables.classRows) {
        const ConditionEntry entry = ConditionEntry::fromCells(row);
        (entry.KindKeyword == conditionkind::Designated ? classFixedList : classList) << entry.toText();
    }

    // The lists first, so that they keep their place in the document; the side sections
    // are rebuilt from nothing after them, which puts them at the end of the document
    // where the previous store left them: storing unchanged conditions again gives the
    // very same text.
    DocumentBatch document(documentPath, ProgramDocumentPassword());
    document.write(Section, ClassFixedListKey, JoinConditionList(classFixedList));
    document.write(Section, SubjectListKey, JoinConditionList(subjectList));
    document.write(Section, TeacherListKey, JoinConditionList(teacherList));
    document.write(Section, ClassListKey, JoinConditionList(classList));

    // A missing section is not removed: that would leave its bare header behind.
    for (const QString &section : {TeacherCountSection, PrioritySection})
        if (document.hasSection(section))
            document.removeSection(section);
    for (int i = 0; i < subjects.size(); ++i) {
        const ConditionEntry &entry = subjects[i];
        const QString priority = tables.subjectRows[i].value(4);
        writeSideValue(document, PrioritySection,
                       ConditionPriorityKey(entry.Target, entry.KindKeyword, entry.ReferenceText), priority);
        // Read back, as another row of the same subject may have written the sum already.
        const int sum = TextToInt(document.read(PrioritySection, entry.Target)) + TextToInt(priority);
        writeSideValue(document, PrioritySection, entry.Target, QString::number(sum));
    }
    for (const ConditionEntry &entry : teachers) {
        const int count = TextToInt(document.read(TeacherCountSection, entry.Target)) + 1;
        writeSideValue(document, TeacherCountSection, entry.Target, QString::number(count));
    }
    return document.commit();
}

bool StoreConditions(const QString &documentPath, ConditionState &constraints,
                     const ConditionTables &tables)
{
    if (!StoreConditionTables(documentPath, tables))
        return false;
    constraints.gConditionsModified = false;
    return true;
}

} // namespace kelvor
