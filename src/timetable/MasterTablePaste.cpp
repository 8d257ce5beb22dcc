/*
 * Pastes a timetable from the clipboard into the master grid. PasteMasterTable runs the checks,
 * turns the grid to the layout of the export setting and builds a PasteTeacherTable from the
 * document, since the pasted fields give subjects but no teachers. PasteLessons then judges the
 * fields before it touches the grid, returns replaced lessons to the unplaced buffer, takes the
 * pasted ones out of it, writes them and reports what was refused. Grid, buffer and, when flipped,
 * the snapshot must change together, or a later flip would bring back other lessons than those
 * shown.
 */
#include "timetable/MasterTablePaste.h"

#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/DocumentGates.h"
#include "document/DocumentHost.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "document/TimetableSections.h"
#include "platform/Prompts.h"
#include "timetable/MasterGridZoom.h"
#include "timetable/NoLessonMarking.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelvor {
namespace {

QString tableKey(const QString &classLabel, const QString &subject)
{
    // The tab keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would give
    // one key.
    return PasteClassKey(classLabel) + QLatin1Char('\t') + subject;
}

// One field to paste, where it goes and what became of it.
struct PasteField {
    int line = 0;   // in the clipboard, from 1
    int column = 0; // field and grid column, from 1
    int row = 0;    // grid row
    QString subject;
    QString classLabel;
    QString teacher;
    QString miss; // why it was not pasted; empty when it stands in its cell
    bool standing = false; // the fixed lesson already there is the field's: nothing to write
};

} // namespace

QString PasteClassKey(const QString &classLabel)
{
    QString key = classLabel;
    // Shortens 七年级(1)班 to 七(1)班, so that a class is found whether its label has the long or the
    // short spelling; other labels pass unchanged.
    return key.replace(QStringLiteral("年级("), QStringLiteral("("));
}

PasteTeacherTable::PasteTeacherTable(const DocumentSnapshot &document)
{
    const QStringList names = SplitNameList(document.read(sections::Teachers, sections::TeacherListKey));
    for (const QString &name : names) {
        const TeacherRecordParts record = SplitTeacherRecord(document.read(sections::Teachers, name));
        if (!record.hasItems)
            continue;
        for (const QString &member : record.members) {
            const std::optional<AssignmentItem> item = AssignmentItem::parse(member);
            // Items that cannot be parsed and those of the part-time class name no class of the
            // grid to look up.
            if (!item || item->className == assign::PartTimeClass)
                continue;
            const QString key = tableKey(item->className, item->subject);
            // When two teachers have the same class and subject, the one earlier in the name list
            // is kept.
            if (!teachers_.contains(key))
                teachers_.insert(key, name);
        }
    }
}

QString PasteTeacherTable::teacher(const QString &classLabel, const QString &subject) const
{
    // An unknown pair gives an empty string, which PasteLessons turns into the miss NoTeacher.
    return teachers_.value(tableKey(classLabel, subject));
}

QStringList PasteLines(const QString &text)
{
    // The pair \r\n stands first in the pattern so that it counts as one break; matched singly, it
    // would add an empty line and shift the rows that follow.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // Text that ends in a line break leaves one empty last piece, which is no row. Empty text
    // likewise becomes an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString PasteLessons(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                     SchedulerState &scheduler, const AssignmentState &assignments, const PasteTeacherTable &teachers,
                     const QStringList &lines)
{
    MasterGrid &grid = gridState.gMasterGrid;
    const bool flipped = gridState.gHeaderFlipped;
    const int days = EffectiveDaysPerWeek(structure);
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    // The columns of one day: classes, or periods when flipped; 0 for a grid of no whole days.
    const int width = days > 0 && columns > 1 && (columns - 1) % days == 0 ? (columns - 1) / days : 0;
    const int classes = flipped ? rows - FirstBodyRow : width;

    // What each field asks for.
    QList<PasteField> fields;
    for (int i = 0; i < lines.size(); i += 2) {
        const QStringList pieces = lines[i].split(QLatin1Char('\t'));
        for (int j = 1; j <= pieces.size(); ++j) {
            PasteField field;
            field.line = i + 1;
            field.column = j;
            field.row = i / 2 + FirstBodyRow;
            field.subject = pieces[j - 1].trimmed();
            // An empty field is neither written nor reported: its cell keeps the lesson it has.
            if (field.subject.isEmpty())
                continue;
            // This test comes before any reading of the grid, since the clipboard may hold more
            // rows or columns than the grid.
            if (field.row >= rows || field.column >= columns) {
                field.miss = pastetext::BeyondGrid;
            } else {
                field.classLabel = flipped ? grid.text(field.row, 0) : grid.text(1, field.column);
                const QString target = grid.text(field.row, field.column);
                field.teacher = teachers.teacher(field.classLabel, field.subject);
                // The order of these tests matters: a no-lesson cell is refused whatever its
                // colour, a cell that is not fixed needs a teacher, and a fixed cell accepts just
                // its own subject.
                if (target == lessoncell::NoLesson)
                    field.miss = pastetext::NoLessonCell;
                else if (grid.background(field.row, field.column) != colours::FixedLessonColour)
                    field.miss = field.teacher.isEmpty() ? pastetext::NoTeacher : QString();
                else if (const std::optional<LessonParts> fixed = ReadLessonCell(target);
                         fixed && fixed->subject == field.subject)
                    field.standing = true; // the fixed lesson is what the field asks for
                else
                    field.miss = pastetext::FixedCell;
            }
            fields << field;
        }
    }

    // Two steps, so that no lesson is lost or counted twice whatever the order of the cells:
    // every lesson replaced waits in the buffer, then every lesson pasted leaves it.
    QList<const PasteField *> written;
    for (const PasteField &field : fields) {
        if (!field.miss.isEmpty() || field.standing)
            continue;
        const QString text = LessonCellText(field.subject, field.teacher);
        const QString old = grid.text(field.row, field.column);
        // A cell that already reads the same moves nothing through the buffer and does not mark
        // the document as modified, yet still counts as pasted.
        if (old == text)
            continue;
        if (const std::optional<LessonParts> lesson = ReadLessonCell(old))
            AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson->teacher, field.classLabel, lesson->subject);
        // The list points into fields, so fields must not grow or be reordered from here on.
        written << &field;
    }
    {
        MasterGrid::UpdateBatch batch(grid);
        for (const PasteField *field : written) {
            const QString text = LessonCellText(field->subject, field->teacher);
            TakeUnplacedLesson(scheduler.gUnplacedLessonBuffer, field->teacher, field->classLabel, field->subject);
            grid.setTextAndBackground(field->row, field->column, text, colours::White);
            if (flipped && width > 0) {
                // The flip back rebuilds the week from the snapshot: it must hold the lesson.
                const int classIndex = field->row - FirstBodyRow;
                // With 8 periods a day and 20 classes, grid column 18 in the fourth class row
                // gives day 17 / 8 = 2, period 17 % 8 = 1 and snapshot column 2 * 20 + 3 = 43,
                // counted from 0.
                const int day = (field->column - 1) / width;
                const int period = (field->column - 1) % width;
                const int snapshotColumn = day * classes + classIndex;
                if (snapshotColumn < gridState.gGridSnapshot.size()
                    && period < gridState.gGridSnapshot[snapshotColumn].size())
                    gridState.gGridSnapshot[snapshotColumn][period] = text;
            }
        }
    }
    if (!written.isEmpty()) {
        document.gDocumentModified = true;
        RecountLessons(scheduler, gridState, assignments);
    }

    // The counts cover every field; only the list of misses is cut short.
    const qsizetype pasted =
        std::count_if(fields.cbegin(), fields.cend(), [](const PasteField &field) { return field.miss.isEmpty(); });
    QStringList misses;
    for (const PasteField &field : fields) {
        if (field.miss.isEmpty())
            continue;
        if (misses.size() == pastetext::ListedMisses) {
            misses << QStringLiteral("……");
            break;
        }
        QString where;
        // Such a field has no class label, as none was read for it, so its place in the clipboard
        // is told instead.
        if (field.miss == pastetext::BeyondGrid) {
            where = QStringLiteral("第%1行第%2列").arg(field.line).arg(field.column);
        } else {
            // Both numbers start at 1. Column 18 with a width of 8 is day 17 / 8 + 1 = 3; when
            // flipped, its period is 17 % 8 + 1 = 2, otherwise grid row 4 is period 3.
            const int block = width > 0 ? (field.column - 1) / width + 1 : 1;
            const int period = flipped ? (field.column - 1) % width + 1 : field.row - 1;
            where = field.classLabel + QLatin1Char(' ') + DayName(block) + QLatin1Char(' ') + PeriodLabel(period);
        }
        misses << where + QLatin1Char(' ') + field.subject + QLatin1Char(':') + field.miss;
    }
    if (misses.isEmpty())
        return pastetext::Done;
    return pastetext::Done + QStringLiteral("\r\n已粘贴 %1 节,以下 %2 处没有粘贴:\r\n").arg(pasted).arg(fields.size() - pasted)
           + misses.join(QStringLiteral("\r\n"));
}

void PasteMasterTable(DocumentState &document, const SchoolStructureState &structure, MasterGridState &gridState,
                      SchedulerState &scheduler, const AssignmentState &assignments, Prompts &prompts,
                      DocumentHost &host, Clipboard &clipboard, DocumentGates &gates)
{
    if (!gates.requireDocument())
        return;
    if (IsTimetableLocked(document)) {
        prompts.message(lockstate::LockedMessage, MessageIcon::Information);
        return;
    }
    if (!gates.requireGradeNames())
        return;
    const bool classRows = ReadSetting(settings::ExportOptionsSection, settings::MasterExportLayoutKey,
                                       settings::PeriodsAcrossClassesDown)
                           == settings::PeriodsAcrossClassesDown;
    // The fields are matched to cells by position alone, so the grid must first stand in the
    // layout that the export setting names.
    if (classRows != gridState.gFlipMenuChecked) {
        // Marking happens in DayColumnsLayout only: it ends before the grid turns.
        if (gridState.gNoLessonMarkingMode)
            EndNoLessonMarking(gridState, host);
        gates.flipHeaders();
    }
    // The flip may not have taken place; pasting into the other layout would put lessons under
    // wrong classes and periods.
    if (gridState.gHeaderFlipped != classRows)
        return;
    ToggleMasterGridZoom(gridState, document, host);

    // Built once from a snapshot of the document, so that the lookups for the fields need no
    // further reading of the teacher records.
    const PasteTeacherTable teachers(DocumentSnapshot(document.gDocumentPath, ProgramDocumentPassword()));
    const QStringList lines = PasteLines(clipboard.text());
    const MasterGrid &grid = gridState.gMasterGrid;
    // A grid of 20 body rows expects 40 lines. A true answer ends the paste; otherwise it goes on,
    // rows without lines stay as they are and surplus fields are reported as beyond the grid.
    if (lines.size() != 2 * (grid.rowCount() - 2) && prompts.ask(pastetext::RowsQuestion, MessageIcon::Information))
        return;
    // The first line alone is measured; longer lines further down are caught field by field in
    // PasteLessons.
    if (!lines.isEmpty() && lines.first().split(QLatin1Char('\t')).size() != grid.columnCount() - 1
        && prompts.ask(pastetext::ColumnsQuestion, MessageIcon::Information))
        return;
    const QString report = PasteLessons(document, structure, gridState, scheduler, assignments, teachers, lines);
    host.setStatusText(2, LessonCountsText(scheduler));
    prompts.message(report);
}

} // namespace kelvor
