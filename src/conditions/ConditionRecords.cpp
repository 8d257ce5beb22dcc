#include "conditions/ConditionRecords.h"

namespace kelvor {

const QStringList &SubjectConditionKinds()
{
    static const QStringList kinds = {
        QStringLiteral("一节课不超过"), QStringLiteral("一天不超过"), QStringLiteral("排在前"),
        QStringLiteral("排在后"),       QStringLiteral("尽量连排"),   QStringLiteral("不连排"),
        QStringLiteral("不排在"),       QStringLiteral("同一班一天内错开"), QStringLiteral("同节课内错开")};
    return kinds;
}

const QStringList &TeacherConditionKinds()
{
    static const QStringList kinds = {
        QStringLiteral("排在前"), QStringLiteral("排在后"),     QStringLiteral("一天不超过"),
        QStringLiteral("尽量错开"), QStringLiteral("不排在"), QStringLiteral("不排每天第"),
        QStringLiteral("尽量连排")};
    return kinds;
}

const QStringList &ClassConditionKinds()
{
    static const QStringList kinds = {conditions::DesignatedKind, QStringLiteral("不排在"),
                                      QStringLiteral("排在前"), QStringLiteral("排在后")};
    return kinds;
}

ConditionEntry ConditionEntry::fromCells(const QStringList &cells)
{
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
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QString ClassOfTarget(const QString &target)
{
    return target.section(QLatin1Char(' '), 0, 0);
}

} // namespace kelvor
