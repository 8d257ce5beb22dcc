#include "ViewFixture.h"

#include "views/PlacementStatistics.h"

using namespace kelvor;
using namespace kelvor::test;

namespace {

// subject ":" total ":" buffered, joined by ",".
QString shown(const QList<SubjectPlacement> &list)
{
    QStringList entries;
    for (const SubjectPlacement &e : list)
        entries << QStringLiteral("%1:%2:%3").arg(e.subject).arg(e.total).arg(e.buffered);
    return entries.join(u',');
}

// The class view of 1班 (view rows 1 and 2, the noon row 3, rows 4 and 5; the buffer is
// column 3, four rows for lessons).
class PlacementStatisticsTest : public ViewFixture {};

TEST_F(PlacementStatisticsTest, SubjectsInViewOrderWithEveryBufferedLesson)
{
    struct Case {
        const char *name;
        QStringList week;
        QList<ScheduleRecord> buffer;
        const char *expected;
    };
    const Case cases[] = {
        {"all placed", {"语文/甲|||数学/乙||", "数学/乙|||||", "", ""}, {}, "语文:1:0,数学:2:0"},
        {"buffer only", {"", "", "", ""}, {BufferRecord(QStringLiteral("丙"), QStringLiteral("1班 英语 2 节,"))},
         "英语:2:2"},
        // 英语 waits in the buffer cell of row 1, before 数学 of row 2.
        {"order across rows", {"语文/甲|||||", "数学/乙|||||", "", ""},
         {BufferRecord(QStringLiteral("丙"), QStringLiteral("1班 英语 1 节,"))}, "语文:1:0,英语:1:1,数学:1:0"},
        {"不排 and the noon row add nothing", {"不排|||不排||", "语文/甲|||||", "", ""}, {}, "语文:1:0"},
        {"no lesson", {"", "", "", ""}, {}, ""},
        // Four rows show four of 英语; 美术 waits only beyond them and comes last.
        {"more buffered lessons than periods", {"", "", "数学/乙|||||", ""},
         {BufferRecord(QStringLiteral("丙"), QStringLiteral("1班 英语 4 节,")),
          BufferRecord(QStringLiteral("丁"), QStringLiteral("1班 美术 2 节,2班 美术 1 节,"))},
         "英语:4:4,数学:1:0,美术:2:2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setWeek(c.week);
        setBuffer(c.buffer);
        open(ViewMode::Class, 1);
        ASSERT_EQ(state.view.gViewName, QStringLiteral("1班"));
        EXPECT_EQ(shown(PlacementStatistics(state.view, state.grid, state.structure, state.scheduler)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(PlacementStatisticsTest, TheTeacherViewHasNone)
{
    setWeek({"语文/甲|||||", "", "", ""});
    open(ViewMode::Teacher, 1);
    EXPECT_TRUE(PlacementStatistics(state.view, state.grid, state.structure, state.scheduler).isEmpty());
}

} // namespace
