/*
 * Turns table rows of class conditions into readable text. ClassConditionText() joins the cells of
 * one row into a phrase; ClassConditionSummary() numbers the different phrases and names the
 * classes sharing the current row's phrase. Both depend only on their arguments.
 */
#include "conditions/ClassConditionHelp.h"

#include "conditions/ConditionRecords.h"

namespace kelvor {
namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("  ");
constexpr int NamesPerLine = 10;

// The text after the first blank of a target.
QString subjectOfTarget(const QString &target)
{
    // A target that does not parse gives an empty subject, and the phrase then starts with the
    // second cell.
    const auto parsed = ClassConditionTarget::parse(target);
    return parsed ? parsed->subject : QString();
}

} // namespace

QString ClassConditionText(const QStringList &row)
{
    const QString reference = row.value(2);
    QString text = subjectOfTarget(row.value(0)) + row.value(1) + reference;
    if (!reference.contains(QStringLiteral("节")))
        text += QStringLiteral("节");
    return text;
}

QString ClassConditionSummary(const QList<QStringList> &rows, int currentRow)
{
    QStringList texts;
    texts.reserve(rows.size());
    for (const QStringList &row : rows)
        texts << ClassConditionText(row);
    // Every phrase contains 节, so the empty text used for a row out of range matches none of them.
    const QString current =
        currentRow >= 0 && currentRow < rows.size() ? texts[currentRow] : QString();

    QStringList distinct;
    QString summary;
    for (const QString &text : texts) {
        // Phrases A, B, A give numbers 1 and 2; the third row adds no entry.
        if (distinct.contains(text))
            continue;
        distinct << text;
        summary += QStringLiteral("班级条件") + QString::number(distinct.size()) + QStringLiteral(": ") + text;
        if (currentRow < 0 || text != current) {
            summary += LineEnd;
            continue;
        }
        summary += QStringLiteral("的班级有:") + LineEnd + Indent;
        int names = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (texts[r] != text)
                continue;
            summary += ClassOfTarget(rows[r].value(0)) + QLatin1Char(' ');
            // Twelve classes give ten names on the first line and two on the next.
            if (++names % NamesPerLine == 0)
                summary += LineEnd + Indent;
        }
        summary += LineEnd + LineEnd;
    }
    return summary;
}

} // namespace kelvor
