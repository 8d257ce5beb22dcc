#pragma once

#include <QString>

namespace kelvor {

class DocumentHost;

// What the click handlers of the master grid need of the program around them: the main
// window (status bar, pages, the class timetable opener) and the windows of other subsystems
// that change what a click does. Every role is pure virtual: a host answers each of them, so a
// forgotten one does not compile.
class GridClickHost {
public:
    virtual ~GridClickHost() = default;

    // The main window.
    virtual DocumentHost &documentHost() = 0;

    // The timetable view 班级课程: while it is open the swap engine explains but exchanges
    // nothing.
    virtual bool timetableViewOpen() const = 0;

    // The window 人工排固定的课 and its toggle mode (its button 固定课<=>普通课).
    virtual bool fixedLessonWindowOpen() const = 0;
    virtual bool fixedToggleMode() const = 0;
    // FixCurrentLesson and UnfixCurrentLesson.
    virtual void fixCurrentLesson() = 0;
    virtual void unfixCurrentLesson() = 0;
    // HighlightFreeSlots for the window's class and teacher, then PlaceChosenLesson.
    virtual void placeChosenLesson() = 0;
    // The pop-up menu 人工菜单 at the mouse.
    virtual void popupFixedLessonMenu() = 0;

    // The marking click of no-lesson marking, and its pop-up menu 填充 at the mouse.
    virtual void markingClick() = 0;
    virtual void popupFillMenu() = 0;

    // The window 过滤课程 and the subject chosen for its mode in force.
    virtual bool lessonFilterWindowOpen() const = 0;
    virtual QString lessonFilterSubject() const = 0;
};

} // namespace kelvor
