#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace kelvor {

// The small caption-less popup shown during long imports. Its label 标签1 cycles its dots
// every 500 ms (timer 时钟1). Open it without making it modal, set its text while it
// exists, close it at the end.
class BusyWindow final : public QWidget {
    Q_OBJECT
public:
    explicit BusyWindow(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

public slots:
    // 时钟1: the next text of the dot cycle.
    void onBusyTimerTick();

private:
    QLabel *label_;
    QTimer *timer_;
};

} // namespace kelvor
