/*
 * Colours red the lessons that break a per-day subject condition, judging one body column, a
 * class's day, at a time. The rules are read from the document once per check; then old marks are
 * reset, and each column is counted and marked. The reset must come before the first marking, or
 * it would wipe new marks. The closing message depends on whether some column received a mark.
 */
#include "scheduler/DailyLimits.h"

#include "document/AppState.h"
#include "document/DocumentGates.h"
#include "document/ConditionFormat.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "platform/Colour.h"
#include "platform/Prompts.h"
#include "scheduler/ScheduleConditions.h"
#include "scheduler/SchedulerTexts.h"

#include <QHash>

namespace kelvor {
namespace {

// The subject of every lesson cell of one body column, by row; empty for other cells.
QStringList columnSubjects(const MasterGrid &grid, int column)
{
    // Rows without a lesson get an empty entry, so index i stands for row FirstBodyRow + i;
    // markSubjects turns the index back into a row that way.
    QStringList subjects;
    for (int r = FirstBodyRow; r < grid.rowCount(); ++r) {
        const QString &text = grid.text(r, column);
        const bool lesson = !text.isEmpty() && text != lessoncell::NoLesson;
        subjects << (lesson ? SplitLessonText(text).subject : QString());
    }
    return subjects;
}

// Marks in red the cells of the column whose subject is in `marked`; true when any.
bool markSubjects(MasterGrid &grid, int column, const QStringList &subjects, const QSet<QString> &marked)
{
    bool any = false;
    for (int i = 0; i < subjects.size(); ++i) {
        if (subjects[i].isEmpty() || !marked.contains(subjects[i]))
            continue;
        grid.setTextColour(FirstBodyRow + i, column, colours::Red);
        any = true;
    }
    return any;
}

// A subject may carry several limits, and the strictest decides: with limits 2 and 3, three
// lessons are marked because 2 < 3.
struct Rules {
    QHash<QString, QList<int>> limits;       // subject → every "一天不超过" limit
    QList<QPair<QString, QString>> staggered; // "同一班一天内错开" pairs, as stored
};

Rules readRules(const QString &documentPath)
{
    const QString list = ReadDocumentValue(documentPath, ProgramDocumentPassword(),
                                           conditions::Section, conditions::SubjectListKey);
    Rules rules;
    const QList<ScheduleRecord> records = ParseSubjectConditions(list);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ScheduleRecord &record = records[i];
        if (record.Kind == conditionkind::DailyLimit) {
            rules.limits[record.Subject] << record.Number;
        } else if (record.Kind == conditionkind::StaggerDay) {
            // A pair kind comes as a record and its mirror: one pair is enough.
            rules.staggered << qMakePair(record.Subject, record.Reference);
            // With a pair at indexes 0 and 1, the loop goes on at 2. This relies on
            // ParseSubjectConditions storing the mirror right behind its record.
            ++i;
        }
    }
    return rules;
}

// The check on a grid in DayColumnsLayout.
void markDailyLimits(const QString &documentPath, MasterGrid &grid, Prompts &prompts)
{
    const Rules rules = readRules(documentPath);
    bool found = false;
    {
        // The inner scope ends the batch before the message is shown.
        MasterGrid::UpdateBatch batch(grid);
        ForEachBodyCell(grid, [&](int r, int c) {
            if (grid.textColour(r, c) == colours::Red)
                grid.setTextColour(r, c, colours::Black);
        });
        for (int c = FirstBodyColumn; c < grid.columnCount(); ++c) {
            const QStringList subjects = columnSubjects(grid, c);
            QHash<QString, int> counts;
            for (const QString &subject : subjects)
                if (!subject.isEmpty())
                    ++counts[subject];
            QSet<QString> marked;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                // A limit of 0 therefore marks nothing for a single lesson, but does for two.
                if (it.value() < 2)
                    continue; // one lesson a day is never held against a limit
                // A subject without a limit yields an empty list, so the loop body is skipped.
                for (int limit : rules.limits.value(it.key()))
                    if (limit < it.value())
                        marked.insert(it.key());
            }
            // One lesson of each subject is enough here; all lessons of both are then marked.
            for (const auto &[first, second] : rules.staggered)
                if (counts.contains(first) && counts.contains(second))
                    marked << first << second;
            // markSubjects stands before the || on purpose: the other way round, columns after the
            // first hit would be left unmarked.
            found = markSubjects(grid, c, subjects, marked) || found;
        }
    }
    prompts.message(found ? dailylimittext::Marked : dailylimittext::NoneMarked, MessageIcon::Information);
}

} // namespace

void CheckDailyLimits(const DocumentState &document, MasterGridState &gridState, Prompts &prompts,
                      DocumentGates &gates)
{
    // The document check comes first; without a document the layout is not touched.
    if (!gates.requireDocument() || !BringGridToDayColumns(gridState, gates))
        return;
    markDailyLimits(document.gDocumentPath, gridState.gMasterGrid, prompts);
}

} // namespace kelvor
