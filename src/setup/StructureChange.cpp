/*
 * Carries stored lesson positions over to a new grid layout when classes, days or periods change.
 * GridGeometry converts both ways between a cell and its class, day and period; a stored position
 * is decoded with the old geometry and encoded again with the new one. RelocateStoredLessons does
 * this for placed lessons, fixed marks and closed slots in one batch and books placed lessons that
 * lost their cell as unplaced. The class label links the two layouts, so a class under another
 * label counts as gone.
 */
#include "setup/StructureChange.h"

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonRules.h"
#include "document/TimetableSections.h"

namespace kelvor {
namespace {

const QString EntryJoin = QStringLiteral("|");
const QString FieldJoin = QStringLiteral(",");

// What became of one stored position.
enum class Fate { Dropped, Moved, Lost };

// `slot` is filled for Moved and Lost, `cell` only for Moved.
struct Relocated {
    Fate fate = Fate::Dropped;
    GridGeometry::Slot slot;
    GridGeometry::Cell cell;
};

Relocated relocate(const GridGeometry &before, const GridGeometry &after, const QString &row,
                   const QString &column)
{
    Relocated result;
    const std::optional<GridGeometry::Slot> slot = before.slotAt(TextToInt(row), TextToInt(column));
    if (!slot)
        return result;
    result.slot = *slot;
    if (const std::optional<GridGeometry::Cell> cell = after.cellOf(*slot)) {
        result.fate = Fate::Moved;
        result.cell = *cell;
    } else {
        result.fate = Fate::Lost;
    }
    return result;
}

struct LostLesson {
    QString teacher;
    QString classLabel;
    QString subject;
};

// Relocates a dump; lessons whose cell is gone are collected in `lost` when given.
QString relocateDump(const QString &dump, int fields, const GridGeometry &before,
                     const GridGeometry &after, QList<LostLesson> *lost, int *kept)
{
    // Entries begin with row and column. Only the four-field form has subject and teacher in parts
    // 2 and 3, so `lost` may be given only with fields = 4.
    QStringList out;
    for (const QString &entry : dump.split(EntryJoin, Qt::SkipEmptyParts)) {
        QStringList parts = entry.split(FieldJoin);
        if (parts.size() != fields)
            continue;
        const Relocated r = relocate(before, after, parts[0], parts[1]);
        if (r.fate == Fate::Moved) {
            // When three classes become four and the class stays second, its day 2, period 3 goes
            // from "4,5" to "4,6".
            parts[0] = QString::number(r.cell.row);
            parts[1] = QString::number(r.cell.column);
            out << parts.join(FieldJoin);
        } else if (r.fate == Fate::Lost && lost) {
            lost->append({parts[3], r.slot.classLabel, parts[2]});
        }
    }
    if (kept)
        *kept = static_cast<int>(out.size());
    return out.join(EntryJoin);
}

void writeWhenChanged(DocumentBatch &batch, const QString &section, const QString &key,
                      const QString &before, const QString &after)
{
    if (before != after)
        batch.write(section, key, after);
}

} // namespace

GridGeometry::GridGeometry(const QStringList &gradeNames, const QList<GradeInfo> &gradeTable,
                           int days, int periods)
    : labels_(ClassLabels(gradeNames, gradeTable)), days_(days > 0 ? days : 5),
      periods_(std::max(periods, 0))
{
    // value() returns the place an equal label already holds, so a repeat leaves the first place
    // standing.
    for (int i = 0; i < labels_.size(); ++i)
        places_.insert(labels_[i], places_.value(labels_[i], i + 1));
}

std::optional<GridGeometry::Slot> GridGeometry::slotAt(int row, int column) const
{
    const int classes = classCount();
    const int period = row - 1;
    // Row 1 gives period 0 and is refused, so the body starts at row 2. The test for no classes
    // also keeps the lines below from dividing by zero.
    if (classes == 0 || period < 1 || period > periods_ || column < 1 || column > classes * days_)
        return std::nullopt;
    // With 3 classes, row 4 and column 5 give the second class (4 % 3 = 1), day 2 (4 / 3 + 1) and
    // period 3.
    return Slot{labels_[(column - 1) % classes], (column - 1) / classes + 1, period};
}

std::optional<GridGeometry::Cell> GridGeometry::cellOf(const Slot &slot) const
{
    const auto place = places_.constFind(slot.classLabel);
    if (place == places_.constEnd() || slot.day < 1 || slot.day > days_ || slot.period < 1 ||
        slot.period > periods_)
        return std::nullopt;
    return Cell{slot.period + 1, (slot.day - 1) * classCount() + *place};
}

GridGeometry StoredGridGeometry(const QString &documentPath)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    // A local structure takes the stored values, so the program's loaded one stays as it is.
    SchoolStructureState stored;
    LoadSchoolStructure(stored, document);
    stored.gDaysPerWeek = StoredDaysPerWeek(document);
    return GridGeometry(SplitGradeNames(document.read(school::ClassSection, school::GradeNamesKey)),
                        stored.gGradeTable, EffectiveDaysPerWeek(stored), stored.gMaxDailyPeriods.PeriodsPerDay);
}

int RelocateStoredLessons(DocumentBatch &batch, const GridGeometry &before, const GridGeometry &after)
{
    if (before == after)
        return 0;
    using namespace sections;

    const QString placed = batch.read(Timetable, PlacedLessonsKey);
    const QString fixed = batch.read(Timetable, FixedLessonsKey);
    const QString closedSlots = batch.read(NoLessonSlots, NoLessonSlotsKey);
    QList<LostLesson> lost;
    int placedCount = 0;
    // This pass comes first because it fills `lost` and placedCount, which the later steps use.
    writeWhenChanged(batch, Timetable, PlacedLessonsKey, placed,
                     relocateDump(placed, 4, before, after, &lost, &placedCount));
    writeWhenChanged(batch, Timetable, FixedLessonsKey, fixed,
                     relocateDump(fixed, 4, before, after, nullptr, nullptr));
    const QString storedCount = batch.read(Timetable, PlacedCountKey);
    // The new count is that of the entries kept, so dropped entries leave it as well as lost ones.
    // A document without a count gets none.
    if (!storedCount.isEmpty())
        writeWhenChanged(batch, Timetable, PlacedCountKey, storedCount, QString::number(placedCount));

    const QStringList teachers = SplitNameList(batch.read(Teachers, TeacherListKey));
    const QSet<QString> listed(teachers.cbegin(), teachers.cend());
    int buffered = 0;
    // Under its teacher part, a pair whole, when loading would take it back.
    for (const LostLesson &lesson : lost) {
        // A lesson whose teacher is not listed is left out of the unplaced section and of the
        // returned number.
        if (!TeacherPartListed(lesson.teacher, listed))
            continue;
        // Several lost lessons can share one teacher, so each read has to see the entry written
        // the round before.
        const QString entry = batch.read(Unplaced, lesson.teacher);
        batch.write(Unplaced, lesson.teacher, AddLessonToUnplacedEntry(entry, lesson.classLabel, lesson.subject));
        ++buffered;
    }
    if (buffered > 0)
        batch.write(Unplaced, UnplacedTotalKey,
                    QString::number(TextToInt(batch.read(Unplaced, UnplacedTotalKey)) + buffered));

    writeWhenChanged(batch, NoLessonSlots, NoLessonSlotsKey, closedSlots,
                     relocateDump(closedSlots, 2, before, after, nullptr, nullptr));
    return buffered;
}

} // namespace kelvor
