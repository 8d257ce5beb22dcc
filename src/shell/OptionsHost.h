#pragma once

#include <QString>

class QWidget;

namespace kelvor {

// What the system options window needs of the main window when the options are saved or
// a command of it reaches another window. The main window implements it.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // Every body cell of the master grid (rows 2 onwards, columns 1 onwards in the day-columns
    // layout) takes this font family and point size; the header rows and column stay as
    // they are. A size that is not above 0 leaves the cells' size alone.
    virtual void setMasterGridBodyFont(const QString &family, int pointSize) = 0;

    // Whether the class or teacher timetable view ("班级课程") is open.
    virtual bool timetableViewOpen() const = 0;
    // Every cell of that view's grid 班级个人表格 from row 1, column 1 to the last takes
    // this font; called only while the view is open.
    virtual void setTimetableViewFont(const QString &family, int pointSize) = 0;

    // Opens the login settings window modally over `over`.
    virtual void openLoginSettings(QWidget *over) = 0;
};

} // namespace kelvor
