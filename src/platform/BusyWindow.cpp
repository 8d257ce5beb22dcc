/*
 * Animates the dots of a waiting text. Each tick passes the label's own text through
 * NextBusyText() and back through setText(), so the label holds the only state and a newly set
 * text is carried on from the next tick. Ticks arrive only while the event loop runs.
 */
#include "platform/BusyWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace kelvor {

QString NextBusyText(const QString &text)
{
    const QString one = QStringLiteral(".");
    const QString two = QStringLiteral("..");
    const QString three = QStringLiteral("...");
    QString next = text;
    // The longest run is tested first, because "..." also contains ".." and ".". Dots inside the
    // text count too: "v1.5" becomes "v1..5", "v1...5", then "v15", its own dot lost.
    if (next.contains(three))
        return next.remove(three);
    if (next.contains(two))
        return next.replace(two, three);
    if (next.contains(one))
        return next.replace(one, two);
    return next + one;
}

BusyWindow::BusyWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("BusyWindow"));
    setFixedSize(300, 53);

    // A plain box around the label stands in for the caption the popup does not have.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    label_ = new QLabel(busytext::DesignedText, frame);
    label_->setObjectName(QStringLiteral("标签1"));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *inside = new QHBoxLayout(frame);
    inside->setContentsMargins(16, 4, 8, 4);
    inside->addWidget(label_);
    auto *outside = new QHBoxLayout(this);
    outside->setContentsMargins(0, 0, 0, 0);
    outside->addWidget(frame);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("时钟1"));
    timer_->setInterval(busytext::TickMilliseconds);
    connect(timer_, &QTimer::timeout, this, &BusyWindow::onBusyTimerTick);
    timer_->start();
}

QString BusyWindow::text() const
{
    return label_->text();
}

void BusyWindow::setText(const QString &text)
{
    label_->setText(text);
    // Emitted on every call, even when the text is unchanged.
    emit textChanged(text);
}

void BusyWindow::onBusyTimerTick()
{
    setText(NextBusyText(label_->text()));
}

} // namespace kelvor
