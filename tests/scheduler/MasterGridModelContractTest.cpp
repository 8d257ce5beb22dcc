#include "SchedulerFixture.h"

#include "document/GridLayouts.h"
#include "timetable/MasterGridModel.h"
#include "timetable/MasterGridZoom.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

using Size = QPair<int, int>; // rows, columns

// The model as Qt's checker sees it while the grid is flipped, zoomed and scheduled. A reset
// must begin while the model still shows the old grid: the sizes seen at its beginning are
// the ones of the step before.
class MasterGridModelContractTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        // Two classes, five days of 2 + 1 periods: 5 x 11 in day columns, 4 x 16 flipped.
        open(TinySchool(2, 5, 2, 1, {{QStringLiteral("语文"), 5, 1}, {QStringLiteral("数学"), 4, 1}}));
        model = std::make_unique<MasterGridModel>(state.grid.gMasterGrid);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QObject::connect(model.get(), &QAbstractItemModel::modelAboutToBeReset, [this] {
            atBegin << Size(model->rowCount(), model->columnCount());
        });
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, [this] {
            atEnd << Size(model->rowCount(), model->columnCount());
        });
    }
    void TearDown() override
    {
        tester.reset();
        model.reset();
    }

    std::unique_ptr<MasterGridModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<Size> atBegin;
    QList<Size> atEnd;
};

} // namespace

TEST_F(MasterGridModelContractTest, ResetsBeginBeforeTheGridChangesThroughFlipZoomAndSchedule)
{
    const Size dayColumns(5, 11);
    const Size classRows(4, 16);
    ASSERT_EQ(Size(model->rowCount(), model->columnCount()), dayColumns);

    ToggleHeaderOrientation(state, prompts, host);
    ASSERT_EQ(atEnd.size(), 1) << "a flip is one reset";
    EXPECT_EQ(atBegin.last(), dayColumns);
    EXPECT_EQ(atEnd.last(), classRows);

    ToggleMasterGridZoom(state.grid, state.document, host);
    ASSERT_EQ(atEnd.size(), 2) << "a zoom is one reset";
    EXPECT_EQ(atBegin.last(), classRows);
    EXPECT_NE(state.grid.gMasterGrid.columnWidth(1), MasterGrid::DefaultColumnWidth);
    ToggleMasterGridZoom(state.grid, state.document, host);

    ToggleHeaderOrientation(state, prompts, host);
    EXPECT_EQ(atBegin.last(), classRows);
    EXPECT_EQ(atEnd.last(), dayColumns);

    int dataChanges = 0;
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, [&] { ++dataChanges; });
    DecliningPrompts answers;
    schedule(answers, 7);
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_GT(dataChanges, 0) << "the placed lessons reach the model";
    EXPECT_EQ(atBegin.size(), atEnd.size()) << "every reset that began has ended";
    EXPECT_EQ(Size(model->rowCount(), model->columnCount()), dayColumns);
    EXPECT_FALSE(dump().isEmpty()) << "the scheduler placed lessons";
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), state.grid.gMasterGrid.text(1, 1));
}
