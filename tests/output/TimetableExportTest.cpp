/*
 * Runs the timetable export commands against a small loaded school and reads the written workbook
 * back. Each test scripts the answers of the save dialog and the messages it expects, calls a
 * command with a context built from the fixture's state, and then checks sheet names and cells,
 * the host's status texts and the grid. The order inside a command matters here: a cancelled
 * dialog must leave a flipped grid flipped, while a run that gets past the dialog leaves it
 * unflipped even when the save fails.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "output/MasterSheet.h"
#include "output/TimetableExport.h"
#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// Keeps every text of the progress part.
class ProgressHost : public RecordingHost {
public:
    void setStatusText(int part, const QString &text) override
    {
        // The base class is called first so that its own record, read through host.status, stays
        // complete.
        RecordingHost::setStatusText(part, text);
        if (part == exporttext::StepPart)
            progress << text;
    }
    // The status map shows the text last set for a part, and the step part is cleared at the end
    // of a run; the history is needed to check what was shown on the way.
    QStringList progress;
};

// The small school: classes 一年级(1) … 二年级(1), 3 periods, 5 days, every lesson placed.
class TimetableExportTest : public HomeTest {
protected:
    void SetUp() override
    {
        doc = LoadSchoolDocument(state, prompts, host, QStringLiteral("小学校"));
        // Without placed lessons the export is refused, so a fixture that loaded badly stops here
        // instead of failing each test for the wrong reason.
        ASSERT_GT(PlacedLessonCount(state.grid.gMasterGrid), 0);
    }

    // Built anew for each call from the fixture's members, so changes a test makes to the state
    // beforehand are what the command works on.
    TimetableExportContext context()
    {
        return {state.document, state.structure, state.grid, prompts, host, clock, gates};
    }

    QStringList sheetNames(const QString &path) const
    {
        const SheetNamesResult names = readSheetNames(path);
        EXPECT_TRUE(names.error.isEmpty()) << names.error.toStdString();
        return names.names;
    }

    // Brings the grid into the flipped layout, from which the export has to turn it back. A failed
    // assertion here returns from this helper but not from the test that called it.
    void flip()
    {
        ToggleHeaderOrientation(state, prompts, host);
        ASSERT_TRUE(state.grid.gHeaderFlipped);
    }

    AppState state;
    ScriptedPrompts prompts;
    ProgressHost host;
    // Members are constructed in the order they are declared, so state, prompts and host have to
    // stay above this one.
    StateGates gates{state, prompts, host};
    // A fixed day keeps the date printed under the tables predictable.
    FixedClock clock{QDateTime(QDate(2024, 9, 1), QTime(8, 30))};
    SchoolDocument doc;
};

TEST_F(TimetableExportTest, CancellingTheDialogWritesNothingAndKeepsTheLayout)
{
    flip();
    // An empty path stands for a cancelled dialog.
    prompts.expectSaveFile(QString());
    OnExportAllTimetables(context());
    EXPECT_TRUE(state.grid.gHeaderFlipped);
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(host.progress.isEmpty());
}

// Started flipped: the name gets its extension, every class and teacher has a sheet, the
// grid ends unflipped and the run says it is done.
TEST_F(TimetableExportTest, AllTimetablesGiveOneSheetPerClassAndTeacherThenTheMasterSheet)
{
    flip();
    prompts.expectSaveFile(home.file(QStringLiteral("课表")), QString::fromUtf16(kWorkbookFilter));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    OnExportAllTimetables(context());

    const QString path = home.file(QStringLiteral("课表.xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(sheetNames(path),
              doc.school.classLabels + doc.school.teachers + QStringList{mastersheet::SheetName});
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    // Three periods under two heading rows: the periods run down again, which the flipped layout
    // would not give.
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 3 + 2);
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(host.status[exporttext::RunPart], QStringLiteral("课表导出完成!"));
    EXPECT_EQ(host.status[exporttext::StepPart], QString());
    // Four classes, so after the first there are 4 - 1 = 3 to go.
    EXPECT_EQ(host.progress.value(0),
              QStringLiteral("正在导出第1个班级表:%1,还有3个班级").arg(doc.school.classLabels[0]));
    EXPECT_TRUE(host.progress.contains(QStringLiteral("正在导出总课表...")));
    EXPECT_TRUE(host.progress.contains(QStringLiteral("正在导出总表：") + doc.school.classLabels[3]));

    // The class sheet holds the class's first lesson; under it the school and the clock's date.
    const SheetReadResult first = readSheet(path, doc.school.classLabels[0]);
    ASSERT_TRUE(first.error.isEmpty());
    // Row 2 is the first period, below the two heading rows, and column 1 the first class on the
    // first day.
    const QString lesson = state.grid.gMasterGrid.text(2, 1);
    // A lesson cell holds subject and teacher with a blank line between them; the sheet puts them
    // in separate rows, so the part before the blank line is compared. Index (4, 1), counted from
    // zero, is cell B5.
    EXPECT_EQ(first.grid.text(4, 1), lesson.section(QStringLiteral("\r\n\r\n"), 0, 0));
    // With 3 periods and 5 days the school stands in sheet row 2 * 3 + 7 = 13 and column 5, and
    // the date one row lower; the read grid counts both from zero.
    EXPECT_EQ(first.grid.text(12, 4), QStringLiteral("Kelvor实验中学"));
    EXPECT_EQ(first.grid.text(13, 4), QStringLiteral("2024年9月1日"));
    // The master sheet ran the periods across: row 2 of the sheet names the class rows.
    const SheetReadResult master = readSheet(path, mastersheet::SheetName);
    EXPECT_EQ(master.grid.text(3, 0), doc.school.classLabels[0]);
}

// Mode 1 writes the changed classes in grid order, passes over names that are no class, and
// counts every class in its progress; a two-teacher entry stands for both teachers.
TEST_F(TimetableExportTest, AdjustedTimetablesFollowTheSwapLog)
{
    const QStringList classes = doc.school.classLabels;
    const QStringList teachers = doc.school.teachers;
    // Out of grid order on purpose, with an unknown class and an empty entry between the commas,
    // neither of which may produce a sheet.
    state.grid.gChangedClassList = classes[3] + QStringLiteral(",九年级(9),,") + classes[1];
    // Names the third teacher and the first, then the first again: the repeated name must give one
    // sheet, and the trailing comma none.
    state.grid.gChangedTeacherList = teachers[2] + QStringLiteral("、") + teachers[0] + QStringLiteral(",")
                                + teachers[0] + QStringLiteral(",");
    // Typed with the old extension: the workbook is "调整.xlsx".
    prompts.expectSaveFile(home.file(QStringLiteral("调整.xls")));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    OnExportAdjustedTimetables(context());
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("调整*")}), QStringList{QStringLiteral("调整.xlsx")});

    // Classes come out in grid order, but teachers in the order in which the log first names them.
    EXPECT_EQ(sheetNames(home.file(QStringLiteral("调整.xlsx"))),
              (QStringList{classes[1], classes[3], teachers[2], teachers[0], mastersheet::SheetName}));
    // The count runs over the four classes of the grid and not over the two exported: the class at
    // position 2 leaves 4 - 2 = 2.
    EXPECT_EQ(host.progress.value(0),
              QStringLiteral("正在导出第2个班级表:%1,还有2个班级").arg(classes[1]));
    EXPECT_EQ(host.progress.value(1),
              QStringLiteral("正在导出第4个班级表:%1,还有0个班级").arg(classes[3]));
    // Teachers are counted among those exported: the second of two leaves none, although the first
    // teacher of the school is meant.
    EXPECT_EQ(host.progress.value(3),
              QStringLiteral("正在导出第2位老师课表:%1,还有0位老师").arg(teachers[0]));
}

TEST_F(TimetableExportTest, AnEmptySwapLogWritesTheMasterSheetAlone)
{
    prompts.expectSaveFile(home.file(QStringLiteral("空.xlsx")));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    OnExportAdjustedTimetables(context());
    EXPECT_EQ(sheetNames(home.file(QStringLiteral("空.xlsx"))), QStringList{mastersheet::SheetName});
}

TEST_F(TimetableExportTest, AnEmptyGridIsRefused)
{
    // Body cells are emptied and the headings stay, so the refusal depends on lessons and not on
    // the size of the grid.
    ForEachBodyCell(state.grid.gMasterGrid, [&](int r, int c) { state.grid.gMasterGrid.setText(r, c, QString()); });
    prompts.expectMessage(QStringLiteral("没有排好课表,不能导出!"), MessageIcon::Information);
    OnExportAllTimetables(context());
}

// What counts is the grid: a week placed but not yet saved exports.
TEST_F(TimetableExportTest, AWeekNotYetSavedExports)
{
    // Empties the placed lessons in the stored document while the grid in memory keeps them. An
    // export that looked at the file would refuse here.
    ASSERT_EQ(WriteDocumentValue(doc.path, ProgramDocumentPassword(), sections::Timetable,
                                 sections::PlacedLessonsKey, QString()),
              1);
    prompts.expectSaveFile(home.file(QStringLiteral("未保存.xlsx")));
    prompts.expectMessage(QStringLiteral("导出完毕,设置好电子表格页面便可以打印了."), MessageIcon::Information);
    OnExportAllTimetables(context());
    EXPECT_EQ(sheetNames(home.file(QStringLiteral("未保存.xlsx"))).size(),
              doc.school.classLabels.size() + doc.school.teachers.size() + 1);
}

TEST_F(TimetableExportTest, AGridWithoutClassesAsksForTheSchoolFirst)
{
    // Two heading rows and the label column are left, so there is no class column.
    state.grid.gMasterGrid.setSize(2, 1);
    prompts.expectMessage(QStringLiteral("请先设置好学校信息"));
    // Called directly and not through a command, because the command's own refusal of a grid
    // without lessons would get in the way of this message.
    ExportTimetablesToSpreadsheet(context(), QStringLiteral("甲,"), ExportMode::AllClasses);
}

TEST_F(TimetableExportTest, AFailedSaveSaysWhyAndNotThatItIsDone)
{
    flip();
    const QString path = home.file(QStringLiteral("没有的文件夹/课表.xlsx"));
    // A second writer fails on the same path first, and its error text becomes the expected
    // message. The wording can then differ between systems without breaking the test.
    WorkbookWriter probe;
    probe.addSheet(QStringLiteral("x"));
    const QString why = probe.save(path).error;
    ASSERT_FALSE(why.isEmpty());
    prompts.expectSaveFile(path);
    prompts.expectMessage(why, MessageIcon::Warning);
    OnExportAllTimetables(context());
    EXPECT_NE(host.status[exporttext::RunPart], QStringLiteral("课表导出完成!"));
    // The layout was turned before the save was tried and is not turned back on failure, unlike
    // after a cancelled dialog.
    EXPECT_FALSE(state.grid.gHeaderFlipped);
    EXPECT_FALSE(host.busy);
}

} // namespace
