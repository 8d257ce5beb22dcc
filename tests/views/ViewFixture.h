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
        if (state.gDocumentPath.isEmpty())
            state.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        const QString text = QStringLiteral("[教师任课设置]\r\n教师名单=%1\r\n[条件设置]\r\n科目条件=%2\r\n教师条件=%3\r\n")
                                 .arg(teachers, subjects, teacherRules);
        ASSERT_TRUE(WriteDocumentText(state.gDocumentPath, ProgramDocumentPassword(), text));
    }
    // Opens the view with the master grid's current cell in the column (period 1).
    void open(ViewMode mode, int masterColumn, int masterRow = 2)
    {
        if (state.gDocumentPath.isEmpty())
            setDocument(QStringLiteral("甲,乙,丙,丁,"));
        state.masterGrid.setCurrentCell(masterRow, masterColumn);
        state.gViewMode = mode;
        InitTimetableView(state, DocumentSnapshot(state.gDocumentPath, ProgramDocumentPassword()), QStringLiteral("宋体"), 0);
        host.viewOpen = true;
    }
    void clickView(int row, int column)
    {
        state.viewGrid.setCurrentCell(row, column);
        OnViewCellClicked(state, prompts, host);
    }
    QString viewText(int row, int column) const { return state.viewGrid.text(row, column); }
    ColorRef viewColour(int row, int column) const { return state.viewGrid.background(row, column); }
    // Grid, buffer and the four counts agree.
    void expectCountsAgree()
    {
        EXPECT_EQ(state.gPlacedLessonCount, PlacedLessonCount(state.masterGrid));
        EXPECT_EQ(state.gUnplacedLessonCount, UnplacedLessonCount(state.gUnplacedLessonBuffer, state.gDeletedLessons));
        const int placed = state.gViewPlacedCount;
        const int unplaced = state.gViewUnplacedCount;
        FillClassView(state);
        EXPECT_EQ(placed, state.gViewPlacedCount);
        EXPECT_EQ(unplaced, state.gViewUnplacedCount);
    }
    void setBuffer(const QList<ScheduleRecord> &buffer)
    {
        state.gUnplacedLessonBuffer = buffer;
        state.gUnplacedLessonCount = UnplacedLessonCount(buffer, state.gDeletedLessons);
    }
};

} // namespace kelvor::test
