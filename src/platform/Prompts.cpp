/*
 * Turns "description|pattern" filters into what Qt's file dialogs expect and derives the extension
 * a saved name should get.
 */
#include "platform/Prompts.h"

#include "platform/WorkbookWriter.h"

#include <QStringList>

namespace kelvor {

QString toQtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over pairs, so a last part without a partner is dropped: "Text|*.txt;*.csv" becomes
    // "Text (*.txt *.csv)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    // A filter without any "|" is passed on unchanged.
    if (filters.isEmpty() && !filter.isEmpty())
        filters << filter;
    return filters.join(QStringLiteral(";;"));
}

QString programTitle()
{
    return QStringLiteral("Kelvor排课系统");
}

QString FilterDefaultSuffix(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Only the first pair counts; text without "|" is taken as the pattern itself.
    const QString patterns = parts.size() > 1 ? parts[1] : parts[0];
    const QString first = patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = first.mid(2);
    // A wildcard left in the suffix, as in "*.*", names no definite extension.
    if (suffix.isEmpty() || suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        return {};
    return suffix;
}

QString WithDefaultSuffix(const QString &name, const QString &suffix)
{
    const QString ending = QLatin1Char('.') + suffix;
    // The comparison is case-sensitive.
    if (suffix.isEmpty() || name.isEmpty() || name.endsWith(ending))
        return name;
    // Workbooks are named by the commands' own rule, so the dialog names the same file.
    if (ending == QString::fromUtf16(kWorkbookExtension))
        return withWorkbookExtension(name);
    return name + ending;
}

} // namespace kelvor
