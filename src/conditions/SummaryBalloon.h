#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace kelvor {

// The balloon tip box 气球提示框1 of the conditions window: a tip window beside a control
// that shows a text of several lines. It goes away after a while, on a click, when its
// window is hidden, moved or left, and when the control it stands beside is hidden (its
// page of the window is left).
class SummaryBalloon final : public QFrame {
    Q_OBJECT
public:
    explicit SummaryBalloon(QWidget *window);

    // Shows the text (lines ended by CR LF) with its top left at `anchor` of the control.
    void showText(const QString &text, QWidget *control, const QPoint &anchor);
    // The text last shown, as given.
    const QString &text() const { return text_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label_ = nullptr;
    QTimer hideTimer_;
    QString text_;
    QPointer<QWidget> control_;
};

} // namespace kelvor
