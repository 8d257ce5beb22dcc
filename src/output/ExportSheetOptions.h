#pragma once

#include <QString>

namespace kelvor {

// The options of the timetable workbook, as the system options window stores them in the
// settings file ([导出课表] and [系统设置]). The defaults are the export's own.
struct ExportSheetOptions {
    QString titleFont = QStringLiteral("黑体");
    QString courseFont = QStringLiteral("黑体");
    QString teacherFont = QStringLiteral("楷体_GB2312");
    int titleSize = 30;
    int headerSize = 14;
    int courseSize = 22;
    int headLineSize = 14; // term line and labels above the table (教师字体大小)
    int nameSize = 18;     // teacher cells of class sheets, school name, date (教师字体大小)
    int masterCourseSize = 16; // subject cells of the master sheet (课程字体大小)
    // The master sheet runs the periods across and the classes down (横向节次纵向班级, the
    // default); otherwise the classes across and the periods down.
    bool masterPeriodsAcross = true;
    bool classAlias = false;
    bool teacherAlias = false;
    bool masterAlias = false;
    bool omitMasterTeachers = false;

    bool operator==(const ExportSheetOptions &) const = default;
};

// A stored font size: a whole number of points from 1 to 409 (blanks around it allowed);
// anything else, a missing key included, gives the fallback.
int ExportFontSize(const QString &stored, int fallback);

// Reads the options from the settings file, once per export. A switch is on only when its
// value is exactly "真"; one size key feeds two fields, each keeping its own default.
ExportSheetOptions ReadExportSheetOptions();

} // namespace kelvor
