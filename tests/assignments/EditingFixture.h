#pragma once

#include "AssignmentFixture.h"

#include "assignments/AllocationEditing.h"
#include "assignments/AllocationGrid.h"
#include "assignments/AllocationContext.h"
#include "QuietOpeners.h"
#include "assignments/AllocationOpeners.h"
#include "assignments/CourseAllocationWindow.h"
#include "document/AppState.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "support/Controls.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace kelvor::test {

inline QString u8(const char *text) { return QString::fromUtf8(text); }

// 张三 teaches 语文 in 一年级(1)班 and part-time 书法; 李四 数学 in 一年级(1)班; 王五 nothing.
// Open for a teacher: 书法 in 一年级(1)班, everything in 一年级(2)班, 语文 and 数学 in 二年级(1)班.
inline const QString FewAssignments = QStringLiteral(
    "[教师任课设置]\r\n"
    "张三=9|一年级(1)班 语文 6 节,兼职 书法 3 节,\r\n"
    "李四=5|一年级(1)班 数学 5 节,\r\n"
    "王五=0|\r\n"
    "教师数=3\r\n"
    "教师名单=张三,李四,王五,\r\n");

// The windows of other subsystems, counted.
struct CountingOpeners : QuietOpeners {
    void openTeacherSettings() override { ++teacherSettings; }
    void openSubjectSettings() override { ++subjectSettings; }
    void openAssignmentTutorial() override { ++tutorial; }
    int teacherSettings = 0;
    int subjectSettings = 0;
    int tutorial = 0;
};

// An open allocation window over a school whose master grid (DayColumnsLayout: 6 periods,
// 5 days, classes 一年级(1)班, 一年级(2)班, 二年级(1)班 in columns 1 to 3 of each day) can
// hold lessons.
class EditingTest : public HomeTest {
protected:
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open(const QString &text)
    {
        path = WriteDocument(u8("学校"), text);
        OpenDocumentIn(state, path);
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
        window = OpenCourseAllocation(AllocationContextOf(state, prompts, host, openers, gates));
        ASSERT_FALSE(window.isNull());
        editing = window->findChild<AllocationEditing *>();
        ASSERT_NE(editing, nullptr);
    }
    AllocationGrid *grid() const { return window->grid(); }
    QString cell(int r, int c) const { return grid()->text(r, c); }
    QStringList row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < grid()->columnCount(); ++c)
            texts << grid()->text(r, c);
        return texts;
    }
    QString label(const char *name) const { return control<QLabel>(*window, u8(name))->text(); }
    void click(const char *name) { control<QAbstractButton>(*window, u8(name))->click(); }
    void menu(const char *item) { control<QAction>(*window->allocationMenu(), u8(item))->trigger(); }
    void at(int r, int c) { grid()->setCurrentCell(r, c); }

    // A lesson of the master grid: period p (1..6), day d (1..5), class k (1..3).
    void place(int p, int d, int k, const char *subject, const char *teacher, bool counted = true)
    {
        state.grid.gMasterGrid.setText(p + 1, (d - 1) * 3 + k, LessonCellText(u8(subject), u8(teacher)));
        if (counted)
            ++state.scheduler.gPlacedLessonCount;
    }
    QString lesson(int p, int d, int k) const { return state.grid.gMasterGrid.text(p + 1, (d - 1) * 3 + k); }
    // The unplaced entry of a teacher; "-" when the teacher has no record.
    QString unplaced(const char *teacher) const
    {
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            if (record.Teacher == u8(teacher))
                return record.Subject;
        return QStringLiteral("-");
    }

    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    CountingOpeners openers;
    StateGates gates{state, prompts, host};
    QString path;
    QPointer<CourseAllocationWindow> window;
    AllocationEditing *editing = nullptr;
};

} // namespace kelvor::test
