/*
 * Builds a small timetable from strings and drives the index and the teacher's week as a
 * scheduling run would. The constructor writes fixed lessons into the grid and holds back those
 * marked "+", and startTeacher() enters these afterwards. It therefore has to run before a test
 * reads `week` or expects the run's lessons in `index`.
 */
#include "MiniWeek.h"

#include "document/ConditionFormat.h"
#include "document/LessonCell.h"
#include "scheduler/ScheduleConditions.h"

namespace kelvor::test {

MiniWeek::MiniWeek(int classCount, int dayCount, const DayShape &dayShape, const QStringList &rows)
    : classes(classCount), days(dayCount), shape(dayShape)
{
    // The number of rows decides the periods, whatever the caller's shape says.
    shape.periods = static_cast<int>(rows.size());
    // Two header rows and one label column surround the body: 3 classes, 2 days and 2 periods give
    // 4 x 7.
    grid.setSize(shape.periods + 2, classes * days + 1);
    for (int d = 0; d < days; ++d)
        for (int c = 1; c <= classes; ++c)
            grid.setText(1, d * classes + c, QStringLiteral("%1班").arg(c));
    for (int p = 1; p <= shape.periods; ++p) {
        const QStringList columns = rows[p - 1].split(QLatin1Char('|'));
        // Surplus texts are ignored, and columns without a text stay empty.
        for (int c = 1; c <= columns.size() && c < grid.columnCount(); ++c) {
            QString text = columns[c - 1].trimmed();
            if (text.isEmpty() || text == lessoncell::NoLesson) {
                grid.setText(p + 1, c, text);
                continue;
            }
            const bool byRun = text.endsWith(QLatin1Char('+'));
            if (byRun)
                text.chop(1);
            const QStringList parts = text.split(QLatin1Char('/'));
            if (byRun)
                runLessons_.append({p, c, parts.value(0), parts.value(1)});
            else
                grid.setText(p + 1, c, LessonCellText(parts.value(0), parts.value(1)));
        }
    }
    // Must follow the loop, so that the index starts with the fixed lessons and without the
    // held-back ones.
    index = std::make_unique<LessonIndex>(grid, days, names);
}

void MiniWeek::startTeacher(const QString &teacher)
{
    const int id = names.id(teacher);
    // Starting before the loop keeps the run's lessons apart from the fixed ones.
    week.start(*index, id);
    for (const auto &[p, c, subject, who] : runLessons_) {
        grid.setText(p + 1, c, LessonCellText(subject, who));
        index->place(p, c, names.id(subject), names.id(who));
        // Only an exact name counts, so a lesson shared by two teachers is not added to the week
        // here.
        if (who == teacher)
            week.place(index->dayOfColumn(c), p, shape);
    }
    // A second call would otherwise place the same lessons again.
    runLessons_.clear();
}

AssignmentRules MiniWeek::rulesFor(const QString &teacher, const QString &className,
                                   const QString &subject, const QString &subjectConditions,
                                   const QString &teacherConditions, const QString &classConditions)
{
    QList<ScheduleRecord> classRecords;
    for (const QString &entry : SplitConditionList(classConditions)) {
        ScheduleRecord record;
        // Entries that do not parse are dropped silently, so a mistyped condition acts like none.
        if (ParseClassCondition(entry, record))
            classRecords << record;
    }
    return LookUpRules(RecordsWith(ParseSubjectConditions(subjectConditions), &ScheduleRecord::Subject, subject),
                       RecordsWith(ParseTeacherConditions(teacherConditions), &ScheduleRecord::Teacher, teacher),
                       classRecords, className, subject, names);
}

QStringList CandidateTexts(const QList<Candidate> &candidates)
{
    QStringList texts;
    for (const Candidate &c : candidates)
        texts << QStringLiteral("%1*%2").arg(c.row).arg(c.column);
    return texts;
}

} // namespace kelvor::test
