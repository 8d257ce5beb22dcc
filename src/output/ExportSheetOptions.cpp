/*
 * Builds the export options by laying the settings file over the struct's own defaults. Each font
 * or size field is passed in as its own fallback, so the defaults must be in place before the
 * first read. Sizes are checked by ExportFontSize, while fonts are taken as stored.
 */
#include "output/ExportSheetOptions.h"

#include "document/SettingsFile.h"

namespace kelvor {
namespace {

constexpr int LargestFontSize = 409;

QString exportSetting(const QString &key, const QString &fallback)
{
    return ReadSetting(settings::ExportOptionsSection, key, fallback);
}

bool systemSwitch(const QString &key)
{
    return ReadSetting(settings::SystemOptionsSection, key) == settings::True;
}

} // namespace

int ExportFontSize(const QString &stored, int fallback)
{
    bool ok = false;
    // toInt clears ok on empty text, fractions and overflow, so "12.5" gives the fallback, as do 0
    // and 410, while " 12 " gives 12.
    const int size = stored.trimmed().toInt(&ok, 10);
    return ok && size >= 1 && size <= LargestFontSize ? size : fallback;
}

ExportSheetOptions ReadExportSheetOptions()
{
    using namespace settings;
    ExportSheetOptions o;
    o.titleFont = exportSetting(TitleFontKey, o.titleFont);
    o.courseFont = exportSetting(SubjectFontKey, o.courseFont);
    o.teacherFont = exportSetting(TeacherFontKey, o.teacherFont);
    o.titleSize = ExportFontSize(exportSetting(TitleFontSizeKey, {}), o.titleSize);
    o.headerSize = ExportFontSize(exportSetting(HeaderFontSizeKey, {}), o.headerSize);
    // Checked once per field because the fallbacks differ: a missing key leaves courseSize at 22
    // and masterCourseSize at 16, while a stored 18 sets both.
    const QString courseSize = exportSetting(SubjectFontSizeKey, {});
    o.courseSize = ExportFontSize(courseSize, o.courseSize);
    o.masterCourseSize = ExportFontSize(courseSize, o.masterCourseSize);
    const QString teacherSize = exportSetting(TeacherFontSizeKey, {});
    o.headLineSize = ExportFontSize(teacherSize, o.headLineSize);
    o.nameSize = ExportFontSize(teacherSize, o.nameSize);
    // A missing key reads as the value compared with, so it gives true; any other stored text
    // gives false.
    o.masterPeriodsAcross =
        exportSetting(MasterExportLayoutKey, PeriodsAcrossClassesDown) == PeriodsAcrossClassesDown;
    o.classAlias = systemSwitch(ClassAliasKey);
    o.teacherAlias = systemSwitch(TeacherAliasKey);
    o.masterAlias = systemSwitch(MasterAliasKey);
    o.omitMasterTeachers = systemSwitch(ExportWithoutTeachersKey);
    return o;
}

} // namespace kelvor
