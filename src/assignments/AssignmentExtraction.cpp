/*
 * Carries teachers' assignments from another timetable document into the current one.
 * RunAssignmentExtraction drives the run: ReadExtractionSource gathers the source records first, a
 * refusal or a declined question ends it, and only then does ExtractAssignments open the current
 * document for writing. The records pass between the two in an ExtractionSource, so the source is
 * not opened again. During the rewrite the items are tested against the current classes, subjects
 * and weekly periods, and totals, marks and class-teacher entries are derived afresh from the
 * items that pass.
 */
#include "assignments/AssignmentExtraction.h"

#include "assignments/AllocationViews.h"
#include "document/AssignmentFormat.h"
#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"

#include <QFileInfo>

namespace kelvor {
namespace {

bool sameFile(const QString &a, const QString &b)
{
    // The canonical path resolves links and relative parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist, and the isEmpty test keeps two missing
    // files from counting as the same.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

// Every entry of the list equal to `entry` becomes `replacement` (or goes when it is null).
void replaceEntries(QStringList &entries, const QString &entry, const QString &replacement)
{
    // A null replacement means removal, which is how a rejected item leaves a teacher's record.
    if (replacement.isNull())
        entries.removeAll(entry);
    else
        std::replace(entries.begin(), entries.end(), entry, replacement);
}

} // namespace

ExtractionSource ReadExtractionSource(const QString &documentPath, const QString &sourcePath)
{
    ExtractionSource source;
    // Tested before the file is opened, so the current document is reported as such and never read
    // as its own source.
    if (sameFile(sourcePath, documentPath)) {
        source.status = ExtractionSource::Status::SameDocument;
        return source;
    }
    const DocumentSnapshot from(sourcePath, ProgramDocumentPassword());
    if (!from.isDocument()) {
        source.status = ExtractionSource::Status::NotADocument;
        return source;
    }
    const DocumentSnapshot current(documentPath, ProgramDocumentPassword());
    // The names come from the current document and the records from the source, so a teacher known
    // only to the source is passed over. A current teacher whose source record has no members is
    // left out too.
    for (const QString &teacher : ReadTeacherNames(current)) {
        const QString record = from.read(sections::Teachers, teacher);
        if (!SplitTeacherRecord(record).members.isEmpty())
            source.records.insert(teacher, record);
    }
    source.status = source.records.isEmpty() ? ExtractionSource::Status::NoAssignments
                                             : ExtractionSource::Status::Usable;
    return source;
}

bool DocumentHasAssignments(const QString &documentPath)
{
    const DocumentSnapshot doc(documentPath, ProgramDocumentPassword());
    // Stops at the first teacher with an item, since the caller only needs to know whether there
    // is something to replace.
    for (const QString &teacher : ReadTeacherNames(doc))
        if (!SplitTeacherRecord(doc.read(sections::Teachers, teacher)).members.isEmpty())
            return true;
    return false;
}

ExtractionResult ExtractAssignments(const QString &documentPath, const SchoolStructureState &structure,
                                    ExtractionBasis basis, const QString &ticked,
                                    const ExtractionSource &source)
{
    ExtractionResult result;
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    // With written still false, the caller reports this as a failed write.
    if (!batch.isOpen())
        return result;

    // The lists are read before any section is removed. The teacher list in particular belongs to
    // the Teachers section cleared below and is written back at the end from this text.
    const QString teacherList = ReadTeacherNameList(batch);
    const QStringList teachers = SplitNameList(teacherList);
    const QString subjectList = SubjectListText(ReadSubjectNames(batch));
    const QString partTimeList = ReadPartTimeSubjectList(batch);
    const QStringList classes = ClassLabels(
        SplitGradeNames(batch.read(school::ClassSection, school::GradeNamesKey)), structure.gGradeTable);

    // The old records go for all teachers, whatever the basis. A teacher who is not ticked, or has
    // no usable source record, therefore ends up without assignments and stays only in the teacher
    // list.
    batch.removeSection(sections::Teachers);
    ResetClassTeacherSection(batch, structure.gGradeTable);
    batch.removeSection(assign::AllocationMarkSection);
    batch.removeSection(assign::TeacherComplexitySection);

    int sumOfTotals = 0;
    int teaching = 0;
    int mostItems = 0;
    for (const QString &teacher : teachers) {
        if (basis == ExtractionBasis::ByTeacher && !NameListContains(ticked, teacher))
            continue;
        // A record is the total, a bar, then the items joined by commas. A teacher without a
        // source record yields an empty text, which splits into one part and is skipped here. The
        // stored total is ignored and counted again.
        const QStringList halves = source.records.value(teacher).split(QLatin1Char('|'));
        if (halves.size() != 2)
            continue;
        // The loop below walks a separate split of the same text, so entries can be removed from
        // or changed in kept without disturbing the iteration.
        QStringList kept = halves[1].split(QLatin1Char(','));
        int total = 0;
        int complexity = 0;
        for (const QString &member : halves[1].split(QLatin1Char(','))) {
            auto item = AssignmentItem::parse(member);
            if (!item)
                continue;
            const bool partTime = IsPartTimeSubject(partTimeList, item->subject);
            // ByTeacher was settled above for the whole record; the other two bases are settled
            // item by item.
            bool rejected = (basis == ExtractionBasis::BySubject && !NameListContains(ticked, item->subject))
                            || (basis == ExtractionBasis::ByClass && !NameListContains(ticked, item->className));
            // Items of PartTimeClass belong to no real class and skip this test. Only items that
            // passed the basis are counted as gone, so the closing message does not mention ones
            // the user left unticked.
            if (!rejected && item->className != assign::PartTimeClass
                && !classes.contains(item->className)) {
                rejected = true;
                ++result.goneClassItems;
            }
            // The periods come from the current document, not the source. A result of 0 means the
            // subject is not taught in that grade now, and the item is rejected.
            const int weekly = ReadWeeklyPeriods(batch, GradeKeyOfClass(item->className), item->subject);
            rejected = rejected || weekly == 0
                       || (!NameListContains(subjectList, item->subject) && !partTime);
            if (rejected) {
                replaceEntries(kept, member, QString());
                continue;
            }
            // An item stored with 4 periods where the current setting is 5 is rewritten with 5;
            // one that already agrees keeps its original text.
            if (item->periods != weekly) {
                item->periods = weekly;
                item->unit = assign::Unit;
                replaceEntries(kept, member, item->text());
            }
            // Part-time items count towards the teacher's total but not towards teaching or
            // complexity. A teaching item of 5 periods whose subject has a priority total of 3
            // adds 8 to the complexity.
            if (!partTime) {
                teaching += item->periods;
                complexity += item->periods + ReadSubjectPriorityTotal(batch, item->subject);
            }
            batch.write(assign::AllocationMarkSection, item->pair(), assign::AllocatedMark);
            batch.write(assign::ClassTeacherSection, SubjectTeacherKey(item->className, item->subject),
                        teacher);
            total += item->periods;
        }
        // Empty entries, such as one left by a closing comma, do not count as items.
        mostItems = std::max(mostItems, int(kept.size() - kept.count(QString())));
        // A teacher left without periods gets no record and no complexity entry.
        if (total > 0) {
            batch.write(sections::Teachers, teacher,
                        QString::number(total) + QLatin1Char('|') + kept.join(QLatin1Char(',')));
            batch.write(assign::TeacherComplexitySection, teacher, QString::number(complexity));
            sumOfTotals += total;
        }
    }

    // The part-time sum is what remains after teaching: teachers with totals of 12 and 8, of which
    // 17 periods are teaching, give 20, 17 and 3.
    batch.write(sections::Teachers, assign::AssignedTotalKey, QString::number(sumOfTotals));
    batch.write(sections::Teachers, assign::AssignedTeachingKey, QString::number(teaching));
    batch.write(sections::Teachers, assign::AssignedPartTimeKey,
                QString::number(sumOfTotals - teaching));
    // Counts the whole teacher list, including teachers who received nothing.
    batch.write(sections::Teachers, sections::TeacherCountKey, QString::number(teachers.size()));
    batch.write(sections::Teachers, sections::TeacherListKey, teacherList);
    batch.write(assign::MaxSubjectsSection, assign::MaxSubjectsKey, QString::number(mostItems));
    // The removals and writes above reach the document through this one commit, and its result
    // decides between the failure and the closing message.
    result.written = batch.commit();
    return result;
}

ExtractionStep RunAssignmentExtraction(const QString &documentPath, const SchoolStructureState &structure,
                                       Prompts &prompts, ExtractionBasis basis, const QString &ticked,
                                       const QString &sourcePath)
{
    // The source is judged before the replace question, so the user is not asked to give up
    // assignments for a file that cannot supply others.
    const ExtractionSource source = ReadExtractionSource(documentPath, sourcePath);
    switch (source.status) {
    case ExtractionSource::Status::NotADocument:
        prompts.message(extracttext::NotADocument, MessageIcon::Information);
        return ExtractionStep::Refused;
    case ExtractionSource::Status::SameDocument:
        prompts.message(extracttext::SameDocument, MessageIcon::Information);
        return ExtractionStep::Refused;
    case ExtractionSource::Status::NoAssignments:
        prompts.message(extracttext::NoAssignments, MessageIcon::Information);
        return ExtractionStep::Refused;
    case ExtractionSource::Status::Usable:
        break;
    }
    if (DocumentHasAssignments(documentPath)
        && !prompts.ask(extracttext::ReplaceQuestion, MessageIcon::Information))
        return ExtractionStep::Declined;

    // Reached with a usable source and either nothing to replace or the user's consent.
    const ExtractionResult result = ExtractAssignments(documentPath, structure, basis, ticked, source);
    if (!result.written) {
        prompts.message(extracttext::WriteFailed, MessageIcon::Information);
        return ExtractionStep::Failed;
    }
    QString finished = extracttext::Finished;
    if (result.goneClassItems > 0)
        finished += extracttext::GoneClassesStart + QString::number(result.goneClassItems)
                    + extracttext::GoneClassesEnd;
    prompts.message(finished, MessageIcon::Information);
    return ExtractionStep::Extracted;
}

} // namespace kelvor
