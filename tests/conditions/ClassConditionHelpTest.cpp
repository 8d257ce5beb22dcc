/*
 * Checks that the reference text of a class condition is built from the kind, weekday and period
 * and splits back into the same weekday and period, and that the summary merges grid rows into
 * numbered conditions. Everything runs on plain strings without a window, so a failure here points
 * at the text rules and not at the page.
 */
#include "conditions/ClassConditionHelp.h"
#include "conditions/ClassConditionRules.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");

// ---- References: built from the boxes and split back into them ----

struct ReferenceCase {
    const char *kind;
    const char *weekday; // the weekday box as the reference takes it
    const char *period;
    const char *reference;
};

TEST(ClassConditionReference, BuildsAndSplitsBack)
{
    // The order kinds use the bare number. With a weekday, a numeric period is wrapped, so 星期一 and
    // 3 give 星期一第3节, while a part of the day is appended unchanged and an empty period leaves the
    // weekday alone.
    const ReferenceCase cases[] = {
        {"排在前", "", "3", "3"},
        {"排在后", "", "12", "12"},
        {"不排在", "星期一", "3", "星期一第3节"},
        {"指定排在", "星期六", "20", "星期六第20节"},
        {"指定排在", "星期二", "上午", "星期二上午"},
        {"不排在", "星期日", "整天", "星期日整天"},
        {"不排在", "星期五", "晚上", "星期五晚上"},
        {"指定排在", "星期三", "", "星期三"},
    };
    for (const ReferenceCase &c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        const QString weekday = QString::fromUtf8(c.weekday);
        const QString period = QString::fromUtf8(c.period);
        const QString reference = QString::fromUtf8(c.reference);
        EXPECT_EQ(ClassConditionReference(kind, weekday, period), reference) << c.reference;
        EXPECT_EQ(SplitClassConditionReference(reference), (ClassReferenceParts{weekday, period})) << c.reference;
    }
    EXPECT_EQ(WeekdayIndex(QStringLiteral("星期六")), 6);
    EXPECT_EQ(WeekdayIndex(QStringLiteral("星期日")), 7);
    // An empty weekday gives 7 just as 星期日 does, so the index cannot tell the two apart.
    EXPECT_EQ(WeekdayIndex(QString()), 7);
}

// ---- The summary of a selected row ----

TEST(ClassConditionSummary, NumbersConditionsAndListsTheClassesOfTheSelectedOne)
{
    // Rows 0 and 2 share subject, kind and reference, so they merge into one condition although
    // their flags differ.
    const QList<QStringList> rows = {
        {QStringLiteral("一年级(1)班 数学"), QStringLiteral("排在前"), QStringLiteral("3"), Yes},
        {QStringLiteral("一年级(1)班 语文"), QStringLiteral("不排在"), QStringLiteral("星期一第3节"), No},
        {QStringLiteral("一年级(2)班 数学"), QStringLiteral("排在前"), QStringLiteral("3"), No},
        {QStringLiteral("二年级(1)班 音乐"), QStringLiteral("指定排在"), QStringLiteral("星期二上午"), Yes},
    };
    // Row 2 is selected, yet its condition is number 1 because numbering follows first appearance.
    EXPECT_EQ(ClassConditionSummary(rows, 2),
              QStringLiteral("班级条件1: 数学排在前3节的班级有:\r\n  一年级(1)班 一年级(2)班 \r\n\r\n"
                             "班级条件2: 语文不排在星期一第3节\r\n"
                             "班级条件3: 音乐指定排在星期二上午节\r\n"));
}

TEST(ClassConditionSummary, PutsTenClassesOnALine)
{
    QList<QStringList> rows;
    QString names;
    for (int i = 1; i <= 25; ++i) {
        const QString label = QStringLiteral("初一(%1)班").arg(i);
        rows << QStringList{label + QStringLiteral(" 英语"), QStringLiteral("排在后"), QStringLiteral("5"), No};
        names += label + QLatin1Char(' ');
        if (i % 10 == 0)
            names += QStringLiteral("\r\n  ");
    }
    // All 25 rows form one condition, so selecting the last row lists every class from the first
    // on.
    EXPECT_EQ(ClassConditionSummary(rows, 24),
              QStringLiteral("班级条件1: 英语排在后5节的班级有:\r\n  ") + names + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(names.count(QStringLiteral("\r\n")), 2); // 10, 10, 5
}

} // namespace
