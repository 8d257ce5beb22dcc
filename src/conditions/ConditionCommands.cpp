#include "conditions/ConditionCommands.h"

#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentGates.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/TimetableSections.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

namespace kelvor {
namespace {

using namespace conditions;

QString nameOfEntry(const QStringList &fields, ConditionListKind kind)
{
    const QString target = fields.value(0);
    return kind == ConditionListKind::Class ? ClassOfTarget(target) : target;
}

} // namespace

bool CheckConditionSetup(const QString &documentPath, Prompts &prompts, ConditionsOpeners &openers,
                         DocumentGates &gates)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    if (document.read(school::ClassSection, school::GradeNamesKey).isEmpty()) {
        prompts.message(documenttext::NoSchoolMessage);
        gates.openSchoolSettings();
        return false;
    }
    if (document.read(sections::Teachers, sections::TeacherListKey).isEmpty()) {
        prompts.message(documenttext::NoTeachersMessage);
        openers.openTeacherSettings();
        return false;
    }
    if (document.read(sections::Subjects, sections::SubjectKeyPrefix + QLatin1Char('1')).isEmpty()) {
        prompts.message(documenttext::NoSubjectsMessage);
        openers.openSubjectSettings();
        return false;
    }
    return true;
}

void DeleteConditionSettings(const DocumentState &documentState, Prompts &prompts, DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    if (IsTimetableLocked(documentState)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!prompts.ask(conditiontext::DeleteQuestion, MessageIcon::Information))
        return;
    DocumentBatch document(documentState.gDocumentPath, ProgramDocumentPassword());
    document.write(Section, SubjectListKey, QString());
    document.write(Section, TeacherListKey, QString());
    if (!document.commit())
        prompts.message(conditiontext::DeleteFailedMessage, MessageIcon::Warning);
}

ConditionNameLists ReadConditionNameLists(const DocumentSnapshot &document)
{
    ConditionNameLists names;
    for (const QString &subject : ReadSubjectNames(document))
        if (!subject.isEmpty())
            names.subjects += subject + FieldSeparator;
    names.teachers = document.read(sections::Teachers, sections::TeacherListKey);
    for (const QString &grade : SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey))) {
        const int classes =
            TextToInt(document.read(school::ClassSection, GradeKey(grade) + school::ClassCountSuffix));
        for (int k = 1; k <= classes; ++k)
            names.classes += ClassLabel(grade, k) + FieldSeparator;
    }
    return names;
}

QString FilterConditionList(const QString &list, const QString &names, ConditionListKind kind)
{
    QStringList kept;
    for (const QString &entry : SplitConditionList(list)) {
        const QStringList fields = SplitConditionFields(entry);
        if (fields.size() < 3 || NameListContains(names, nameOfEntry(fields, kind)))
            kept << entry;
    }
    return JoinConditionList(kept);
}

ConditionImportResult ImportConditionLists(const QString &documentPath, const QString &sourcePath)
{
    using Outcome = ConditionImportResult::Outcome;
    ConditionImportResult result;
    const DocumentSnapshot source(sourcePath, ProgramDocumentPassword());
    if (!IsProgramDocument(source)) {
        result.outcome = Outcome::NotADocument;
        return result;
    }

    DocumentBatch document(documentPath, ProgramDocumentPassword());
    const ConditionNameLists names = ReadConditionNameLists(document);
    const struct {
        const QString &key;
        const QString &names;
        ConditionListKind kind;
        int &count;
    } lists[] = {
        {SubjectListKey, names.subjects, ConditionListKind::Subject, result.subjectEntries},
        {TeacherListKey, names.teachers, ConditionListKind::Teacher, result.teacherEntries},
        {ClassListKey, names.classes, ConditionListKind::Class, result.classEntries},
    };
    bool wrote = false;
    for (const auto &list : lists) {
        const QString filtered = FilterConditionList(source.read(Section, list.key), list.names, list.kind);
        if (filtered.isEmpty())
            continue;
        document.write(Section, list.key, filtered);
        list.count = int(SplitConditionList(filtered).size());
        wrote = true;
    }
    if (!wrote)
        return result;
    result.outcome = document.commit() ? Outcome::Imported : Outcome::WriteFailed;
    return result;
}

QString ImportDoneText(const ConditionImportResult &result)
{
    return conditiontext::ImportDoneMessage
           + QStringLiteral("\r\n科目条件%1条,教师条件%2条,班级条件%3条。")
                 .arg(result.subjectEntries)
                 .arg(result.teacherEntries)
                 .arg(result.classEntries);
}

bool ImportConditionsIntoDocument(const DocumentState &document, Prompts &prompts,
                                  ConditionsOpeners &openers, DocumentGates &gates)
{
    using Outcome = ConditionImportResult::Outcome;
    if (!gates.requireDocument())
        return false;
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return false;
    }
    if (!CheckConditionSetup(document.gDocumentPath, prompts, openers, gates))
        return false;
    const QString chosen =
        prompts.openFile(documenttext::OtherDocumentTitle, timetableFolder(), documenttext::FileFilter);
    if (chosen.isEmpty())
        return false;

    const ConditionImportResult result = ImportConditionLists(document.gDocumentPath, chosen);
    switch (result.outcome) {
    case Outcome::NotADocument:
        prompts.message(conditiontext::ImportForeignMessage, MessageIcon::Warning);
        return false;
    case Outcome::WriteFailed:
        prompts.message(conditiontext::ImportFailedMessage, MessageIcon::Warning);
        return false;
    case Outcome::NothingFound:
        prompts.message(conditiontext::ImportNothingMessage);
        return true;
    case Outcome::Imported:
        prompts.message(ImportDoneText(result));
        return true;
    }
    return false;
}

} // namespace kelvor
