/*
 * Turns the master grid into a week of lesson cells, works out from it which lessons of an absent
 * teacher need cover and who is free to take them, and merges a filled form into the attendance
 * rows. The text built by LessonToCoverText is the shared key: it is offered as a lesson, stored
 * in a row's details, compared there letter for letter, and parsed back by LessonPeriod.
 * AddAttendanceEntry changes only the form and the rows in memory; writing them to the database is
 * left to AttendanceRows::save.
 */
#include "attendance/AttendanceEntry.h"

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/SchoolStructure.h"
#include "document/LessonCell.h"

namespace kelvor {

namespace text = attendancetext;

namespace {

bool IsLateOrEarly(const QString &kind)
{
    return kind == text::Late || kind == text::Early;
}

// An item with an empty kind is passed over even when its name matches, so its rows follow the
// merge rules of an ordinary kind.
bool IsExtraItem(const QString &kind, const QList<ExtraAttendanceItem> &extras)
{
    for (const ExtraAttendanceItem &item : extras) {
        if (!item.kind.isEmpty() && item.name == kind)
            return true;
    }
    return false;
}

// The count a 详细情况 stands for when a merge adds one: a count text its number, one
// lesson 1, nothing 0.
int DetailsCount(QString details)
{
    if (details.isEmpty())
        return 0;
    // "共3节" is stripped to "3" and gives 3, so the leave merge can write "共4节" next.
    if (details.startsWith(QStringLiteral("共"))) {
        details.remove(QStringLiteral("共"));
        details.remove(text::UnitTimes);
        details.remove(text::UnitPeriod);
        return TextToInt(details);
    }
    return 1;
}

// Adds the half-day to a 所属午别 text unless it is there already.
void MergeHalfDay(AttendanceRow &row, const QString &unit, const QString &halfDay)
{
    // A day unit overrides whatever half-days were gathered before. Otherwise a second, different
    // half-day is joined on, and a repeated one changes nothing.
    if (unit == text::UnitDay)
        row.halfDay = text::WholeDay;
    else if (!row.halfDay.contains(halfDay))
        row.halfDay = row.halfDay.isEmpty() ? halfDay : row.halfDay + text::HalfDayJoin + halfDay;
}

void CountOne(AttendanceRow &row, const QString &unit)
{
    if (unit == text::UnitPeriod)
        row.periods = 1;
    else if (unit == text::UnitTimes)
        row.times = 1;
    else
        row.days = 1;
}

// Tells a lesson text from a count: "第3节 " with a class and a subject has several words, "共3节"
// only one. LessonPeriod is compared only between texts that pass this test.
bool TwoWords(const QString &details)
{
    return details.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 2;
}

} // namespace

AttendanceWeek AttendanceWeek::read(const DocumentState &document, const SchoolStructureState &structure,
                                    const MasterGridState &grid)
{
    AttendanceWeek week;
    week.days = EffectiveDaysPerWeek(structure);
    week.periods = structure.gMaxDailyPeriods.PeriodsPerDay;
    week.morningPeriods = structure.gMaxDailyPeriods.MorningPeriods;
    const QStringList gradeNames = SplitGradeNames(
        ReadDocumentValue(document.gDocumentPath, ProgramDocumentPassword(), school::ClassSection, school::GradeNamesKey));
    week.classes = ClassLabels(gradeNames, structure.gGradeTable);
    const int classCount = int(week.classes.size());
    for (int d = 1; d <= week.days; ++d) {
        for (int c = 1; c <= classCount; ++c) {
            // Columns run through the classes of day 1, then those of day 2. With 12 classes,
            // class 3 of day 2 is column (2 - 1) * 12 + 3 = 15.
            const int column = (d - 1) * classCount + c;
            QStringList periods;
            // Period 1 stands in grid row 2 but at index 0 of a snapshot column. A missing grid
            // cell adds an empty string, so later periods keep their index.
            for (int p = 1; p <= week.periods; ++p) {
                // The flipped view keeps the DayColumnsLayout body in its snapshot.
                if (grid.gHeaderFlipped)
                    periods << grid.gGridSnapshot.value(column - 1).value(p - 1);
                else
                    periods << (grid.gMasterGrid.contains(p + 1, column) ? grid.gMasterGrid.text(p + 1, column)
                                                                        : QString());
            }
            week.cells << periods;
        }
    }
    return week;
}

QString AttendanceWeek::cell(int period, int day, int classIndex) const
{
    // An index outside the lists gives an empty string, so period 0 is harmless. A classIndex
    // above the class count would land in the next day's cells, so callers keep to
    // 1..classes.size().
    return cells.value((day - 1) * int(classes.size()) + classIndex - 1).value(period - 1);
}

QString AttendanceWeek::halfDayOf(int period) const
{
    return period > morningPeriods ? text::Afternoon : text::Morning;
}

// Saved rows hold this text in their details and are matched by equality, so a changed format
// would no longer match lessons already recorded.
QString LessonToCoverText(int period, const QString &className, const QString &subject)
{
    return QStringLiteral("第") + QString::number(period) + QStringLiteral("节 ") + className + QLatin1Char(' ')
        + subject;
}

int LessonPeriod(const QString &lesson)
{
    QString word = lesson.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    word.remove(QStringLiteral("第"));
    word.remove(text::UnitPeriod);
    return TextToInt(word);
}

QStringList ListLessonsToCover(const AttendanceWeek &week, const QString &teacher, const QDate &date,
                               const AttendanceRows &rows)
{
    // Day 1 is Monday. In a five-day week a Saturday (6) is past week.days and gives no lessons.
    const int day = date.isValid() ? date.dayOfWeek() : 0;
    if (teacher.isEmpty() || day < 1 || day > week.days)
        return {};
    QStringList lessons;
    for (int p = 1; p <= week.periods; ++p) {
        for (int c = 1; c <= week.classes.size(); ++c) {
            const std::optional<LessonParts> lesson = ReadLessonCell(week.cell(p, day, c));
            if (!lesson || !NamesTeacher(lesson->teacher, teacher))
                continue;
            const QString item = LessonToCoverText(p, week.classes[c - 1], lesson->subject);
            bool taken = false;
            for (const AttendanceRow &row : rows.rows()) {
                // The row's name is left out of the comparison on purpose: a 代课 row carries the
                // substitute's name, and only its date and lesson text link it to the absent
                // teacher.
                if (row.date == date && row.details == item && (row.isSubstitute() || IsLateOrEarly(row.kind)))
                    taken = true;
            }
            if (!taken)
                lessons << item;
        }
    }
    return lessons;
}

QStringList ListFreeSubstitutes(const AttendanceWeek &week, const QStringList &teachers,
                                const QString &lesson, const QDate &date, bool lateOrEarly,
                                const AttendanceRows &rows)
{
    if (lateOrEarly || !date.isValid())
        return {};
    const int period = LessonPeriod(lesson);
    const int day = date.dayOfWeek();
    QStringList busyParts;
    // On a day past the teaching days no grid lesson makes anyone busy, so only the attendance
    // rows can rule a teacher out.
    if (day <= week.days) {
        for (int c = 1; c <= week.classes.size(); ++c) {
            if (const std::optional<LessonParts> parts = ReadLessonCell(week.cell(period, day, c)))
                busyParts << parts->teacher;
        }
    }
    QStringList free;
    for (const QString &teacher : teachers) {
        bool unavailable = false;
        for (const AttendanceRow &row : rows.rows()) {
            if (row.date != date || row.name != teacher)
                continue;
            // A row that is no 代课 row rules the teacher out for the whole date, whatever its
            // period. A 代课 row blocks only its own period: someone covering period 3 is still free
            // for period 4.
            if (!row.isSubstitute() || LessonPeriod(row.details) == period)
                unavailable = true;
        }
        for (const QString &part : busyParts) {
            if (NamesTeacher(part, teacher))
                unavailable = true;
        }
        if (!unavailable)
            free << teacher;
    }
    return free;
}

// Works in two steps: the absence row is added or merged first, then the substitute's row is
// added. A return from the second step, for want of a lesson or because of a conflict, leaves the
// first step's row in place and refreshed false.
AttendanceEntryResult AddAttendanceEntry(AttendanceEntryForm &form, AttendanceRows &rows,
                                         const QList<ExtraAttendanceItem> &extras, const AttendanceWeek &week)
{
    AttendanceEntryResult result;
    if (form.absentTeacher.isEmpty()) {
        result.message = text::ChooseTeacher;
        return result;
    }
    // With chosenLesson at -1 the lesson is empty, and period 0 then counts as morning. The text
    // is a copy, so it stays valid when the lesson is later removed from the form's list.
    const QString lesson = form.lessons.value(form.chosenLesson);
    const QString halfDay = week.halfDayOf(lesson.isEmpty() ? 0 : LessonPeriod(lesson));
    const QString &kind = form.kind;
    const QString &unit = form.unit;

    // The search runs from the end, so the row added last wins among several of the same teacher,
    // date and kind.
    int match = -1;
    for (int i = rows.count() - 1; i >= 0 && match < 0; --i) {
        const AttendanceRow &row = rows.at(i);
        if (row.name == form.absentTeacher && row.date == form.date && row.kind == kind)
            match = i;
    }
    if (match >= 0) {
        const AttendanceRow &row = rows.at(match);
        // Late, early and extra-item rows each stand for one lesson, so another lesson gets a row
        // of its own. A truancy row does the same unless it already covers the whole day.
        if ((IsLateOrEarly(kind) || IsExtraItem(kind, extras)) && row.details != lesson)
            match = -1;
        else if (kind == text::Truancy && row.details != lesson && row.halfDay != text::WholeDay)
            match = -1;
    }

    if (match < 0) {
        // Without leave and without lessons left to miss there is nothing to record, so the form
        // and rows stay untouched and no message is given.
        if (!form.leave && form.lessons.isEmpty())
            return result;
        AttendanceRow row;
        row.name = form.absentTeacher;
        row.date = form.date;
        row.weekday = WeekdayText(form.date);
        row.kind = kind;
        const bool wholeDay = unit == text::UnitDay;
        // A whole day stores the number of lessons still listed, such as "共4节" for four, which
        // lessonsToCover reads back later.
        row.details = wholeDay ? QStringLiteral("共%1节").arg(form.lessons.size()) : lesson;
        row.halfDay = wholeDay ? text::WholeDay : halfDay;
        CountOne(row, unit);
        rows.append(row);
        // The lesson leaves the list at once, and the chosen index is reset because positions
        // behind it have shifted.
        if (!form.leave && IsLateOrEarly(kind) && !lesson.isEmpty()) {
            form.lessons.removeOne(lesson);
            form.chosenLesson = -1;
        }
    } else if (form.leave) {
        AttendanceRow &row = rows.edit(match);
        // The half-day is merged first because the next test reads it: a whole-day row keeps its
        // details. Otherwise a row naming one lesson becomes "共2节" with periods 2, and the next
        // merge makes it "共3节" with 3.
        MergeHalfDay(row, unit, halfDay);
        if (row.halfDay != text::WholeDay && unit != text::UnitDay)
            row.details = QStringLiteral("共") + QString::number(DetailsCount(row.details) + 1) + unit;
        if (unit == text::UnitPeriod)
            ++row.periods;
        else if (unit == text::UnitTimes)
            ++row.times;
    } else {
        if (form.lessons.isEmpty())
            return result;
        MergeHalfDay(rows.edit(match), unit, halfDay);
    }

    if (!form.substitute.isEmpty()) {
        if (lesson.isEmpty())
            return result;
        int conflict = -1;
        // There is no break, so with several conflicts the cursor goes to the last one. A conflict
        // is either the substitute already having a row for a lesson in that period, or anyone
        // already covering this very lesson.
        for (int i = 0; i < rows.count(); ++i) {
            const AttendanceRow &row = rows.at(i);
            if (row.date != form.date)
                continue;
            const bool samePeriod = row.name == form.substitute && TwoWords(row.details) && TwoWords(lesson)
                && LessonPeriod(row.details) == LessonPeriod(lesson);
            const bool covered = row.isSubstitute() && row.details == lesson;
            if (samePeriod || covered)
                conflict = i;
        }
        if (conflict >= 0) {
            result.message = text::AlreadyCovered;
            result.currentRow = conflict;
            return result;
        }
        AttendanceRow row;
        row.name = form.substitute;
        row.date = form.date;
        row.weekday = WeekdayText(form.date);
        row.kind = text::Substitute;
        row.details = lesson;
        row.halfDay = halfDay;
        row.periods = 1;
        rows.append(row);
        form.lessons.removeOne(lesson);
        form.chosenLesson = -1;
        // The substitute's name and the chosen index are separate fields of the form; the range
        // check keeps removeAt valid when no list item is chosen.
        if (form.chosenSubstitute >= 0 && form.chosenSubstitute < form.substitutes.size())
            form.substitutes.removeAt(form.chosenSubstitute);
        form.chosenSubstitute = -1;
    }

    // Entries without a substitute arrive here too. This is the only place that reports
    // completion.
    result.refreshed = true;
    result.currentRow = rows.count() - 1;
    form.substitute.clear();
    return result;
}

} // namespace kelvor
