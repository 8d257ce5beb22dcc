#pragma once

#include "document/ConditionFormat.h"
#include "document/TimetableSections.h"

#include "platform/Colour.h"

#include <QString>
#include <QStringList>

namespace kelvor {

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
