/*
 * Shows one framed line of text in a small window above the others and lets a timer rewrite it
 * every half second. Each tick feeds the text now shown into NextBusyText, so the label holds the
 * only state and setText gives the next tick its starting point.
 */
#include "shell/BusyWindow.h"

#include "shell/MainWindowLayout.h"
#include "shell/ShellTexts.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvor {

BusyWindow::BusyWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("BusyWindow"));
    // Closing only hides the window, so the object stays usable for its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(300, 53);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    label_ = new QLabel(shelltext::BusyDesignedText, frame);
    label_->setObjectName(QStringLiteral("标签1"));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(label_);
    inner->setContentsMargins(16, 4, 8, 4);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->setContentsMargins(0, 0, 0, 0);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("时钟1"));
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &BusyWindow::onBusyTimerTick);
    // Ticks arrive only while the thread's event loop runs.
    timer_->start();
}

QString BusyWindow::text() const
{
    return label_->text();
}

void BusyWindow::setText(const QString &text)
{
    label_->setText(text);
}

void BusyWindow::onBusyTimerTick()
{
    label_->setText(NextBusyText(label_->text()));
}

} // namespace kelvor
