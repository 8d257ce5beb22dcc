#pragma once

#include <QString>

namespace kelvor {

class DocumentHost;

// What the click handlers of the master grid need of the program around them: the main
// window (status bar, pages, the class timetable opener) and the windows of other subsystems
// that change what a click does. A window that is not built reads as closed and its commands
// do nothing, until its subsystem overrides them.
class GridClickHost {
public:
    virtual ~GridClickHost() = default;

    // The main window.
    virtual DocumentHost &documentHost() = 0;

    // The timetable view 班级课程: while it is open the swap engine explains but exchanges
    // nothing.
    virtual bool timetableViewOpen() const { return false; }

    // The window 人工排固定的课 and its toggle mode (its button 固定课<=>普通课).
    virtual bool fixedLessonWindowOpen() const { return false; }
    virtual bool fixedToggleMode() const { return false; }
    // FixCurrentLesson and UnfixCurrentLesson.
    virtual void fixCurrentLesson() {}
    virtual void unfixCurrentLesson() {}
    // HighlightFreeSlots for the window's class and teacher, then PlaceChosenLesson.
    virtual void placeChosenLesson() {}
    // The pop-up menu 人工菜单 at the mouse.
    virtual void popupFixedLessonMenu() {}

    // The marking click of no-lesson marking, and its pop-up menu 填充 at the mouse.
    virtual void markingClick() {}
    virtual void popupFillMenu() {}

    // The window 过滤课程 and the subject chosen for its mode in force.
    virtual bool lessonFilterWindowOpen() const { return false; }
    virtual QString lessonFilterSubject() const { return {}; }
};

} // namespace kelvor
