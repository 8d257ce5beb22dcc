/*
 * Turns the document's assignment records into two grids, one by teacher and one by subject and
 * class, and turns an edited grid back into records. Both builders split each teacher's record
 * into items, parse them and skip those that do not parse. Both writers clear the old sections and
 * rebuild them from the grid inside a batch, so anything that must survive is read before its
 * section is removed. The teacher grid supplies totals and periods from its own cells, while the
 * class grid holds only names and takes periods from the subject settings. State in memory changes
 * only after a successful commit.
 */
#include "assignments/AllocationViews.h"

#include "assignments/SubjectSettingsReader.h"
#include "assignments/TeacherListReader.h"
#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/DocumentStore.h"
#include "document/NameRename.h"
#include "document/TimetableSave.h"
#include "document/TimetableSections.h"
#include "platform/Gbk.h"

#include <cmath>

namespace kelvor {
namespace {

// The grade names of the document's school settings.
QStringList gradeNames(const DocumentSnapshot &doc)
{
    return SplitGradeNames(doc.read(school::ClassSection, school::GradeNamesKey));
}

// One teacher row of the teacher view before the table is sized.
struct TeacherRow {
    QString name;
    // Summed from the parsed items that are shown; the total stored in the record is not used.
    int total = 0;
    QStringList shown;
};

} // namespace

// Works in two passes: the first collects the items of each teacher, because the column count
// depends on the longest record, and the second fills the table once its size is known.
TeacherViewLoad BuildTeacherAllocationView(const DocumentSnapshot &doc,
                                           const QString &subjectListText)
{
    using namespace allocview;
    TeacherViewLoad load;
    const QStringList teachers = ReadTeacherNames(doc);
    const QString partTimeList = ReadPartTimeSubjectList(doc);

    QList<TeacherRow> rows;
    int longest = 0;
    for (const QString &name : teachers) {
        TeacherRow row{name, 0, {}};
        const TeacherRecordParts record =
            SplitTeacherRecord(doc.read(sections::Teachers, name));
        for (const QString &member : record.members) {
            const auto item = AssignmentItem::parse(member);
            if (!item)
                continue;
            const bool partTime = IsPartTimeSubject(partTimeList, item->subject);
            // The part-time test comes first, so a part-time subject is accepted even when it is
            // absent from the subject list. A rejected item is reported and adds to neither the
            // totals nor the assigned pairs.
            if (!partTime && !NameListContains(subjectListText, item->subject)) {
                load.unknownSubjectItems << name + QStringLiteral(": ") + member;
                continue;
            }
            row.shown << item->displayText(partTime);
            load.assignedPairs += item->pair() + QLatin1Char(',');
            (partTime ? load.partTimePeriods : load.classPeriods) += item->periods;
            row.total += item->periods;
        }
        // Counts only the items shown, so rejected or unparsable members do not demand a column.
        longest = std::max(longest, int(row.shown.size()));
        rows << row;
    }

    int assignmentColumns =
        TextToInt(doc.read(assign::MaxSubjectsSection, assign::MaxSubjectsKey,
                           QString::number(assign::DefaultMaxSubjects)));
    // The stored maximum may be too small for the records or negative. With 5 stored and a longest
    // record of 7 items, 7 assignment columns are made, 9 columns in all; with no teachers and a
    // negative setting the result is 0, leaving just the name and total columns.
    assignmentColumns = std::max({assignmentColumns, longest, 0});
    AllocationTable &table = load.table;
    table = AllocationTable(int(rows.size()) + 1, assignmentColumns + 2, AssignmentWidth);
    table.columnWidths[0] = TeacherNameWidth;
    table.columnWidths[1] = TotalWidth;
    table.frozenColumns = 0;
    table.setCell(0, 0, TeacherNameHeader);
    table.setCell(0, 1, TotalHeader);
    // Headers are numbered from 1 but start at column 2, so number k stands in column k + 1.
    for (int k = 1; k <= assignmentColumns; ++k)
        table.setCell(0, k + 1, AssignmentHeader + QString::number(k));

    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        table.setCell(r, 0, rows[i].name);
        for (int j = 0; j < rows[i].shown.size(); ++j) {
            const int column = j + 2;
            table.setCell(r, column, rows[i].shown[j]);
            const int wanted = AssignmentColumnWidth(rows[i].shown[j]);
            // A column only grows while the rows are filled, so it ends as wide as its widest text
            // needs. The reported width is that of the last widening, not the largest: widening
            // one column to 120 and then another to 104 reports 104.
            if (table.columnWidths[column] < wanted) {
                table.columnWidths[column] = wanted;
                load.widenedColumnWidth = wanted;
            }
        }
        table.setCell(r, 1, QString::number(rows[i].total));
    }
    return load;
}

int AssignmentColumnWidth(const QString &text)
{
    // A negative length is treated as 0 so that the width cannot become negative. A text of 11
    // bytes gives 103.62, rounded to 104, which is the first length that exceeds the default width
    // of 100; 10 bytes give 94.
    const qsizetype bytes = std::max<qsizetype>(0, gbkLength(text));
    return int(std::lround(double(bytes) * allocview::PixelsPerByte));
}

// Headers and subject names are filled in first because the second half finds each item's cell by
// searching those texts. With 8 subjects and 6 classes the table has 9 rows and 8 columns, the
// last one for part-time lessons.
AllocationTable BuildClassAllocationView(const DocumentSnapshot &doc,
                                         const QList<GradeInfo> &gradeTable)
{
    using namespace allocview;
    const QStringList classes = ClassLabels(gradeNames(doc), gradeTable);
    const QStringList subjects = ReadSubjectNames(doc);
    AllocationTable table(int(subjects.size()) + 1, int(classes.size()) + 2, ClassColumnWidth);
    table.frozenColumns = 1;
    table.setCell(0, 0, SubjectHeader);
    for (int c = 0; c < classes.size(); ++c)
        table.setCell(0, c + 1, classes[c]);
    table.setCell(0, int(classes.size()) + 1, assign::PartTimeClass);
    for (int k = 0; k < subjects.size(); ++k)
        table.setCell(k + 1, 0, subjects[k]);

    for (const QString &teacher : ReadTeacherNames(doc)) {
        const TeacherRecordParts record =
            SplitTeacherRecord(doc.read(sections::Teachers, teacher));
        for (const QString &member : record.members) {
            const auto item = AssignmentItem::parse(member);
            if (!item)
                continue;
            // The search starts at 1 so that the corner header cannot match a class name. An
            // unknown class gives -1, and the item is then left out.
            const int column = int(table.cells[0].indexOf(item->className, 1));
            int row = -1;
            // The loop ends at the first matching subject row; row stays -1 when the subject is no
            // longer listed.
            for (int r = 1; r < table.rowCount() && row < 0; ++r)
                if (table.cell(r, 0) == item->subject)
                    row = r;
            if (column >= 1 && row >= 1)
                table.setCell(row, column, teacher);
        }
    }
    return table;
}

// Row 0 is skipped as the header. The total trusts column 1 as it stands, while the part-time sum
// is taken from the periods inside the marked items, so the two figures come from different cells.
AllocationTotals ComputeAllocationTotals(const AllocationTable &table)
{
    AllocationTotals totals;
    for (int r = 1; r < table.rowCount(); ++r) {
        totals.total += TextToInt(table.cell(r, 1));
        for (int c = 2; c < table.columnCount(); ++c) {
            const QString text = table.cell(r, c);
            if (!text.contains(assign::PartTimeMarker))
                continue;
            if (const auto item = AssignmentItem::parse(text))
                totals.partTime += item->periods;
        }
    }
    return totals;
}

// Teaching periods are derived, not passed: a total of 30 with 4 part-time shows 26.
QString AllocationTotalsText(int total, int partTime)
{
    return QStringLiteral("总节数:%1\r\n兼职:%2\r\n上课:%3").arg(total).arg(partTime).arg(total - partTime);
}

QString AllocationOverallText(const QString &schoolTotal, int assigned)
{
    return QStringLiteral("课时总量:") + schoolTotal + QStringLiteral("  已分配课时量:")
           + QString::number(assigned);
}

void ResetClassTeacherSection(DocumentBatch &batch, const QList<GradeInfo> &gradeTable)
{
    QList<std::pair<QString, QString>> headTeachers;
    // The values are gathered before the section is removed, since afterwards the batch would have
    // nothing left to read. Keys of classes that are not in the current grade table are not
    // gathered and so disappear.
    for (const QString &label : ClassLabels(gradeNames(batch), gradeTable)) {
        const QString key = HeadTeacherKey(label);
        headTeachers.append({key, batch.read(assign::ClassTeacherSection, key)});
    }
    batch.removeSection(assign::ClassTeacherSection);
    for (const auto &[key, value] : headTeachers)
        batch.write(assign::ClassTeacherSection, key, value);
}

// Leaves the state in memory untouched, so a caller whose commit fails can try again with the same
// rename queue. Rows are taken from the grid, but the teacher count and list are carried over from
// the document.
QString WriteTeacherAllocationView(DocumentBatch &batch, const DocumentState &document,
                                  const TeacherSettingsState &teachers, const SchoolStructureState &structure,
                                  const AllocationTable &table)
{
    // The renames come before the reads below, so that the count and list carried over are those
    // left by the renames.
    ApplyTeacherRenameQueue(batch, document, teachers);

    QString pairs;
    // Both values live in the section removed below and are written back at the end.
    const QString teacherCount = batch.read(sections::Teachers, sections::TeacherCountKey);
    const QString teacherList = batch.read(sections::Teachers, sections::TeacherListKey);

    batch.removeSection(sections::Teachers);
    batch.removeSection(assign::AllocationMarkSection);
    ResetClassTeacherSection(batch, structure.gGradeTable);
    batch.removeSection(assign::TeacherComplexitySection);

    int total = 0;
    int teaching = 0;
    for (int r = 1; r < table.rowCount(); ++r) {
        // A teacher renamed while the window was open is written under the new name.
        const QString name = NameAfterRenames(table.cell(r, 0), document.gTeacherRenameQueue);
        // A row without a name has no key to be stored under; its total is left out as well.
        if (name.isEmpty())
            continue;
        total += TextToInt(table.cell(r, 1));
        QString items;
        int complexity = 0;
        for (int c = 2; c < table.columnCount(); ++c) {
            const QString shown = table.cell(r, c);
            const QString plain = WithoutPartTimeMarker(shown);
            if (plain.isEmpty())
                continue;
            // The text goes into the record before it is parsed, so an item that does not parse is
            // still kept, though it gets no mark, no subject-teacher key and no share in the
            // complexity.
            items += plain + QLatin1Char(',');
            const auto item = AssignmentItem::parse(plain);
            if (!item)
                continue;
            batch.write(assign::AllocationMarkSection, item->pair(), assign::AllocatedMark);
            pairs += item->pair() + QLatin1Char(',');
            batch.write(assign::ClassTeacherSection, SubjectTeacherKey(item->className, item->subject),
                        name);
            // The test uses the shown text because the marker has already been stripped from the
            // plain one. An unmarked item of 4 periods whose subject has a priority total of 10
            // adds 4 to teaching and 14 to complexity.
            if (!shown.contains(assign::PartTimeMarker)) {
                teaching += item->periods;
                complexity += item->periods + ReadSubjectPriorityTotal(batch, item->subject);
            }
        }
        // The record is the total, a bar and the items, each followed by a comma: a total of 9
        // with items A and B is stored as "9|A,B,". A teacher without items still gets a record.
        batch.write(sections::Teachers, name, table.cell(r, 1) + QLatin1Char('|') + items);
        batch.write(assign::TeacherComplexitySection, name, QString::number(complexity));
    }

    batch.write(sections::Teachers, assign::AssignedTotalKey, QString::number(total));
    batch.write(sections::Teachers, assign::AssignedTeachingKey, QString::number(teaching));
    // Part-time periods are what column 1 holds beyond the unmarked items: a total of 30 with 26
    // teaching gives 4. Column 1 must therefore be up to date when the table is passed in.
    batch.write(sections::Teachers, assign::AssignedPartTimeKey,
                QString::number(total - teaching));
    batch.write(sections::Teachers, sections::TeacherCountKey, teacherCount);
    batch.write(sections::Teachers, sections::TeacherListKey, teacherList);
    // The first two columns hold name and total, so they are not counted.
    batch.write(assign::MaxSubjectsSection, assign::MaxSubjectsKey,
                QString::number(table.columnCount() - 2));
    return pairs;
}

// Call this only after the commit succeeded: once the queue is cleared, the renames cannot be
// applied to the document again.
void TeacherAllocationViewSaved(DocumentState &document, TeacherSettingsState &teachers,
                                AssignmentState &assignments, const QString &pairs)
{
    assignments.gAssignedPairs = pairs;
    document.gTeacherRenameQueue.clear();
    teachers.gTeacherRenamesInStoredList = 0;
}

bool SaveTeacherAllocationView(DocumentState &document, TeacherSettingsState &teachers,
                               const SchoolStructureState &structure, AssignmentState &assignments,
                               const AllocationTable &table)
{
    DocumentBatch batch(document.gDocumentPath, ProgramDocumentPassword());
    if (!batch.isOpen())
        return false;
    const QString pairs = WriteTeacherAllocationView(batch, document, teachers, structure, table);
    // Returning here keeps the rename queue and the assigned pairs as they were before the call.
    if (!batch.commit())
        return false;
    TeacherAllocationViewSaved(document, teachers, assignments, pairs);
    return true;
}

bool SaveClassAllocationView(const QString &documentPath, const SchoolStructureState &structure,
                             const AllocationTable &table)
{
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    if (!batch.isOpen())
        return false;
    WriteClassAllocationView(batch, structure, table);
    return batch.commit();
}

// Walks the grid subject by subject and grows each teacher's record one item at a time through the
// batch, so a read must see what was written earlier in the same batch. Removing the old records
// first is what keeps old items from being added to again.
void WriteClassAllocationView(DocumentBatch &batch, const SchoolStructureState &structure,
                              const AllocationTable &table)
{
    const QString partTimeList = ReadPartTimeSubjectList(batch);

    batch.removeSection(sections::Teachers);
    // The list starts out empty here and is replaced by the rebuilt one after the loop.
    batch.write(sections::Teachers, sections::TeacherListKey, QString());
    ResetClassTeacherSection(batch, structure.gGradeTable);
    batch.removeSection(assign::AllocationMarkSection);

    QString list;
    int count = 0;
    int total = 0;
    int partTime = 0;
    int mostItems = 0;
    for (int r = 1; r < table.rowCount(); ++r) {
        const QString subject = table.cell(r, 0);
        for (int c = 1; c < table.columnCount(); ++c) {
            const QString teacher = table.cell(r, c);
            if (teacher.isEmpty())
                continue;
            const QString classLabel = table.cell(0, c);
            batch.write(assign::AllocationMarkSection, classLabel + subject, assign::AllocatedMark);
            batch.write(assign::ClassTeacherSection, SubjectTeacherKey(classLabel, subject), teacher);
            // A teacher usually fills several cells but is listed and counted once, at the first
            // cell met.
            if (!NameListContains(list, teacher)) {
                list += teacher + QLatin1Char(',');
                ++count;
            }
            const int periods = ReadWeeklyPeriods(batch, GradeKeyOfClass(classLabel), subject);
            total += periods;
            // Part-time is decided by the subject, not by the column in which the teacher stands.
            if (IsPartTimeSubject(partTimeList, subject))
                partTime += periods;
            const QString item = AssignmentItem{classLabel, subject, periods, assign::Unit}.text();
            const TeacherRecordParts sofar =
                SplitTeacherRecord(batch.read(sections::Teachers, teacher));
            QString record;
            if (sofar.hasItems) {
                // Takes everything after the first bar. A record "5|A" that gains an item B of 3
                // periods becomes "8|A,B", with the total added up again from the stored number.
                const QString before = batch.read(sections::Teachers, teacher).section(QLatin1Char('|'), 1);
                record = QString::number(TextToInt(sofar.total) + periods) + QLatin1Char('|') + before
                         + QLatin1Char(',') + item;
                // The members were split before this item was added, hence the extra 1: three
                // stored items make four.
                mostItems = std::max(mostItems, int(sofar.members.size()) + 1);
            } else {
                record = QString::number(periods) + QLatin1Char('|') + item;
                mostItems = std::max(mostItems, 1);
            }
            batch.write(sections::Teachers, teacher, record);
        }
    }

    batch.write(sections::Teachers, assign::AssignedTotalKey, QString::number(total));
    batch.write(sections::Teachers, assign::AssignedTeachingKey, QString::number(total - partTime));
    batch.write(sections::Teachers, assign::AssignedPartTimeKey, QString::number(partTime));
    batch.write(sections::Teachers, sections::TeacherCountKey, QString::number(count));
    batch.write(sections::Teachers, sections::TeacherListKey, list);
    batch.write(assign::MaxSubjectsSection, assign::MaxSubjectsKey, QString::number(mostItems));
}

bool RemoveAssignmentSections(const QString &documentPath)
{
    DocumentBatch batch(documentPath, ProgramDocumentPassword());
    if (!batch.isOpen())
        return false;
    const QString teacherCount = batch.read(sections::Teachers, sections::TeacherCountKey);
    const QString teacherList = batch.read(sections::Teachers, sections::TeacherListKey);
    batch.removeSection(sections::Teachers);
    // The section is removed whole and the two keys are restored only when they had a value, so an
    // absent key is not created as an empty one.
    if (!teacherCount.isEmpty())
        batch.write(sections::Teachers, sections::TeacherCountKey, teacherCount);
    if (!teacherList.isEmpty())
        batch.write(sections::Teachers, sections::TeacherListKey, teacherList);
    batch.removeSection(assign::AllocationMarkSection);
    return batch.commit();
}

} // namespace kelvor
