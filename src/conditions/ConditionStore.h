#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct ConditionState;
class DocumentSnapshot;

// The working copy of the conditions: the rows of the three grids of the conditions window,
// without their header rows, each row its cell texts from column 0.
//   subject rows: 科目, 条件, 参照值, 调课时采用, 优先级 (always five cells)
//   teacher rows: 教师, 条件, 参照值, 调课时采用
//   class rows:   班级科目, 条件, 参照值, 调课时采用
// A teacher or class row loaded from a short entry has fewer cells; its missing cells are
// empty and uncoloured in the grid.
struct ConditionTables {
    QList<QStringList> subjectRows;
    QList<QStringList> teacherRows;
    QList<QStringList> classRows;
    // Stored teacher entries that the teacher grid does not show (their teacher is not in
    // the teacher list, or they name "所有教师"). They are stored again as they are, after
    // the rows of the grid, so that no condition disappears unseen.
    QStringList keptTeacherEntries;

    bool operator==(const ConditionTables &) const = default;
};

// Header rows of the three grids.
const QStringList &SubjectGridHeader();
const QStringList &TeacherGridHeader();
const QStringList &ClassGridHeader();

// LoadConditionGrids: the stored lists as grid rows. Subject rows take their priority from
// [科目条件优先级] ("0" when missing); teacher rows are those whose teacher is in the
// teacher list (whole names); class rows are the entries of 班级条件 followed by those of
// 班级固定课.
ConditionTables LoadConditionTables(const DocumentSnapshot &document);

// StoreConditions: writes the three lists of [条件设置] (班级固定课, 科目条件, 教师条件,
// 班级条件, each also when empty) and rebuilds [科目条件优先级] and [老师条件复杂度] from the
// rows, in one rewrite of the document. False when nothing was written (no document, or the
// file could not be written).
bool StoreConditionTables(const QString &documentPath, const ConditionTables &tables);
// The same, clearing gConditionsModified when it was written.
bool StoreConditions(const QString &documentPath, ConditionState &constraints,
                     const ConditionTables &tables);

} // namespace kelvor
