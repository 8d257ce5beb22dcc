#include "assignments/Unscheduling.h"

#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/DocumentHost.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/LessonRules.h"
#include "document/LessonCell.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kelvor {
namespace {

// Row 1 of a DayColumnsLayout column: the class of the lessons below.
constexpr int ClassLabelRow = 1;

void addLessons(QList<ScheduleRecord> &buffer, const QString &teacher, const QString &classLabel,
                const QString &subject, int count)
{
    for (int i = 0; i < count; ++i)
        AddUnplacedLesson(buffer, teacher, classLabel, subject);
}

// Empties every lesson cell that `take` (class label, lesson parts) takes: it credits the
// lesson and returns the buffer key the lesson went to (empty: to 被删除的课), or nothing to
// leave the cell. Every move is kept, so that dropped changes can undo it. Returns the number
// of cells emptied.
template <typename Take>
int takeLessons(MasterGrid &grid, AssignmentState &assignments, Take take)
{
    MasterGrid::UpdateBatch batch(grid);
    int taken = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        const auto parts = ReadLessonCell(grid.text(r, c));
        if (!parts)
            return;
        const QString classLabel = grid.text(ClassLabelRow, c);
        const std::optional<QString> key = take(classLabel, *parts);
        if (!key)
            return;
        assignments.gAllocationLessonMoves << AllocationLessonMove{.kind = AllocationLessonMove::Kind::FromCell,
                                                                   .classLabel = classLabel,
                                                                   .subject = parts->subject,
                                                                   .key = *key,
                                                                   .row = r,
                                                                   .column = c,
                                                                   .cellText = grid.text(r, c),
                                                                   .background = grid.background(r, c)};
        grid.setTextAndBackground(r, c, QString(), colours::White);
        ++taken;
    });
    return taken;
}

// The lesson waits under its teacher part: the key a lesson taken out of the grid goes to.
std::optional<QString> waitsUnderTeacher(QList<ScheduleRecord> &buffer, const QString &classLabel,
                                         const LessonParts &lesson)
{
    AddUnplacedLesson(buffer, lesson.teacher, classLabel, lesson.subject);
    return lesson.teacher;
}

// Lessons that left the grid: the counts, the status bar and the flags that make the
// allocation save save the timetable too.
void countUnscheduled(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                      AssignmentState &assignments, DocumentHost &host, int lessons)
{
    if (lessons <= 0)
        return;
    RecountLessons(scheduler, grid, assignments);
    host.setStatusText(2, LessonCountsText(scheduler));
    document.gDocumentModified = true;
    assignments.gAllocationChangedGrid = true;
}

// gDeletedLessons: AssignmentItems each followed by ",". The position of the first item of a
// class and subject, -1 when there is none.
qsizetype findDeletedItem(const QStringList &items, const QString &classLabel, const QString &subject)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (const auto item = AssignmentItem::parse(items[i]);
            item && item->className == classLabel && item->subject == subject)
            return i;
    return -1;
}

QStringList deletedItems(const QString &list)
{
    QStringList items = list.split(QLatin1Char(','));
    items.removeAll(QString());
    return items;
}

QString deletedListText(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QLatin1Char(',');
    return text;
}

// Adds lessons of a class and subject to gDeletedLessons: one item per pair.
void addDeletedLessons(AssignmentState &assignments, const QString &classLabel, const QString &subject, int count)
{
    if (count <= 0)
        return;
    QStringList items = deletedItems(assignments.gDeletedLessons);
    const qsizetype at = findDeletedItem(items, classLabel, subject);
    AssignmentItem item{classLabel, subject, count, assign::Unit};
    if (at >= 0) {
        item.periods += AssignmentItem::parse(items[at])->periods;
        items[at] = item.text();
    } else {
        items << item.text();
    }
    assignments.gDeletedLessons = deletedListText(items);
}

// Keeps a move of lessons between the buffer and 被删除的课.
void keepCountedMove(AssignmentState &assignments, AllocationLessonMove::Kind kind, const QString &classLabel,
                     const QString &subject, const QString &key, int count)
{
    AllocationLessonMove move;
    move.kind = kind;
    move.classLabel = classLabel;
    move.subject = subject;
    move.key = key;
    move.count = count;
    assignments.gAllocationLessonMoves << move;
}

// Takes up to `count` lessons of a class and subject from gDeletedLessons; the number taken.
int takeDeletedLessons(AssignmentState &assignments, const QString &classLabel, const QString &subject, int count)
{
    QStringList items = deletedItems(assignments.gDeletedLessons);
    const qsizetype at = findDeletedItem(items, classLabel, subject);
    if (at < 0 || count <= 0)
        return 0;
    AssignmentItem item = *AssignmentItem::parse(items[at]);
    const int taken = std::clamp(item.periods, 0, count);
    item.periods -= taken;
    if (item.periods > 0)
        items[at] = item.text();
    else
        items.removeAt(at);
    assignments.gDeletedLessons = deletedListText(items);
    return taken;
}

// Takes up to `count` lessons of a class and subject waiting under the key; the number taken.
int takeWaitingLessons(QList<ScheduleRecord> &buffer, const QString &key, const QString &classLabel,
                       const QString &subject, int count)
{
    int taken = 0;
    while (taken < count && TakeUnplacedLesson(buffer, key, classLabel, subject))
        ++taken;
    return taken;
}

} // namespace

int UnscheduleTeacherLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                             AssignmentState &assignments, DocumentHost &host, const QString &teacher)
{
    const int moved = takeLessons(grid.gMasterGrid, assignments,
                                  [&](const QString &classLabel, const LessonParts &lesson) -> std::optional<QString> {
        if (!NamesTeacher(lesson.teacher, teacher))
            return std::nullopt;
        return waitsUnderTeacher(scheduler.gUnplacedLessonBuffer, classLabel, lesson);
    });
    countUnscheduled(document, grid, scheduler, assignments, host, moved);
    return moved;
}

int UnscheduleClassSubjectLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                                  AssignmentState &assignments, DocumentHost &host, const QString &classLabel,
                                  const QString &subject)
{
    const int moved = takeLessons(grid.gMasterGrid, assignments,
                                  [&](const QString &label, const LessonParts &lesson) -> std::optional<QString> {
        if (label != classLabel || lesson.subject != subject)
            return std::nullopt;
        return waitsUnderTeacher(scheduler.gUnplacedLessonBuffer, label, lesson);
    });
    countUnscheduled(document, grid, scheduler, assignments, host, moved);
    return moved;
}

int UnscheduleEveryLesson(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                          AssignmentState &assignments, DocumentHost &host)
{
    MasterGrid &cells = grid.gMasterGrid;
    MasterGrid::UpdateBatch batch(cells);
    const int moved = takeLessons(cells, assignments, [&](const QString &classLabel, const LessonParts &lesson) {
        return waitsUnderTeacher(scheduler.gUnplacedLessonBuffer, classLabel, lesson);
    });
    // What is left apart from "不排" is no lesson: it goes without being counted.
    bool changed = false;
    ForEachBodyCell(cells, [&](int r, int c) {
        const QString &text = cells.text(r, c);
        if (text == lessoncell::NoLesson)
            return;
        changed = changed || !text.isEmpty();
        if (!text.isEmpty() || cells.background(r, c) != colours::White)
            cells.setTextAndBackground(r, c, QString(), colours::White);
    });
    countUnscheduled(document, grid, scheduler, assignments, host, moved);
    if (changed && moved == 0) {
        document.gDocumentModified = true;
        assignments.gAllocationChangedGrid = true;
    }
    return moved;
}

int RenameTeacherLessons(MasterGrid &grid, const QString &before, const QString &after,
                         const QStringList &subjects)
{
    MasterGrid::UpdateBatch batch(grid);
    int renamed = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        const auto lesson = ReadLessonCell(grid.text(r, c));
        if (!lesson || !subjects.contains(lesson->subject) || !NamesTeacher(lesson->teacher, before))
            return;
        grid.setText(r, c, RenameTeacherInLessonCell(grid.text(r, c), before, after));
        ++renamed;
    });
    return renamed;
}

int UnscheduleTeacherAssignment(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                                AssignmentState &assignments, DocumentHost &host, const QString &teacher,
                                const QString &classLabel, const QString &subject)
{
    const int placed = takeLessons(grid.gMasterGrid, assignments,
                                   [&](const QString &label, const LessonParts &lesson) -> std::optional<QString> {
        if (label == classLabel && lesson.subject == subject && NamesTeacher(lesson.teacher, teacher))
            return QString(); // into 被删除的课
        return std::nullopt;
    });
    addDeletedLessons(assignments, classLabel, subject, placed);
    countUnscheduled(document, grid, scheduler, assignments, host, placed);

    // The lessons of the pair waiting in the buffer, the teacher's own and those he shares.
    QStringList keys;
    for (const ScheduleRecord &record : std::as_const(scheduler.gUnplacedLessonBuffer))
        if (NamesTeacher(record.Teacher, teacher))
            keys << record.Teacher;
    int waiting = 0;
    for (const QString &key : std::as_const(keys)) {
        const int taken = takeWaitingLessons(scheduler.gUnplacedLessonBuffer, key, classLabel, subject,
                                             std::numeric_limits<int>::max());
        if (taken > 0)
            keepCountedMove(assignments, AllocationLessonMove::Kind::WaitingDeleted, classLabel, subject, key,
                            taken);
        waiting += taken;
    }
    if (waiting > 0) {
        addDeletedLessons(assignments, classLabel, subject, waiting);
        document.gDocumentModified = true;
        assignments.gAllocationChangedGrid = true;
    }
    host.setStatusText(2, LessonCountsText(scheduler));
    return placed;
}

bool ReattachDeletedLessons(DocumentState &document, SchedulerState &scheduler, AssignmentState &assignments,
                            const QString &teacher, const QString &classLabel, const QString &subject)
{
    QStringList items = deletedItems(assignments.gDeletedLessons);
    const qsizetype at = findDeletedItem(items, classLabel, subject);
    if (at < 0)
        return false;
    const auto item = AssignmentItem::parse(items.takeAt(at));
    assignments.gDeletedLessons = deletedListText(items);
    if (item && item->periods > 0) {
        addLessons(scheduler.gUnplacedLessonBuffer, teacher, classLabel, subject, item->periods);
        keepCountedMove(assignments, AllocationLessonMove::Kind::DeletedWaiting, classLabel, subject, teacher,
                        item->periods);
    }
    // The buffer is saved with the timetable; the allocation save then saves both.
    document.gDocumentModified = true;
    assignments.gAllocationChangedGrid = true;
    return true;
}

namespace {

// The cell of a lesson that left it can take it back: the grid shows its days, the cell is
// still there, holds the lesson's class and is free.
bool cellTakesBack(const MasterGridState &grid, const AllocationLessonMove &move)
{
    const MasterGrid &cells = grid.gMasterGrid;
    return !grid.gHeaderFlipped && move.row > ClassLabelRow && move.row < cells.rowCount() && move.column >= 1
           && move.column < cells.columnCount() && cells.text(ClassLabelRow, move.column) == move.classLabel
           && cells.text(move.row, move.column).isEmpty();
}

} // namespace

int UndoAllocationLessonMoves(MasterGridState &grid, SchedulerState &scheduler, AssignmentState &assignments,
                              DocumentHost &host, const QStringList &teachers)
{
    QList<AllocationLessonMove> moves;
    moves.swap(assignments.gAllocationLessonMoves);
    assignments.gAllocationChangedGrid = false;
    if (moves.isEmpty())
        return 0;
    QList<ScheduleRecord> &buffer = scheduler.gUnplacedLessonBuffer;
    MasterGrid &cells = grid.gMasterGrid;
    MasterGrid::UpdateBatch batch(cells);
    int restored = 0;
    for (auto move = moves.crbegin(); move != moves.crend(); ++move) {
        const QString &classLabel = move->classLabel;
        const QString &subject = move->subject;
        switch (move->kind) {
        case AllocationLessonMove::Kind::DeletedWaiting:
            addDeletedLessons(assignments, classLabel, subject,
                              takeWaitingLessons(buffer, move->key, classLabel, subject, move->count));
            break;
        case AllocationLessonMove::Kind::WaitingDeleted:
            for (int n = takeDeletedLessons(assignments, classLabel, subject, move->count); n > 0; --n)
                AddUnplacedLesson(buffer, move->key, classLabel, subject, teachers);
            break;
        case AllocationLessonMove::Kind::FromCell: {
            // A lesson that has gone on from where the move put it stays where it is now.
            const bool there = move->key.isEmpty() ? takeDeletedLessons(assignments, classLabel, subject, 1) == 1
                                                   : TakeUnplacedLesson(buffer, move->key, classLabel, subject);
            if (!there)
                break;
            if (cellTakesBack(grid, *move)) {
                cells.setTextAndBackground(move->row, move->column, move->cellText, move->background);
                ++restored;
            } else {
                AddUnplacedLesson(buffer, SplitLessonText(move->cellText).teacher, classLabel, subject, teachers);
            }
            break;
        }
        }
    }
    RecountLessons(scheduler, grid, assignments);
    host.setStatusText(2, LessonCountsText(scheduler));
    return restored;
}

} // namespace kelvor
