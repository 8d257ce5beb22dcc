#pragma once

#include "ProgramFixture.h"

#include "document/DocumentLoader.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "timetable/MasterGridView.h"

#include <QTest>

namespace kelvor::test {

// The main window with the program's wiring on the small generated school, its week placed
// and the master grid page in view; clicks reach the grid 总课表表格 as the mouse gives them.
class PlacedSchoolFixture : public ProgramFixture {
protected:
    QString path;

    void SetUp() override
    {
        wiring.bindCommands();
        path = WriteSchoolDocument(QStringLiteral("小学校"), SmallSchoolSpec()).path;
        state.document.gDocumentPath = path;
        LoadDocument(state, prompts, window);
        ASSERT_GT(state.scheduler.gPlacedLessonCount, 0);
        ASSERT_EQ(state.scheduler.gUnplacedLessonCount, 0);
        window.show();
        window.showMasterGridPage();
    }

    MasterGridView *grid() const { return window.findChild<MasterGridView *>(QStringLiteral("总课表表格")); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        MasterGridView *view = grid();
        view->scrollTo(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), button, {}, view->visualRect(view->model()->index(row, column)).center());
    }
    const MasterGrid &cells() const { return state.grid.gMasterGrid; }
    // Loads the document again into a fresh state.
    void reopen(AppState &reopened)
    {
        reopened.session.gStartupFinished = true;
        reopened.document.gDocumentPath = path;
        RecordingHost host;
        LoadDocument(reopened, prompts, host);
    }
};

} // namespace kelvor::test
