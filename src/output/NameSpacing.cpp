/*
 * Widens short names for the timetables, measuring them in GBK bytes, where a Chinese character
 * counts two and an ASCII one counts one.
 */
#include "output/NameSpacing.h"

#include "platform/Gbk.h"

namespace kelvor {

QString SpaceFourByteName(const QString &name)
{
    if (gbkLength(name) != 4)
        return name;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bytes += gbkLength(QStringView(name).mid(i, 1));
        if (bytes == 2)
            return name.left(i + 1) + QStringLiteral("  ") + name.mid(i + 1);
        // Going from 1 to 3 bytes means the middle falls inside a character, as in "A张B", so the
        // name stays whole.
        if (bytes > 2)
            break;
    }
    return name;
}

QString SpacedTeacherName(const QString &teacherPart)
{
    QString name = teacherPart;
    name.remove(QLatin1Char(' '));
    return SpaceFourByteName(name);
}

} // namespace kelvor
