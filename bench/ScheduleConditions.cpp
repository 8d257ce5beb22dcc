/*
 * Fills four entries of one document section with sample conditions drawn from lists built here. A
 * record is a comma-separated text that ends in 是 or 否, and the records of one entry are joined
 * with a vertical bar. Teacher and class records take their names from the school passed in, so
 * they refer to people and classes it has. The entries go through one batch, whose commit gives
 * the function's result.
 */
#include "ScheduleConditions.h"

#include "document/DocumentStore.h"
#include "generator/SchoolGenerator.h"

#include <QStringList>

namespace kelvor::bench {

bool WriteScheduleConditions(const QString &path, const GeneratedSchool &school)
{
    const QStringList &t = school.teachers;
    const QStringList &c = school.classLabels;
    // The highest indexes used below are t[12] and c[7], hence 13 teachers and 8 labels. A smaller
    // school returns here, before the batch is made, so nothing is written.
    if (t.size() < 13 || c.size() < 8)
        return false;
    const QStringList subjects = {
        QStringLiteral("体育,一节课不超过,8,是"),   QStringLiteral("数学,一天不超过,2,是"),
        QStringLiteral("语文,排在前,5,是"),         QStringLiteral("体育,排在后,4,否"),
        QStringLiteral("物理,尽量连排,2,是"),       QStringLiteral("生物,不连排,无,是"),
        QStringLiteral("政治,不排在,星期六下午,是"), QStringLiteral("地理,不排在,星期一,否"),
        QStringLiteral("历史,同一班一天内错开,地理,是"), QStringLiteral("化学,同节课内错开,生物,否"),
    };
    // Commas separate fields, so the record of t[6] lists its two periods with semicolons inside a
    // single field.
    const QStringList teachers = {
        t[0] + QStringLiteral(",排在前,6,是"),
        t[1] + QStringLiteral(",排在后,5,是"),
        t[2] + QStringLiteral(",一天不超过,3,是"),
        t[3] + QStringLiteral(",尽量错开,") + t[4] + QStringLiteral(",是"),
        t[5] + QStringLiteral(",不排在,星期一上午,是"),
        t[6] + QStringLiteral(",不排在,星期二第1节;星期四第3节;,是"),
        t[7] + QStringLiteral(",不排每天第,1,是"),
        t[8] + QStringLiteral(",尽量连排,一天内,是"),
        t[9] + QStringLiteral(",尽量连排,半天内,是"),
        t[10] + QStringLiteral(",尽量连排,只排半天,是"),
        t[11] + QStringLiteral(",尽量同时与,") + t[12] + QStringLiteral(",否"),
        t[12] + QStringLiteral(",不排在,星期五下午,否"),
    };
    const QStringList classes = {
        c[0] + QStringLiteral(" 英语,排在前,4,是"),
        c[1] + QStringLiteral(" 体育,排在后,3,是"),
        c[2] + QStringLiteral(" 物理,不排在,星期五,是"),
        c[3] + QStringLiteral(" 所有科目,不排在,星期六第7节,是"),
        c[4] + QStringLiteral(" 数学,不排在,星期三整天,是"),
    };
    const QStringList designated = {
        c[5] + QStringLiteral(" 数学,指定排在,星期一第1节,是"),
        c[6] + QStringLiteral(" 语文,指定排在,星期三上午,是"),
        c[7] + QStringLiteral(" 历史,指定排在,星期二,是"),
    };
    DocumentBatch doc(path, ProgramDocumentPassword());
    const QString section = QStringLiteral("条件设置");
    doc.write(section, QStringLiteral("班级固定课"), designated.join(QLatin1Char('|')));
    doc.write(section, QStringLiteral("科目条件"), subjects.join(QLatin1Char('|')));
    doc.write(section, QStringLiteral("教师条件"), teachers.join(QLatin1Char('|')));
    doc.write(section, QStringLiteral("班级条件"), classes.join(QLatin1Char('|')));
    return doc.commit();
}

} // namespace kelvor::bench
