#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <functional>

using namespace kelvor;

namespace {

// Qt's Chinese texts for the time of one test; the application is left as it was found.
class QtPromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        translator = InstallQtChineseTranslation(*QCoreApplication::instance());
        ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm is not installed (qt6-translations-l10n)";
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    // The captions of the box a prompt shows, which is answered with the button `answer`.
    QStringList captionsOfBox(const std::function<void()> &show, QMessageBox::StandardButton answer)
    {
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *button : box->buttons())
                captions << button->text();
            box->button(answer)->click();
        });
        show();
        captions.sort();
        return captions;
    }

    QTranslator *translator = nullptr;
};

TEST_F(QtPromptsTest, MessageBoxesReadChineseButtons)
{
    QtPrompts qtPrompts;
    Prompts &prompts = qtPrompts;
    EXPECT_EQ(captionsOfBox([&] { prompts.message(QStringLiteral("已经保存!")); }, QMessageBox::Ok),
              QStringList{QStringLiteral("确定")});

    bool yes = true;
    // Yes and No keep their keys: 是(&Y), 否(&N).
    QStringList expected = {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")};
    expected.sort();
    EXPECT_EQ(captionsOfBox([&] { yes = prompts.ask(QStringLiteral("要保存吗?")); }, QMessageBox::No),
              expected);
    EXPECT_FALSE(yes);

    Answer answer = Answer::Yes;
    expected << QStringLiteral("取消");
    expected.sort();
    EXPECT_EQ(captionsOfBox([&] { answer = prompts.askOrCancel(QStringLiteral("要保存吗?")); },
                            QMessageBox::Cancel),
              expected);
    EXPECT_EQ(answer, Answer::Cancel);
}

// A short message still leaves the title bar room for "Kelvor排课系统", the window icon and
// the three title-bar buttons (about 24 pixels each).
TEST_F(QtPromptsTest, AShortMessageBoxShowsTheWholeProgramTitle)
{
    QtPrompts prompts;
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->button(QMessageBox::Ok)->click();
    });
    static_cast<Prompts &>(prompts).message(QStringLiteral("好!"));
    ASSERT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 4 * 24) << titleWidth;
}

TEST_F(QtPromptsTest, BoxesStandOverTheirWindowOnlyWhileItIsShown)
{
    QWidget window;
    QtPrompts qtPrompts(&window);
    Prompts &prompts = qtPrompts;
    for (const bool shown : {false, true}) {
        window.setVisible(shown);
        QWidget *owner = &window;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            owner = box ? box->parentWidget() : &window;
            if (box)
                box->close();
        });
        prompts.message(QStringLiteral("本程序已经打开,不能重复运行本程序!"));
        EXPECT_EQ(owner, shown ? &window : nullptr) << shown;
    }
}

TEST_F(QtPromptsTest, BoxesStandOverTheWindowOpenedOverTheirsWhileTheUserWorksInIt)
{
    // A box raised over the main window while the user works in a view opened over it brought
    // the main window up and hid the view behind it.
    QWidget window;
    QtPrompts qtPrompts(&window);
    Prompts &prompts = qtPrompts;
    window.show();
    QWidget view(&window, Qt::Window);
    view.setObjectName(QStringLiteral("view"));
    QWidget stranger;
    for (QWidget *active : {&view, &stranger, &window}) {
        active->show();
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active)) << active->objectName().toStdString();
        QWidget *owner = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            owner = box ? box->parentWidget() : nullptr;
            if (box)
                box->close();
        });
        prompts.message(QStringLiteral("调整后星期四第2节王伟老师的课会冲撞,所以不能调换!"));
        // A window that is not opened over the parent does not carry the box.
        EXPECT_EQ(owner, active == &view ? &view : &window) << active->objectName().toStdString();
    }
}

TEST_F(QtPromptsTest, TheInputBoxIsOfFixedSizeAndGivesWhatWasTyped)
{
    QtPrompts qtPrompts;
    Prompts &prompts = qtPrompts;
    for (const bool accept : {true, false}) {
        QSize smallest, largest;
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!box)
                return;
            smallest = box->minimumSize();
            largest = box->maximumSize();
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                captions << button->text();
            box->findChild<QLineEdit *>()->setText(QStringLiteral("新课表"));
            accept ? box->accept() : box->reject();
        });
        const QString answer = prompts.input(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"));
        EXPECT_EQ(answer, accept ? QStringLiteral("新课表") : QString());
        EXPECT_FALSE(smallest.isEmpty());
        EXPECT_EQ(smallest, largest);
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }
}

// How a user may try to leave a box without pressing one of its buttons.
enum class Dismissal { EscKey, CloseBox };

void dismiss(QMessageBox &box, Dismissal way)
{
    if (way == Dismissal::EscKey) {
        QTest::keyClick(&box, Qt::Key_Escape);
        return;
    }
    // The close box: the window system's close request, as the title bar's × sends it.
    QCloseEvent close;
    QCoreApplication::sendEvent(box.windowHandle(), &close);
}

// A Yes/No question is answered 是 or 否: Esc and the close box leave it standing. A question
// with 取消 takes either as 取消.
TEST_F(QtPromptsTest, OnlyAQuestionWithCancelGivesWayToEscOrTheCloseBox)
{
    QtPrompts qtPrompts;
    Prompts &prompts = qtPrompts;
    for (const Dismissal way : {Dismissal::EscKey, Dismissal::CloseBox}) {
        for (const bool withCancel : {false, true}) {
            const std::string name = std::string(way == Dismissal::EscKey ? "Esc" : "close box")
                                     + (withCancel ? " on 是/否/取消" : " on 是/否");
            bool standing = false;
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr) << name;
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box)) << name;
                dismiss(*box, way);
                standing = box->isVisible();
                if (standing)
                    box->button(QMessageBox::Yes)->click();
            });
            if (withCancel) {
                EXPECT_EQ(prompts.askOrCancel(QStringLiteral("课表已经被修改，要保存吗?")), Answer::Cancel) << name;
                EXPECT_FALSE(standing) << name;
            } else {
                // Still waiting, the box takes the 是 pressed after.
                EXPECT_TRUE(prompts.ask(QStringLiteral("课表已经被修改，要保存吗?"))) << name;
                EXPECT_TRUE(standing) << name;
            }
        }
    }
}

} // namespace
