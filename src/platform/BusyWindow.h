#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace kelvor {

namespace busytext {
// The label's text as designed, shown until a command sets its own.
inline const QString DesignedText = QStringLiteral("正在检查格式是否正确...");
inline constexpr int TickMilliseconds = 500;
} // namespace busytext

// The label text one tick later: a text holding "..." loses every "..."; else every ".."
// becomes "..."; else every "." becomes ".."; else one "." is appended. "正在导入数据..."
// therefore shows "正在导入数据", then one, two and three dots, and again.
QString NextBusyText(const QString &text);

// The small popup without a caption (300 x 53) shown while a long command runs: its label
// 标签1 says what is being done and its dots move every 500 ms (timer 时钟1). Open it without
// making it modal, set its text while it exists, close or delete it at the end; nothing
// needs cleaning up.
class BusyWindow final : public QWidget {
    Q_OBJECT

public:
    explicit BusyWindow(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

signals:
    // The label shows another text (set, or moved on by the timer).
    void textChanged(const QString &text);

public slots:
    // 时钟1: moves the dots on.
    void onBusyTimerTick();

private:
    QLabel *label_ = nullptr;
    QTimer *timer_ = nullptr;
};

} // namespace kelvor
