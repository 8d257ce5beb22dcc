/*
 * Builds a document text in memory, section by section, from fixed formulas, so each call returns
 * the same text. Sections with many keys come first, then the long grid dumps, and notes fill it
 * up to the wanted size.
 */
#include "LargeSchoolText.h"

#include <QStringList>

namespace kelvor::bench {

QString largeDocumentText()
{
    const QStringList subjects = {QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语"),
                                  QStringLiteral("物理"), QStringLiteral("化学"), QStringLiteral("生物"),
                                  QStringLiteral("历史"), QStringLiteral("地理"), QStringLiteral("政治"),
                                  QStringLiteral("体育")};
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text += QStringLiteral("[排课文件创建信息]") + crlf + QStringLiteral("软件名=Kelvor排课系统") + crlf;
    text += QStringLiteral("[每周上班天数]") + crlf + QStringLiteral("数量=6") + crlf;
    text += QStringLiteral("[教师任课设置]") + crlf;
    for (int t = 0; t < 150; ++t) {
        QString value = QStringLiteral("16|");
        // Teacher 0 gets 初1(1)班, 初1(2)班 and 初1(3)班, each with 语文. The remainders keep grades
        // within 1 to 3 and classes within 1 to 20.
        for (int k = 0; k < 3; ++k)
            value += QStringLiteral("初%1(%2)班 %3 5 节,").arg(t % 3 + 1).arg((t + k) % 20 + 1).arg(subjects[t % 10]);
        text += QStringLiteral("教师%1=").arg(t) + value + crlf;
    }
    // The placed week: 60 classes x 6 days x 7 periods.
    QStringList cells;
    // Seven rows by 360 columns make 2,520 cells; the first is 2,1,物理,教师2.
    for (int row = 2; row < 9; ++row)
        for (int col = 1; col <= 360; ++col)
            cells << QStringLiteral("%1,%2,%3,教师%4").arg(row).arg(col).arg(subjects[(row + col) % 10]).arg((row * col) % 150);
    const QString dump = cells.join(QLatin1Char('|'));
    text += QStringLiteral("[课程表]") + crlf + QStringLiteral("课程=") + dump + crlf;
    // A quarter by characters, so the cut can fall inside a cell.
    text += QStringLiteral("[固定课程]") + crlf + QStringLiteral("课程=") + dump.left(dump.size() / 4) + crlf;
    text += QStringLiteral("[条件设置]") + crlf;
    // One arg(c) fills both places in the pattern before it is repeated eight times.
    for (int c = 0; c < 60; ++c)
        text += QStringLiteral("班级条件%1=").arg(c)
                + QStringLiteral("初一(%1)班,语文,排在前,3,是|初一(%1)班,数学,不排在,星期五第7节,否|").arg(c).repeated(8) + crlf;
    // The growing length also names each section, which keeps the names distinct.
    while (text.size() < 150000) // about 300 KB of GBK bytes
        text += QStringLiteral("[备注%1]").arg(text.size()) + crlf + QStringLiteral("内容=") + QStringLiteral("备注文字").repeated(200) + crlf;
    return text;
}

} // namespace kelvor::bench
