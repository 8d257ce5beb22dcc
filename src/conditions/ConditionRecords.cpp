/*
 * Turns conditions from grid cells into stored text and priority keys, and supplies small values
 * for display such as a flag's colour or a target's class.
 */
#include "conditions/ConditionRecords.h"

namespace kelvor {

ConditionEntry ConditionEntry::fromCells(const QStringList &cells)
{
    // value() gives an empty string past the end, so a row of only two cells still makes an entry,
    // with both defaults filled in below.
    ConditionEntry entry{cells.value(0), cells.value(1), cells.value(2), cells.value(3)};
    if (entry.ReferenceText.isEmpty())
        entry.ReferenceText = conditions::EmptyReference;
    if (entry.AdoptFlag.isEmpty())
        entry.AdoptFlag = conditions::No;
    return entry;
}

QString ConditionEntry::toText() const
{
    const QChar comma = conditions::FieldSeparator;
    return Target + comma + KindKeyword + comma + ReferenceText + comma + AdoptFlag;
}

QString ConditionPriorityKey(const QString &target, const QString &kind, const QString &reference)
{
    return target + kind + reference;
}

ColorRef AdoptFlagColour(const QString &flag)
{
    return flag == conditions::Yes ? colours::Red : colours::Blue;
}

QStringList NumberItems(int last)
{
    QStringList items;
    // A last of 3 gives "1", "2" and "3"; 0 or less gives an empty list.
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QString ClassOfTarget(const QString &target)
{
    const auto parsed = ClassConditionTarget::parse(target);
    // A target that does not parse is returned whole.
    return parsed ? parsed->className : target;
}

} // namespace kelvor
