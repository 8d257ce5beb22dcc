#include "assignments/Unscheduling.h"

#include "document/AppState.h"
#include "document/AssignmentFormat.h"
#include "document/DocumentHost.h"
#include "document/LessonCell.h"
#include "document/NameRename.h"
#include "document/LessonRules.h"
#include "document/LessonCell.h"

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

// Empties every lesson cell for which `take` (class label, lesson parts) says yes; `take`
// credits the lesson. Returns the number of cells emptied.
template <typename Take>
int takeLessons(MasterGrid &grid, Take take)
{
    MasterGrid::UpdateBatch batch(grid);
    int taken = 0;
    ForEachBodyCell(grid, [&](int r, int c) {
        const auto parts = ReadLessonCell(grid.text(r, c));
        if (!parts || !take(grid.text(ClassLabelRow, c), *parts))
            return;
        grid.setTextAndBackground(r, c, QString(), colours::White);
        ++taken;
    });
    return taken;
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

} // namespace

int UnscheduleTeacherLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                             AssignmentState &assignments, DocumentHost &host, const QString &teacher)
{
    const int moved = takeLessons(grid.gMasterGrid, [&](const QString &classLabel, const LessonParts &lesson) {
        if (!NamesTeacher(lesson.teacher, teacher))
            return false;
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson.teacher, classLabel, lesson.subject);
        return true;
    });
    countUnscheduled(document, grid, scheduler, assignments, host, moved);
    return moved;
}

int UnscheduleClassSubjectLessons(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                                  AssignmentState &assignments, DocumentHost &host, const QString &classLabel,
                                  const QString &subject)
{
    const int moved = takeLessons(grid.gMasterGrid, [&](const QString &label, const LessonParts &lesson) {
        if (label != classLabel || lesson.subject != subject)
            return false;
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson.teacher, classLabel, subject);
        return true;
    });
    countUnscheduled(document, grid, scheduler, assignments, host, moved);
    return moved;
}

int UnscheduleEveryLesson(DocumentState &document, MasterGridState &grid, SchedulerState &scheduler,
                          AssignmentState &assignments, DocumentHost &host)
{
    MasterGrid &cells = grid.gMasterGrid;
    MasterGrid::UpdateBatch batch(cells);
    const int moved = takeLessons(cells, [&](const QString &classLabel, const LessonParts &lesson) {
        AddUnplacedLesson(scheduler.gUnplacedLessonBuffer, lesson.teacher, classLabel, lesson.subject);
        return true;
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
    const int placed = takeLessons(grid.gMasterGrid, [&](const QString &label, const LessonParts &lesson) {
        return label == classLabel && lesson.subject == subject && NamesTeacher(lesson.teacher, teacher);
    });
    addDeletedLessons(assignments, classLabel, subject, placed);
    countUnscheduled(document, grid, scheduler, assignments, host, placed);

    // The lessons of the pair waiting in the buffer, the teacher's own and those he shares.
    QStringList keys;
    for (const ScheduleRecord &record : std::as_const(scheduler.gUnplacedLessonBuffer))
        if (NamesTeacher(record.Teacher, teacher))
            keys << record.Teacher;
    int waiting = 0;
    for (const QString &key : std::as_const(keys))
        while (TakeUnplacedLesson(scheduler.gUnplacedLessonBuffer, key, classLabel, subject))
            ++waiting;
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
    if (item)
        addLessons(scheduler.gUnplacedLessonBuffer, teacher, classLabel, subject, item->periods);
    // The buffer is saved with the timetable; the allocation save then saves both.
    document.gDocumentModified = true;
    assignments.gAllocationChangedGrid = true;
    return true;
}

} // namespace kelvor
