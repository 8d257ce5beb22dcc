/*
 * Shows a text box over a control; a click or one single-shot timer hides it again.
 */
#include "platform/BalloonTip.h"

#include <QTimer>

#include <algorithm>

namespace kelvor {

BalloonTip::BalloonTip(const QString &name, QWidget *window) : QLabel(window, Qt::ToolTip)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setMargin(8);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(ShowMilliseconds);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonTip::showAt(QWidget *control, const QString &text)
{
    setText(text);
    // The move below needs the new width: a control 400 wide and a box 120 wide give x = 264; a
    // box too wide starts at 0.
    adjustSize();
    if (control)
        move(control->mapToGlobal(QPoint(std::max(0, control->width() - width() - 16), 24)));
    show();
    raise();
    // Starting a running timer again gives the new text its full time.
    hideTimer_->start();
}

void BalloonTip::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    hide();
}

} // namespace kelvor
