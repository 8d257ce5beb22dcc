#include "platform/WindowFrame.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// A window whose controls need more room than the size asked for is laid out at its final
// size before it shows: showing it resizes nothing, so the point stays the frame's.
TEST(WindowFrameTest, TheWindowIsLaidOutBeforeItShowsAndStaysAtThePoint)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *wide = new QLabel(QStringLiteral("考勤及代课安排"), &window);
    wide->setMinimumSize(700, 40);
    layout->addWidget(wide);

    PlaceWindowFrame(window, QSize(624, 479), QPoint(50, 50));
    const QSize placed = window.size();
    EXPECT_GE(placed.width(), 700);
    EXPECT_EQ(placed.height(), 479);
    window.show();
    EXPECT_EQ(window.size(), placed);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(50, 50));
}

} // namespace
