#pragma once

#include "SwapFixture.h"

#include "document/LessonCell.h"
#include "document/LessonRules.h"
#include "views/TimetableView.h"
#include "views/ViewPlacement.h"

#include <gtest/gtest.h>

namespace kelvor::test {

inline QString lessonText(const char *subject, const char *teacher)
{
    return LessonCellText(QString::fromUtf8(subject), QString::fromUtf8(teacher));
}

// The swap fixture's week (three classes, two days; periods 1, 2 in the morning, 3 in the
// afternoon, 4 in the evening) seen through the timetable view. View rows: period 1 and 2 in
// rows 1 and 2, the noon row 3, periods 3 and 4 in rows 4 and 5; the buffer is column 3.
class ViewFixture : public SwapFixture {
protected:
    static constexpr int Noon = 3;
    static constexpr int Buffer = 3;

    // The document: the teacher list and the stored conditions.
    void setDocument(const QString &teachers, const QString &subjects = {}, const QString &teacherRules = {})
    {
        if (state.document.gDocumentPath.isEmpty())
            state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        const QString text = QStringLiteral("[教师任课设置]\r\n教师名单=%1\r\n[条件设置]\r\n科目条件=%2\r\n教师条件=%3\r\n")
                                 .arg(teachers, subjects, teacherRules);
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(), text));
    }
    // Opens the view with the master grid's current cell in the column (period 1).
    void open(ViewMode mode, int masterColumn, int masterRow = 2)
    {
        if (state.document.gDocumentPath.isEmpty())
            setDocument(QStringLiteral("甲,乙,丙,丁,"));
        state.grid.gMasterGrid.setCurrentCell(masterRow, masterColumn);
        state.view.gViewMode = mode;
        InitTimetableView(state.view, state.grid, state.structure, state.scheduler,
                          DocumentSnapshot(state.document.gDocumentPath, ProgramDocumentPassword()),
                          QStringLiteral("宋体"), 0);
        host.viewOpen = true;
    }
    void clickView(int row, int column)
    {
        state.view.gViewGrid.setCurrentCell(row, column);
        OnViewCellClicked(state.document, state.structure, state.constraints, state.grid, state.scheduler,
                          state.view, prompts, host);
    }
    QString viewText(int row, int column) const { return state.view.gViewGrid.text(row, column); }
    ColorRef viewColour(int row, int column) const { return state.view.gViewGrid.background(row, column); }
    // Grid, buffer and the four counts agree.
    void expectCountsAgree()
    {
        EXPECT_EQ(state.scheduler.gPlacedLessonCount, PlacedLessonCount(state.grid.gMasterGrid));
        EXPECT_EQ(state.scheduler.gUnplacedLessonCount, UnplacedLessonCount(state.scheduler.gUnplacedLessonBuffer, state.assignments.gDeletedLessons));
        const int placed = state.view.gViewPlacedCount;
        const int unplaced = state.view.gViewUnplacedCount;
        FillClassView(state.view, state.grid, state.structure, state.scheduler);
        EXPECT_EQ(placed, state.view.gViewPlacedCount);
        EXPECT_EQ(unplaced, state.view.gViewUnplacedCount);
    }
    void setBuffer(const QList<ScheduleRecord> &buffer)
    {
        state.scheduler.gUnplacedLessonBuffer = buffer;
        state.scheduler.gUnplacedLessonCount = UnplacedLessonCount(buffer, state.assignments.gDeletedLessons);
    }
};

} // namespace kelvor::test
