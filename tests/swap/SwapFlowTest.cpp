/*
 * Drives the click handler of the master grid through SwapFixture and checks what each click
 * leaves behind in the shared AppState, the status texts and the prompts. A first click selects a
 * lesson, colours the cells of its class and stores the pending cell; a second click on an offered
 * cell exchanges the two, and one on a blocked cell explains the reason. Conditions are written to
 * the document before the click that should see them, and an expected message is announced before
 * the click that raises it. Most tests spoil one precondition of the exchange and check that the
 * lessons stay where they are.
 */
#include "SwapFixture.h"

#include "document/SettingsFile.h"
#include "platform/Colour.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

// 1班 has 语文 of 甲 on 星期一 period 1 and 数学 of 乙 on 星期二 period 1.
const QStringList Week = {"语文/甲|||数学/乙||", "", "", ""};
// A lesson cell holds the subject, an empty line and the teacher. The fixture counts placed
// lessons by this separator.
const QString Chinese = QStringLiteral("语文\r\n\r\n甲");
const QString Maths = QStringLiteral("数学\r\n\r\n乙");

class SwapFlowTest : public SwapFixture {
protected:
    // Also sets the placed-lesson count to 2 from the two lessons of the week. An exchange needs
    // that count to be above zero.
    void SetUp() override { setWeek(Week); }
};

TEST_F(SwapFlowTest, TheFirstClickSelectsAndColoursTheClass)
{
    click(1, 1);
    EXPECT_EQ(colour(1, 1), colours::SelectedLessonColour);
    EXPECT_EQ(colour(1, 4), colours::SwapTargetColour);
    // A free period of the class is offered just like a lesson; here nothing forbids moving 语文 to
    // period 3.
    EXPECT_EQ(colour(3, 1), colours::SwapTargetColour);
    EXPECT_EQ(colour(1, 2), colours::White) << "another class";
    EXPECT_EQ(state.grid.gPendingSwapText, Chinese);
    // Stored as grid row and column, so period 1 in column 1 reads "2,1".
    EXPECT_EQ(state.grid.gLastClickedCell, QStringLiteral("2,1"));
    EXPECT_EQ(host.window.status[3], QStringLiteral("提示:绿色格子的课可以与蓝色格子的课对调"));
    EXPECT_EQ(host.window.status[4], QStringLiteral("提示:点击鼠标右键打开班级课表"));
    EXPECT_EQ(host.window.status[0], QStringLiteral("本节课有 1 节语文"));
}

TEST_F(SwapFlowTest, ASecondClickOnAnOfferedLessonExchangesAndLogs)
{
    // The list is sorted, so it compares equal after the exchange only if no lesson was lost,
    // doubled or altered.
    const QStringList before = lessons();
    // The name 甲乙 contains both teachers of the exchange. A plain substring search would take 甲
    // and 乙 for already logged, so the log has to compare whole members.
    state.grid.gChangedTeacherList = QStringLiteral("甲乙,");
    click(1, 1);
    click(1, 4);
    EXPECT_EQ(text(1, 1), Maths);
    EXPECT_EQ(text(1, 4), Chinese);
    EXPECT_EQ(lessons(), before);
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 2);
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("1班,"));
    EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("甲乙,乙,甲,")) << "the lesson now in the first cell first";
    // The moved lesson stays selected at its new place.
    EXPECT_EQ(colour(1, 4), colours::SelectedLessonColour);
    EXPECT_EQ(state.grid.gPendingSwapText, Chinese);
    // The pending cell follows the moved lesson to row 2, column 4, so a further click can move it
    // on from there.
    EXPECT_EQ(state.grid.gPendingSwapRow, QStringLiteral("2"));
    EXPECT_EQ(state.grid.gPendingSwapColumn, QStringLiteral("4"));
}

TEST_F(SwapFlowTest, AMoveIntoAFreePeriodLogsOnceAndKeepsTwoTeachersAsOneMember)
{
    state.grid.gMasterGrid.setText(2, 1, QStringLiteral("语文\r\n\r\n甲、丙"));
    // 1班 is logged beforehand, so the move must not append it a second time.
    state.grid.gChangedClassList = QStringLiteral("1班,");
    click(1, 1);
    click(3, 1);
    EXPECT_EQ(text(1, 1), QString());
    EXPECT_EQ(text(3, 1), QStringLiteral("语文\r\n\r\n甲、丙"));
    EXPECT_EQ(state.grid.gChangedClassList, QStringLiteral("1班,"));
    // Two teachers in one cell are logged as the cell writes them, as a single member closed by
    // one comma.
    EXPECT_EQ(state.grid.gChangedTeacherList, QStringLiteral("甲、丙,"));
}

TEST_F(SwapFlowTest, NothingIsLoggedWhileLessonsAreUnplaced)
{
    // Stops the logging but not the exchange, which the check of the moved text below confirms.
    state.scheduler.gUnplacedLessonCount = 3;
    click(1, 1);
    click(1, 4);
    EXPECT_EQ(text(1, 4), Chinese);
    EXPECT_TRUE(state.grid.gChangedClassList.isEmpty());
    EXPECT_TRUE(state.grid.gChangedTeacherList.isEmpty());
}

TEST_F(SwapFlowTest, ABlockedCellExplainsItsReasonAndIsSelected)
{
    // Allows 语文 in periods 1 and 2, so the free period 3 is blocked for the selected lesson.
    setConditions(QStringLiteral("语文,排在前,2,是"));
    click(1, 1);
    EXPECT_EQ(colour(3, 1), colours::BlockedColour);
    prompts.expectMessage(QStringLiteral("根据设置的条件,语文 排在前 2 节所以不能调换!"), MessageIcon::Information);
    click(3, 1);
    EXPECT_EQ(text(1, 1), Chinese) << "nothing moves";
    EXPECT_EQ(colour(3, 1), colours::SelectedLessonColour);
    // The blocked cell becomes the new selection, and as it is a free period its pending text is
    // empty.
    EXPECT_EQ(state.grid.gPendingSwapText, QString());
}

TEST_F(SwapFlowTest, AClashIsExplainedWithoutThePrefix)
{
    // Row 2, column 5 is 2班 on 星期二 period 1. 甲 teaches there already, so 语文 of 甲 cannot move to
    // column 4 of the same period.
    state.grid.gMasterGrid.setText(2, 5, QStringLiteral("英语\r\n\r\n甲"));
    click(1, 1);
    prompts.expectMessage(QStringLiteral("调整后星期二第1节甲老师的课会冲撞所以不能调换!"), MessageIcon::Information);
    click(1, 4);
    EXPECT_EQ(text(1, 4), Maths);
}

TEST_F(SwapFlowTest, TheOpenClassViewExplainsButNeverExchanges)
{
    setConditions(QStringLiteral("语文,排在前,2,是"));
    click(1, 1);
    // Opened after the selection, so column 4 still carries its offer when it is clicked and the
    // open view alone prevents the exchange.
    host.viewOpen = true;
    click(1, 4);
    EXPECT_EQ(text(1, 4), Maths);
    click(1, 1);
    // With the view open the text has a comma before 所以, unlike the message of the ordinary click.
    prompts.expectMessage(QStringLiteral("根据设置的条件,语文 排在前 2 节,所以不能调换!"), MessageIcon::Information);
    // Row 4 is period 3, beyond the first 2 periods that the condition allows.
    state.grid.gMasterGrid.setCurrentCell(4, 1);
    state.grid.gLastClickedCell.clear();
    EXPECT_TRUE(WriteSetting(settings::AdjustmentSection, settings::AllowMasterSwapKey, settings::False));
    OnMasterGridClick(state.document, state.structure, state.constraints, state.grid, state.scheduler, prompts, host);
}

TEST_F(SwapFlowTest, SwappingSwitchedOffExchangesAndExplainsNothing)
{
    EXPECT_TRUE(WriteSetting(settings::AdjustmentSection, settings::AllowMasterSwapKey, settings::False));
    setConditions(QStringLiteral("语文,排在前,2,是"));
    click(1, 1);
    click(3, 1); // blocked: no message
    // Selects 语文 again, because the click on period 3 has taken the selection away from it.
    click(1, 1);
    click(1, 4);
    EXPECT_EQ(text(1, 4), Maths);
    EXPECT_FALSE(state.document.gDocumentModified);
}

TEST_F(SwapFlowTest, WithoutPlacedLessonsNothingIsExchanged)
{
    state.scheduler.gPlacedLessonCount = 0;
    click(1, 1);
    click(1, 4);
    EXPECT_EQ(text(1, 4), Maths);
}

TEST_F(SwapFlowTest, AStalePendingCellMovesNothing)
{
    click(1, 1);
    // The pending text still names 语文 while the cell now holds 音乐. Exchanging by position alone
    // would move a lesson that was never selected.
    state.grid.gMasterGrid.setText(2, 1, QStringLiteral("音乐\r\n\r\n丁")); // changed behind the engine's back
    click(1, 4);
    EXPECT_EQ(text(1, 1), QStringLiteral("音乐\r\n\r\n丁"));
    EXPECT_EQ(text(1, 4), Maths);
    EXPECT_EQ(colour(1, 4), colours::SelectedLessonColour);
}

TEST_F(SwapFlowTest, AForeignTargetColourOfAnotherClassMovesNothing)
{
    state.grid.gMasterGrid.setText(3, 2, QStringLiteral("英语\r\n\r\n丙"));
    click(1, 1);
    state.grid.gMasterGrid.setBackground(3, 2, colours::SwapTargetColour); // painted by another window
    // The colour alone does not make a target: the clicked cell belongs to 2班 and the pending one
    // to 1班.
    click(2, 2);
    EXPECT_EQ(text(1, 1), Chinese);
    EXPECT_EQ(text(2, 2), QStringLiteral("英语\r\n\r\n丙"));
    EXPECT_TRUE(state.grid.gChangedClassList.isEmpty());
}

TEST_F(SwapFlowTest, ConditionsStoredBetweenTheClicksAreCheckedAgain)
{
    setConditions(QString());
    click(1, 1);
    ASSERT_EQ(colour(1, 4), colours::SwapTargetColour);
    // The offer on screen is now out of date: the exchange would bring 数学 of 乙 to 星期一, so the
    // second click must check against the new list.
    setConditions(QString(), QStringLiteral("乙,不排在,星期一,是"));
    prompts.expectMessage(QStringLiteral("根据设置的条件,乙 不排在 星期一所以不能调换!"), MessageIcon::Information);
    click(1, 4);
    EXPECT_EQ(text(1, 1), Chinese);
    EXPECT_EQ(text(1, 4), Maths);
}

TEST_F(SwapFlowTest, TheCachesFollowTheStoredLists)
{
    setConditions(QStringLiteral("语文,不排在,星期二,是"));
    click(1, 1);
    EXPECT_EQ(state.grid.gSubjectConditionCache.size(), 1);
    EXPECT_TRUE(state.constraints.gConditionCacheValid);
    // The same entry, no longer adopted. The next click has to drop it from the cache, which held
    // 1 entry before.
    setConditions(QStringLiteral("语文,不排在,星期二,否"));
    click(3, 1);
    EXPECT_TRUE(state.grid.gSubjectConditionCache.isEmpty());
}

TEST_F(SwapFlowTest, AReloadedGridForgetsTheSelection)
{
    click(1, 1);
    ResetTimetableMemory(state);
    EXPECT_TRUE(state.grid.gLastClickedCell.isEmpty());
    EXPECT_TRUE(state.grid.gPendingSwapRow.isEmpty());
    // Sets the count and the number of days again, so that the missing selection is what keeps the
    // next click from exchanging.
    state.scheduler.gPlacedLessonCount = 2;
    state.structure.gDaysPerWeek = 2;
    click(1, 4); // still painted as an offer, but nothing is pending any more
    EXPECT_EQ(text(1, 4), Maths);
}

TEST_F(SwapFlowTest, AGridOfTheWrongWidthDoesNothing)
{
    state.structure.gDaysPerWeek = 4; // 6 body columns do not make four day blocks
    click(1, 1);
    EXPECT_EQ(colour(1, 1), colours::White);
    EXPECT_TRUE(state.grid.gPendingSwapRow.isEmpty());
}

} // namespace
