#pragma once

#include "document/ConditionFormat.h"
#include "document/TimetableSections.h"

#include "platform/Colour.h"

#include <QString>
#include <QStringList>

namespace kelvor {

// Fixed texts of the scheduling conditions (the stored sections and their lists are in
// document/ConditionFormat.h).
namespace conditions {
inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");
inline const QString EmptyReference = QStringLiteral("0");
inline const QString AllSubjects = QStringLiteral("所有科目");
inline const QString AllTeachers = QStringLiteral("所有教师");
inline const QString DesignatedKind = QStringLiteral("指定排在");
} // namespace conditions

// Values of other sections that the conditions read.
namespace conditionsources {
inline const QString &SubjectSection = sections::Subjects;
inline const QString &SubjectKeyPrefix = sections::SubjectKeyPrefix; // 科目1 .. 科目<科目数>
inline const QString &PartTimeSection = sections::PartTimeSubjects;
inline const QString &PartTimeKey = sections::PartTimeListKey;
} // namespace conditionsources

// The condition kinds in the order the pages offer them.
const QStringList &SubjectConditionKinds();
const QStringList &TeacherConditionKinds();
const QStringList &ClassConditionKinds();

// One stored condition: target, kind keyword, reference and adopt flag.
struct ConditionEntry {
    QString Target;
    QString KindKeyword;
    QString ReferenceText;
    QString AdoptFlag;

    // From the first four cells of a grid row; an empty reference becomes "0" and an empty
    // flag "否", as every condition is stored.
    static ConditionEntry fromCells(const QStringList &cells);
    // The four fields joined by ",".
    QString toText() const;
    bool operator==(const ConditionEntry &) const = default;
};

// The key of a subject condition's priority: target, kind and reference run together.
QString ConditionPriorityKey(const QString &target, const QString &kind, const QString &reference);

// Text colour of an adopt cell: red for "是", blue for anything else.
ColorRef AdoptFlagColour(const QString &flag);

// "1" to the number given: the numeric references the pages offer.
QStringList NumberItems(int last);

// The class of a class condition's target: the text before its first blank.
QString ClassOfTarget(const QString &target);

} // namespace kelvor
