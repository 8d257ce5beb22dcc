#pragma once

#include <QLabel>

class QTimer;

namespace kelvor {

// A balloon tip box: a small frameless box that shows a text beside a control of its
// window, above everything else, until the user clicks it, the next text replaces it, or
// some time has passed.
class BalloonTip final : public QLabel {
    Q_OBJECT
public:
    // `name` is the control name; the box belongs to `window` and goes with it.
    BalloonTip(const QString &name, QWidget *window);

    // Shows the text inside the top right corner of the control.
    void showAt(QWidget *control, const QString &text);

    static constexpr int ShowMilliseconds = 20000;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTimer *hideTimer_ = nullptr;
};

} // namespace kelvor
