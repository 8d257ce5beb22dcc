#pragma once

#include "document/SchoolStructure.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvor {

// Sections, keys and fixed texts of the teaching assignments in the timetable document.
namespace assign {
// The section 教师任课设置 with its keys 教师名单 and 教师数 is named in document/TimetableSections.h.
inline const QString AssignedTotalKey = QStringLiteral("已安排节数");
inline const QString AssignedTeachingKey = QStringLiteral("已安排上课节数");
inline const QString AssignedPartTimeKey = QStringLiteral("已安排兼职节数");
inline const QString DeletedLessonsKey = QStringLiteral("被删除的课");

inline const QString ClassTeacherSection = QStringLiteral("班级任课");

inline const QString AllocationMarkSection = QStringLiteral("课程分配设置");
inline const QString AllocatedMark = QStringLiteral("已分配");

inline const QString TeacherComplexitySection = QStringLiteral("老师课程复杂度");
inline const QString MaxSubjectsSection = QStringLiteral("老师最多任教科目数");
inline const QString MaxSubjectsKey = QStringLiteral("最多任教科目数");
inline constexpr int DefaultMaxSubjects = 13;

// The class of part-time periods that belong to no class, and the column of the class view.
inline const QString PartTimeClass = QStringLiteral("兼职");
// Shown after a part-time subject in the allocation grids only; never stored.
inline const QString PartTimeMarker = QStringLiteral("(兼)");
inline const QString Unit = QStringLiteral("节");
} // namespace assign

// One assignment: class, subject, weekly periods and "节", separated by single blanks.
struct AssignmentItem {
    QString className; // a ClassLabel, or "兼职"
    QString subject;
    int periods = 0;
    QString unit;

    // The item of a text of exactly four blank-separated fields; nothing otherwise.
    static std::optional<AssignmentItem> parse(const QString &text);
    // The item of a text of four fields whose periods field is blank ("class subject  节", as
    // an imported workbook may hold it), with periods 0; nothing for any other text.
    static std::optional<AssignmentItem> parseWithoutPeriods(const QString &text);

    // class " " subject " " periods " " unit.
    QString text() const;
    // The text shown in the allocation grid: the subject carries "(兼)" when part-time.
    QString displayText(bool partTime) const;
    // The class followed directly by the subject, as held in the assigned-pair list.
    QString pair() const { return className + subject; }
};

// A grid text with every "(兼)" taken out.
QString WithoutPartTimeMarker(const QString &text);

// The items part of a TeacherAssignmentRecord (total "|" items). Items come separated by ","
// with or without a "," after the last; empty members are dropped. A record that does not
// split into exactly two parts at "|" has no items.
struct TeacherRecordParts {
    bool hasItems = false; // the record split into exactly two parts
    QString total;         // the text before "|"
    QStringList members;   // the non-empty members, in record order
};
TeacherRecordParts SplitTeacherRecord(const QString &record);

// The grade part of the weekly-periods key for an item's class: "兼职" for the part-time
// class, else the GradeKey of the text before the first "(".
QString GradeKeyOfClass(const QString &classLabel);

} // namespace kelvor
