#pragma once

#include "output/TeachingNotices.h"

#include <QAbstractSpinBox>
#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvor {

class Prompts;

namespace noticewindowtext {
inline const QString Title = QStringLiteral("打印任课通知");
inline const QString NoStart = QStringLiteral("请设置打印的起始老师!");
inline const QString EndBeforeStart = QStringLiteral("结束位置不能小于起始位置!");
inline const QString NoTeacherSelected = QStringLiteral("请先在表格中选定一位老师!");
} // namespace noticewindowtext

// "2024年1月5日": no leading zeros, no time.
QString NoticeDateText(const QDate &date);

// A pair of arrows that steps a number box by +1 or -1.
class StepArrows final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit StepArrows(QWidget *parent = nullptr);
    void stepBy(int steps) override;

signals:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// What the allocation window hands the notice window.
struct TeachingNoticeRequest {
    int currentRow = 0;  // the allocation grid's current row; 0 or less: none
    QString schoolName;  // [学校名称] 校名
    QDate today;
};

// The dialog "打印任课通知": which teachers get a notice (all, positions 第 … 位至第 … 位, or
// the allocation grid's current row), the signature's unit and date, and the A4 option.
// 打印 checks the choice, hands it to the run, then brings the allocation window back to
// the front and closes. 取消 and the close box close it without a run.
class TeachingNoticeWindow final : public QDialog {
    Q_OBJECT
public:
    using Run = std::function<void(const NoticeRun &)>;

    TeachingNoticeWindow(const TeachingNoticeRequest &request, Prompts &prompts, Run run,
                         QWidget *allocationWindow);

public slots:
    // 打印.
    void OnPrintNotices();

private:
    void firstChanged();
    void lastChanged();
    void chooseRange();
    std::optional<NoticeChoice> choice();

    TeachingNoticeRequest request_;
    Prompts &prompts_;
    Run run_;
    QWidget *allocationWindow_;
    QRadioButton *allTeachers_ = nullptr;
    QRadioButton *range_ = nullptr;
    QRadioButton *selected_ = nullptr;
    QLineEdit *first_ = nullptr;
    QLineEdit *last_ = nullptr;
    QLineEdit *unit_ = nullptr;
    QLineEdit *date_ = nullptr;
    QCheckBox *a4_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

} // namespace kelvor
