#pragma once

#include "generator/QuietHost.h"
#include "timetable/swap/GridClickHost.h"

namespace kelvor::bench {

// The master grid's surroundings for a benchmark: a main window that shows nothing, and every
// other window closed (the class timetable open when asked) with commands that do nothing.
class QuietClickHost final : public GridClickHost {
public:
    explicit QuietClickHost(bool timetableViewOpen = false) : viewOpen_(timetableViewOpen) {}

    DocumentHost &documentHost() override { return window; }
    bool timetableViewOpen() const override { return viewOpen_; }
    bool fixedLessonWindowOpen() const override { return false; }
    bool fixedToggleMode() const override { return false; }
    void fixCurrentLesson() override {}
    void unfixCurrentLesson() override {}
    void placeChosenLesson() override {}
    void popupFixedLessonMenu() override {}
    void markingClick() override {}
    void popupFillMenu() override {}
    bool lessonFilterWindowOpen() const override { return false; }
    QString lessonFilterSubject() const override { return {}; }

    test::QuietHost window;

private:
    bool viewOpen_;
};

} // namespace kelvor::bench
