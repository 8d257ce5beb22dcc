#pragma once

#include "MiniWeek.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "timetable/swap/GridClickHost.h"
#include "timetable/swap/GridClicks.h"

#include <QStringList>

namespace kelvor::test {

// The main window as the click handlers see it, with the windows of other subsystems that a
// test opens by setting a flag; commands of those windows are recorded by name.
class ClickHost final : public GridClickHost {
public:
    class Window final : public RecordingHost {
    public:
        void showClassTimetableWindow() override { ++classTimetablesOpened; }
        int classTimetablesOpened = 0;
    };

    DocumentHost &documentHost() override { return window; }
    bool timetableViewOpen() const override { return viewOpen; }
    bool fixedLessonWindowOpen() const override { return fixedWindowOpen; }
    bool fixedToggleMode() const override { return toggleMode; }
    void fixCurrentLesson() override { calls << QStringLiteral("fix"); }
    void unfixCurrentLesson() override { calls << QStringLiteral("unfix"); }
    void placeChosenLesson() override { calls << QStringLiteral("place"); }
    void popupFixedLessonMenu() override { calls << QStringLiteral("人工菜单"); }
    void markingClick() override { calls << QStringLiteral("mark"); }
    void popupFillMenu() override { calls << QStringLiteral("填充"); }
    bool lessonFilterWindowOpen() const override { return filterOpen; }
    QString lessonFilterSubject() const override { return filterSubject; }

    Window window;
    bool viewOpen = false;
    bool fixedWindowOpen = false;
    bool toggleMode = false;
    bool filterOpen = false;
    QString filterSubject;
    QStringList calls;
};

// A week of three classes on two days (periods 1 and 2 in the morning, 3 in the afternoon,
// 4 in the evening) in the state's master grid, with a document holding the conditions.
class SwapFixture : public HomeTest {
protected:
    void setWeek(const QStringList &rows)
    {
        MiniWeek week(3, 2, DayShape{0, 2, 1, 1}, rows);
        state.grid.gMasterGrid = week.grid;
        state.structure.gDaysPerWeek = 2;
        state.structure.gMaxDailyPeriods = GradeInfo{3, 0, 4, 2, 1, 1};
        state.scheduler.gPlacedLessonCount = 0;
        for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
            for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
                if (state.grid.gMasterGrid.text(r, c).contains(QStringLiteral("\r\n\r\n")))
                    ++state.scheduler.gPlacedLessonCount;
    }
    // Writes the three stored condition lists into a new document and opens it.
    void setConditions(const QString &subjects, const QString &teachers = {}, const QString &classes = {})
    {
        if (state.document.gDocumentPath.isEmpty())
            state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        const QString text = QStringLiteral("[条件设置]\r\n科目条件=%1\r\n教师条件=%2\r\n班级条件=%3\r\n")
                                 .arg(subjects, teachers, classes);
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(), text));
    }
    // A left click on the body cell of the period in the column.
    void click(int period, int column)
    {
        state.grid.gMasterGrid.setCurrentCell(period + 1, column);
        OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler,
                          prompts, host);
    }
    QString text(int period, int column) const { return state.grid.gMasterGrid.text(period + 1, column); }
    ColorRef colour(int period, int column) const { return state.grid.gMasterGrid.background(period + 1, column); }
    // Every lesson text of the body, sorted.
    QStringList lessons() const
    {
        QStringList all;
        for (int r = 2; r < state.grid.gMasterGrid.rowCount(); ++r)
            for (int c = 1; c < state.grid.gMasterGrid.columnCount(); ++c)
                if (!state.grid.gMasterGrid.text(r, c).isEmpty())
                    all << state.grid.gMasterGrid.text(r, c);
        all.sort();
        return all;
    }

    AppState state;
    ScriptedPrompts prompts;
    ClickHost host;
    StateGates gates{state, prompts, host.window};
};

} // namespace kelvor::test
