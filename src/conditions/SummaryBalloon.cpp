/*
 * Shows a text in a small frame beside a control and takes it down again through hide(), where the
 * timer, a click and the event filter all end. The constructor puts the filter on the parent
 * window, and showText moves a second one from control to control. The text is set before the size
 * is taken, and the size before the position is held on the screen, since each step uses the one
 * before it.
 */
#include "conditions/SummaryBalloon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvor {
namespace {

constexpr int ShownMilliseconds = 20000;

} // namespace

SummaryBalloon::SummaryBalloon(QWidget *window)
    : QFrame(window, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("气球提示框1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    // The colours of a balloon tip: black on pale yellow.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(ShownMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void SummaryBalloon::showText(const QString &text, QWidget *control, const QPoint &anchor)
{
    // The balloon belongs to the control's page: it goes when that page is hidden.
    if (control != control_) {
        // control_ is null once its control is destroyed, so the filter is taken off a living
        // control only.
        if (control_)
            control_->removeEventFilter(this);
        control_ = control;
        control_->installEventFilter(this);
    }
    text_ = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "a\r\nb\r\n" is shown as "a" and "b" without an empty last line, while text_ keeps the line
    // ends.
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    label_->setText(shown);
    adjustSize();
    QPoint at = control->mapToGlobal(anchor);
    // Keep the balloon on the screen of the control.
    if (const QScreen *screen = control->screen()) {
        const QRect room = screen->availableGeometry();
        // With a screen from 0 to 1919 and a balloon 300 wide, x stays within 0 to 1619. The inner
        // std::max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the balloon is wider than the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(at);
    show();
    raise();
    // Starting a running timer begins its interval again, so a new text gets the full time.
    hideTimer_.start();
}

void SummaryBalloon::mousePressEvent(QMouseEvent *event)
{
    (void)event;
    hide();
}

bool SummaryBalloon::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::WindowDeactivate:
        hide();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kelvor
