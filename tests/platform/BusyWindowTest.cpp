/*
 * Checks the moving dots of a wait message, first as a plain text rule and then in the window that
 * applies it on a timer. NextBusyText is given single texts and a run of eight steps, so the cycle
 * is pinned without a clock. The window test finds the label and the timer by object name and
 * follows the same cycle through the label, the text getter and the textChanged signal.
 */
#include "platform/BusyWindow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

TEST(BusyTextTest, DotsCycleThroughOneTwoThreeAndNone)
{
    struct Case {
        const char *before;
        const char *after;
    };
    // The longest run present decides the step: in "a..b." the two dots become three and the
    // single one stays, in "a...b." the three vanish.
    const Case cases[] = {
        {"正在导入数据...", "正在导入数据"},
        {"正在导入数据", "正在导入数据."},
        {"正在导入数据.", "正在导入数据.."},
        {"正在导入数据..", "正在导入数据..."},
        {"", "."},
        // Every run of dots moves together, as the rule is applied to the whole text.
        {"a.b.", "a..b.."},
        {"a..b.", "a...b."},
        {"a...b.", "ab."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextBusyText(s(c.before)), s(c.after)) << c.before;
}

TEST(BusyWindowTest, ACaptionlessPopupWhoseLabelMovesEveryHalfSecond)
{
    BusyWindow busy;
    EXPECT_EQ(busy.size(), QSize(300, 53));
    EXPECT_TRUE(busy.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(busy.isModal());
    auto *label = busy.findChild<QLabel *>(s("标签1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), s("正在检查格式是否正确..."));
    auto *timer = busy.findChild<QTimer *>(s("时钟1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());

    // Attached after construction, so entry 0 is the text given to setText.
    QSignalSpy shown(&busy, &BusyWindow::textChanged);
    busy.setText(s("正在导入数据..."));
    busy.show();
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), s("正在导入数据"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), s("正在导入数据."), 2000);
    busy.onBusyTimerTick();
    EXPECT_EQ(busy.text(), s("正在导入数据.."));
    // One signal from setText, two from timer ticks and one from the direct call.
    ASSERT_GE(shown.count(), 4);
    EXPECT_EQ(shown.at(0).at(0).toString(), s("正在导入数据..."));
    EXPECT_EQ(shown.at(1).at(0).toString(), s("正在导入数据"));
    EXPECT_EQ(shown.last().at(0).toString(), s("正在导入数据.."));
}

} // namespace

TEST(BusyText, DotsCycleEveryTick)
{
    QString text = QStringLiteral("正在导入数据...");
    QStringList seen;
    // Eight ticks are two full turns, so the wrap from three dots to none is seen twice.
    for (int tick = 0; tick < 8; ++tick) {
        text = NextBusyText(text);
        seen << text;
    }
    EXPECT_EQ(seen, (QStringList{"正在导入数据", "正在导入数据.", "正在导入数据..", "正在导入数据...",
                                 "正在导入数据", "正在导入数据.", "正在导入数据..", "正在导入数据..."}));
    // Every group of dots changes at once.
    EXPECT_EQ(NextBusyText(QStringLiteral("a.b.")), QStringLiteral("a..b.."));
    EXPECT_EQ(NextBusyText(QStringLiteral("a...b..")), QStringLiteral("ab.."));
}
