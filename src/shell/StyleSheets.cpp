/*
 * Finds, reads and recolours the interface style sheets built into the program. A style name
 * becomes a resource path, the path gives the sheet's text, and the text gives both a recoloured
 * sheet and the palette that goes with it. Sheet and palette pass through the same ShiftColour, so
 * equal shifts keep them matched. LoadStyleResources has to run before a sheet is read.
 */
#include "shell/StyleSheets.h"

#include <QFile>
#include <QRegularExpression>

// Resources of a static library have to be registered by name, outside any namespace.
static void registerStyleResources()
{
    Q_INIT_RESOURCE(styles);
}

namespace kelvor {
namespace {

const QString StylePrefix = QStringLiteral("风格");
constexpr int StyleCount = 20;
constexpr int SharedStyle = 12;     // 风格12 …
constexpr int SharedWithStyle = 18; // … looks like 风格18

QString numberedResource(int number)
{
    // The number is padded to two digits: 3 gives ":/styles/style03.qss".
    return QStringLiteral(":/styles/style%1.qss").arg(number, 2, 10, QLatin1Char('0'));
}

const QString DefaultResource = QStringLiteral(":/styles/default.qss");

struct RoleName {
    const char *name;
    QPalette::ColorRole role;
};

// The names are compared exactly with the words of a sheet's "palette:" line; a word that is not
// listed here is passed over.
constexpr RoleName PaletteRoles[] = {
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"BrightText", QPalette::BrightText},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"Link", QPalette::Link},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Mid", QPalette::Mid},
    {"Dark", QPalette::Dark},
    {"Shadow", QPalette::Shadow},
};

} // namespace

bool LoadStyleResources()
{
    registerStyleResources();
    for (const QString &resource : AllStyleResources()) {
        if (!QFile::exists(resource))
            return false;
    }
    return true;
}

QString StyleResourceFor(const QString &styleType)
{
    // Takes 1 to 99 without a leading zero, so "风格07" falls to the default sheet here and "风格21"
    // at the range check below.
    static const QRegularExpression numbered(QStringLiteral("^风格([1-9][0-9]?)$"));
    const QRegularExpressionMatch match = numbered.match(styleType);
    if (!match.hasMatch())
        return DefaultResource;
    const int number = match.captured(1).toInt();
    if (number > StyleCount)
        return DefaultResource;
    // "风格7" gives style07.qss, "风格12" gives style18.qss.
    return numberedResource(number == SharedStyle ? SharedWithStyle : number);
}

QStringList AllStyleResources()
{
    QStringList resources;
    for (int number = 1; number <= StyleCount; ++number) {
        // Nineteen numbered sheets remain, and the default sheet makes twenty.
        if (number != SharedStyle)
            resources << numberedResource(number);
    }
    resources << DefaultResource;
    return resources;
}

QString ReadStyleSheet(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QColor ShiftColour(const QColor &colour, int hue, int saturation, int brightness)
{
    int h = 0, s = 0, v = 0, a = 0;
    colour.getHsv(&h, &s, &v, &a);
    // Qt reports the hue of a grey as -1, which is left alone. The second remainder keeps negative
    // shifts in range: hue 10 shifted by -30 gives -20, then 340.
    if (h >= 0)
        h = ((h + hue) % 360 + 360) % 360;
    s = std::clamp(s + saturation, 0, 255);
    v = std::clamp(v + brightness, 0, 255);
    return QColor::fromHsv(h, s, v, a);
}

QString ShiftStyleSheet(const QString &sheet, int hue, int saturation, int brightness)
{
    // Returning early also keeps the text exact, since name() below would rewrite "#FFAA00" in
    // small letters. A hue of 360 is a full turn and counts as no shift.
    if (hue % 360 == 0 && saturation == 0 && brightness == 0)
        return sheet;
    // The word boundary leaves longer digit runs such as "#11223344" untouched.
    static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{6}\\b"));
    QString shifted;
    shifted.reserve(sheet.size());
    qsizetype last = 0;
    for (auto it = hex.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous colour and this one; last marks how far the sheet
        // has been copied.
        shifted += QStringView(sheet).mid(last, match.capturedStart() - last);
        shifted += ShiftColour(QColor(match.captured()), hue, saturation, brightness).name();
        last = match.capturedEnd();
    }
    shifted += QStringView(sheet).mid(last);
    return shifted;
}

QPalette PaletteOfStyleSheet(const QString &sheet, const QPalette &base, int hue, int saturation,
                             int brightness)
{
    QPalette palette = base;
    // Only the first "palette:" is read, up to the end of its line.
    static const QRegularExpression line(QStringLiteral("palette:([^\\n]*)"));
    const QRegularExpressionMatch found = line.match(sheet);
    if (!found.hasMatch())
        return palette;
    static const QRegularExpression entry(QStringLiteral("(\\w+)\\s+(#[0-9A-Fa-f]{6})"));
    for (auto it = entry.globalMatch(found.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        for (const RoleName &role : PaletteRoles) {
            if (name == QLatin1String(role.name)) {
                // Without a colour group, setColor sets the role for the active, inactive and
                // disabled states alike.
                palette.setColor(role.role,
                                 ShiftColour(QColor(match.captured(2)), hue, saturation, brightness));
                break;
            }
        }
    }
    return palette;
}

} // namespace kelvor
