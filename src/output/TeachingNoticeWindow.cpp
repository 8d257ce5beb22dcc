/*
 * Shows the notice dialog and turns its controls into one NoticeRun. The two position boxes
 * correct themselves through textChanged: a rule either rewrites the text, which runs the rule
 * again, or accepts it and switches to the range button. OnPrintNotices asks choice() for the
 * teachers; an empty result means that a message has been shown and the dialog stays open.
 * Otherwise the callback does the printing run and the dialog closes.
 */
#include "output/TeachingNoticeWindow.h"

#include "document/SchoolStructure.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace kelvor {
namespace {

// The whole number of a position box; an empty or unreadable text counts as 0.
int wholeNumber(const QLineEdit *box)
{
    return TextToInt(box->text());
}

// The parent owns the new control, so callers do not delete it. The window uses no layout, which
// makes these coordinates final.
template <typename Control>
Control *place(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(x, y, width, height);
    return control;
}

QLabel *label(QWidget *parent, const char *name, const char *text, int x, int y, int width,
              int height)
{
    QLabel *caption = place<QLabel>(parent, name, x, y, width, height);
    caption->setText(QString::fromUtf8(text));
    return caption;
}

} // namespace

QString NoticeDateText(const QDate &date)
{
    // Each arg() fills the lowest placeholder number still left, so year, month and day must come
    // in this order.
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

StepArrows::StepArrows(QWidget *parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFrame(false);
}

// The arrows hold no number of their own: the count is passed on and the window adds it to the box
// beside them. It is not limited to one, as the base class asks for ten steps on Page Up and Page
// Down.
void StepArrows::stepBy(int steps)
{
    emit stepped(steps);
}

// `prompts` is kept by reference and must outlive the window. `allocationWindow` is both the
// dialog's parent and the window brought forward after a run; it may be null.
TeachingNoticeWindow::TeachingNoticeWindow(const TeachingNoticeRequest &request,
                                           Prompts &prompts, Run run, QWidget *allocationWindow)
    : QDialog(allocationWindow), request_(request), prompts_(prompts), run_(std::move(run)),
      allocationWindow_(allocationWindow)
{
    setObjectName(noticewindowtext::Title);
    setWindowTitle(noticewindowtext::Title);
    setFixedSize(341, 217);
    move(50, 50);

    allTeachers_ = place<QRadioButton>(this, "单选框1", 17, 20, 104, 16);
    allTeachers_->setText(QStringLiteral("全部打印"));
    range_ = place<QRadioButton>(this, "单选框2", 131, 19, 112, 16);
    range_->setText(QStringLiteral("自定打印："));
    selected_ = place<QRadioButton>(this, "单选框3", 17, 50, 88, 16);
    selected_->setText(QStringLiteral("打印所选"));
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QRadioButton *button : {allTeachers_, range_, selected_})
        group->addButton(button);
    allTeachers_->setChecked(true);

    // The validator limits typing only; text set by the program, as the arrows do, is not held to
    // it. The minus sign and 0 can be typed, and the change rules then turn them into 1.
    const auto *numbers =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}")), this);
    label(this, "标签1", "第", 147, 50, 12, 16);
    first_ = place<QLineEdit>(this, "编辑框1", 165, 50, 32, 16);
    first_->setValidator(numbers);
    auto *firstArrows = place<StepArrows>(this, "调节器1", 196, 50, 12, 16);
    label(this, "标签2", "位至第", 208, 50, 40, 16);
    last_ = place<QLineEdit>(this, "编辑框2", 255, 50, 32, 16);
    last_->setValidator(numbers);
    auto *lastArrows = place<StepArrows>(this, "调节器2", 286, 49, 12, 16);
    label(this, "标签3", "位", 305, 50, 16, 16);

    label(this, "标签5", "落款单位名：", 17, 75, 88, 21);
    unit_ = place<QLineEdit>(this, "校名编辑框", 105, 72, 216, 24);
    unit_->setText(request_.schoolName);
    label(this, "标签6", "落款日期：", 17, 96, 88, 21);
    date_ = place<QLineEdit>(this, "日期编辑框", 105, 98, 216, 24);
    date_->setText(NoticeDateText(request_.today));
    a4_ = place<QCheckBox>(this, "选择框1", 19, 129, 192, 16);
    a4_->setText(QStringLiteral("使用默认纸张打印(A4纸)"));
    a4_->setChecked(true);

    print_ = place<QPushButton>(this, "打印通知", 69, 153, 88, 24);
    print_->setText(QStringLiteral("打印"));
    print_->setDefault(true);
    cancel_ = place<QPushButton>(this, "按钮2", 205, 153, 72, 24);
    cancel_->setText(QStringLiteral("取消"));

    connect(first_, &QLineEdit::textChanged, this, [this] { firstChanged(); });
    connect(last_, &QLineEdit::textChanged, this, [this] { lastChanged(); });
    // Stepping goes through setText, so it obeys the same rule as typing. From an empty box, one
    // step up gives 0 + 1 = 1; one step down gives -1, which firstChanged turns into 1.
    connect(firstArrows, &StepArrows::stepped, this, [this](int steps) {
        first_->setText(QString::number(wholeNumber(first_) + steps));
    });
    connect(lastArrows, &StepArrows::stepped, this, [this](int steps) {
        last_->setText(QString::number(wholeNumber(last_) + steps));
    });
    connect(print_, &QPushButton::clicked, this, &TeachingNoticeWindow::OnPrintNotices);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Reached once a box holds an accepted number, so entering a position selects the range without a
// click; the exclusive group then clears the other two buttons.
void TeachingNoticeWindow::chooseRange()
{
    if (!range_->isChecked())
        range_->setChecked(true);
}

void TeachingNoticeWindow::firstChanged()
{
    // An emptied box counts as 0 and refills with 1 at once. The second call finds 1 and passes,
    // so the recursion ends there.
    if (wholeNumber(first_) < 1) {
        first_->setText(QStringLiteral("1"));
        return; // the new text runs this rule again
    }
    chooseRange();
}

void TeachingNoticeWindow::lastChanged()
{
    if (wholeNumber(last_) < 1) {
        last_->setText(QStringLiteral("1"));
        return;
    }
    // With 5 in the first box, a 3 here becomes 5. The two are compared only when this box
    // changes; raising the first box to 8 afterwards leaves 5 here, which choice() turns down.
    if (wholeNumber(last_) < wholeNumber(first_)) {
        last_->setText(first_->text());
        return;
    }
    chooseRange();
}

std::optional<NoticeChoice> TeachingNoticeWindow::choice()
{
    if (allTeachers_->isChecked())
        return NoticeChoice::everyTeacher();
    if (selected_->isChecked()) {
        if (request_.currentRow < 1) {
            prompts_.message(noticewindowtext::NoTeacherSelected, MessageIcon::Information);
            return std::nullopt;
        }
        // The current row serves as the position, so the selected teacher becomes a range of one.
        return NoticeChoice::range(request_.currentRow, request_.currentRow);
    }
    // The group keeps one button checked, so this is the range case. A cleared box refills itself,
    // so an empty one here has never been filled in.
    if (first_->text().isEmpty() || last_->text().isEmpty()) {
        prompts_.message(noticewindowtext::NoStart, MessageIcon::Information);
        return std::nullopt;
    }
    if (wholeNumber(last_) < wholeNumber(first_)) {
        prompts_.message(noticewindowtext::EndBeforeStart, MessageIcon::Information);
        return std::nullopt;
    }
    return NoticeChoice::range(wholeNumber(first_), wholeNumber(last_));
}

void TeachingNoticeWindow::OnPrintNotices()
{
    const std::optional<NoticeChoice> chosen = choice();
    if (!chosen)
        return;
    // The callback returns before the allocation window is raised and the dialog closes. It must
    // be set, since calling an empty std::function throws.
    run_(NoticeRun{*chosen, unit_->text(), date_->text(), a4_->isChecked()});
    if (allocationWindow_) {
        allocationWindow_->raise();
        allocationWindow_->activateWindow();
    }
    accept();
}

} // namespace kelvor
