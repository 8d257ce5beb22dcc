/*
 * Drives the real print preview and print dialog of QtPrinting without a user. printPage and
 * printDocument do not return while their modal window is open, so a test first arms a timer and
 * then prints; the timer's step runs in the window's own event loop, looks at it, presses its
 * buttons and closes it. Results leave the step through variables captured by reference. Message
 * boxes and file choices go to ScriptedPrompts, which holds the expected ones with their answers.
 */
#include "platform/QtPrinting.h"
#include "support/FileSizeLimit.h"
#include "support/PdfPrinting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

using QtPrintingTest = HomeTest;

// Runs `step` on the print preview that is about to open, then closes it without printing.
void inNextPreview(std::function<void(QPrintPreviewDialog &)> step)
{
    // The timer cannot fire before an event loop runs, and here that is the loop of the preview,
    // so this must be called before printing. `step` is captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [step] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        step(*preview);
        // Rejecting the preview ends its event loop and makes the print call return false, which
        // the callers check.
        preview->reject();
    });
}

TEST_F(QtPrintingTest, APageOpensOnItsPaperAndOrientation)
{
    ScriptedPrompts prompts;
    QtPrinting printing(prompts);
    PageDescription page;
    page.orientation = QPageLayout::Landscape;
    page.title = {s("总课表"), s("黑体"), 20};
    QPageLayout shown;
    inNextPreview([&](QPrintPreviewDialog &preview) {
        // The layout is copied here because the test can reach the preview and its printer only
        // within the step.
        shown = preview.printer()->pageLayout();
    });
    EXPECT_FALSE(printing.printPage(page, s("总课表")));
    EXPECT_EQ(shown.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(shown.pageSize().id(), QPageSize::A4);
}

TEST_F(QtPrintingTest, ThePreviewStandsOverTheWindowItWasAskedFrom)
{
    // Printing from a timetable view put the preview over the main window, which came up over
    // the view and hid it.
    ScriptedPrompts prompts;
    QWidget window;
    window.show();
    // With Qt::Window the view is a window of its own but still a child of the main window, like a
    // timetable view opened from it.
    QWidget view(&window, Qt::Window);
    QtPrinting printing(prompts, &window);
    // QtPrinting was given the main window, so the round with the view shows that the active
    // window takes precedence over it.
    for (QWidget *active : {&view, &window}) {
        active->show();
        active->activateWindow();
        // Activation arrives asynchronously; without the wait the preview could be asked for while
        // the other window is still active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        QWidget *owner = nullptr;
        inNextPreview([&](QPrintPreviewDialog &preview) { owner = preview.parentWidget(); });
        EXPECT_FALSE(printing.printPage(PageDescription{}, s("课程表")));
        EXPECT_EQ(owner, active);
    }
}

// A page preview (the master printout) and a document preview (the notices) open maximised on
// the main window's screen, the whole first page in sight.
TEST_F(QtPrintingTest, EveryPreviewOpensMaximisedOnAWholePage)
{
    ScriptedPrompts prompts;
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QtPrinting printing(prompts, &window);
    QTextDocument notice(s("任课通知"));
    // Kept as functions so that the step can be armed before each preview opens.
    const std::function<void()> previews[] = {
        [&] { printing.printPage(PageDescription{}, s("总课表")); },
        [&] { printing.printDocument(notice, std::nullopt, s("任课通知")); },
    };
    for (const auto &preview : previews) {
        // These starting values would fail the checks below, so a step that did not run cannot
        // pass unnoticed.
        bool maximised = false;
        QRect shown;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        inNextPreview([&](QPrintPreviewDialog &dialog) {
            maximised = dialog.windowState().testFlag(Qt::WindowMaximized);
            shown = dialog.geometry();
            zoom = dialog.findChild<QPrintPreviewWidget *>()->zoomMode();
        });
        preview();
        EXPECT_TRUE(maximised);
        // Covering the centre of the main window shows that the preview is on the same screen.
        EXPECT_TRUE(shown.contains(window.geometry().center()));
        // One tenth of the height is left for the window's title bar and frame.
        EXPECT_GE(shown.height(), window.screen()->availableGeometry().height() * 9 / 10);
        EXPECT_EQ(zoom, QPrintPreviewWidget::FitInView);
    }
}

TEST_F(QtPrintingTest, TheDocumentPreviewSavesOdtAndPdfFilesAndSaysWhenItCannot)
{
    const QString odt = home.file(s("通知.odt"));
    const QString pdf = home.file(s("通知.pdf"));
    const QString nowhere = home.file(s("无此目录/通知.pdf"));
    ScriptedPrompts prompts;
    // The order matches the four triggers below: ODT, PDF, a PDF in a missing folder followed by
    // its warning, and a PDF with an empty name, which stands for a cancelled choice.
    prompts.expectSaveFile(odt, s("ODT文档|*.odt"))
        .expectSaveFile(pdf, s("PDF文件|*.pdf"))
        .expectSaveFile(nowhere, s("PDF文件|*.pdf"))
        .expectMessage(s("保存失败:") + nowhere + s("\nNo such file or directory"), MessageIcon::Warning)
        .expectSaveFile(QString(), s("PDF文件|*.pdf"));
    QtPrinting printing(prompts);
    QTextDocument document;
    document.setPlainText(s("任课通知书"));
    inNextPreview([&](QPrintPreviewDialog &preview) {
        // findChild compares object names, so the actions must carry these texts as their
        // objectName and not just as captions.
        auto *saveOdt = preview.findChild<QAction *>(s("保存为ODT"));
        auto *savePdf = preview.findChild<QAction *>(s("保存为PDF"));
        ASSERT_NE(saveOdt, nullptr);
        ASSERT_NE(savePdf, nullptr);
        saveOdt->trigger();
        savePdf->trigger();
        savePdf->trigger(); // a folder that does not exist
        savePdf->trigger(); // cancelled
    });
    // Saving does not count as printing: the result is false although two files were written.
    EXPECT_FALSE(printing.printDocument(document, DocumentPageSetup{}, s("任课通知")));
    EXPECT_TRUE(prompts.allShown());
    EXPECT_TRUE(QFile::exists(odt));
    EXPECT_EQ(PdfText(pdf).remove(QLatin1Char(' ')).trimmed(), s("任课通知书"));
    EXPECT_FALSE(QFile::exists(nowhere));
}

// Runs `step` on the modal window of the kind as soon as it is shown.
template <class Window>
void whenShown(std::function<void(Window &)> step, int tries = 300)
{
    // Looks every 10 ms and tries again up to 300 times, about 3 seconds in all. The retries are
    // needed where windows open on top of each other: until the new one appears, the active modal
    // window is still the one below it and the cast gives null.
    QTimer::singleShot(10, [step, tries] {
        if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget()))
            step(*window);
        else if (tries > 0)
            whenShown<Window>(step, tries - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

// In the print preview about to open, the user presses the print button, chooses printing to
// a PDF file in the print dialog, types its name, presses OK and agrees to replace the file.
void printToFileFromNextPreview(const QString &path)
{
    // The steps are nested because each click or trigger may block until the window it opens has
    // closed. The step for the next window is therefore armed first, and only then is the button
    // pressed.
    whenShown<QPrintPreviewDialog>([path](QPrintPreviewDialog &preview) {
        QAction *print = nullptr;
        // The caption depends on whether Qt's Chinese texts are loaded, so either language is
        // accepted.
        for (QAction *action : preview.findChild<QToolBar *>()->actions())
            if (action->text() == s("Print") || action->text() == s("打印"))
                print = action;
        if (!print) {
            ADD_FAILURE() << "the preview has no print button";
            preview.reject();
            return;
        }
        whenShown<QPrintDialog>([path](QPrintDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>(s("printers"));
            auto *file = dialog.findChild<QLineEdit *>(s("filename"));
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            if (!printers || !file || !buttons) {
                ADD_FAILURE() << "the print dialog lacks its printer list, file name or buttons";
                dialog.reject();
                return;
            }
            printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
            file->setText(path);
            // The callers print to a path that already holds a file, so the dialog asks before
            // replacing it.
            whenShown<QMessageBox>([](QMessageBox &question) {
                QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton);
            });
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        print->trigger();
    });
}

struct PrintToFileCase {
    const char *name;
    // Runs one print job on the given object and passes on its result.
    std::function<bool(QtPrinting &)> print;
    QString shown; // the text of the printed PDF, blanks left out
};

void PrintTo(const PrintToFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// HomeTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class QtPrintingToFileTest : public HomeTest, public testing::WithParamInterface<PrintToFileCase> {};

// A printout the print dialog sends to a PDF file replaces the old file only whole: on a full
// disk the failure is said and the old file stays byte for byte.
TEST_P(QtPrintingToFileTest, ReplacesTheFileWholeOrSaysWhyNot)
{
    const PrintToFileCase &c = GetParam();
    const QString path = home.file(s("课表.pdf"));
    // Its length also serves as the size limit below. At 36 bytes it leaves no room for a PDF, so
    // the first job must fail.
    const QByteArray old = "the old printout, kept byte for byte";
    writeBytes(path, old);
    ScriptedPrompts prompts;
    QtPrinting printing(prompts);

    prompts.expectMessage(s("保存失败:") + path + s("\nFile too large"), MessageIcon::Warning);
    printToFileFromNextPreview(path);
    {
        // The limit is confined to this block, since the second job needs to write a full PDF.
        FileSizeLimit full(old.size());
        EXPECT_FALSE(c.print(printing));
    }
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(readBytes(path), old);
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // show up.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s("课表.pdf")});

    // The timers of the first job are used up and have to be armed again. The same QtPrinting
    // object is used on purpose: a failed job must not spoil the next one.
    printToFileFromNextPreview(path);
    EXPECT_TRUE(c.print(printing));
    EXPECT_EQ(PdfText(path).remove(QLatin1Char(' ')).trimmed(), c.shown);
}

// Without a name generator the tests are numbered 0 and 1; the case name shows through PrintTo.
// Each job builds its page or document inside the function, so it can run twice and start afresh
// both times.
INSTANTIATE_TEST_SUITE_P(Jobs, QtPrintingToFileTest, testing::Values(
    PrintToFileCase{.name = "page",
                    .print = [](QtPrinting &printing) {
                        PageDescription page;
                        page.title = {s("总课表"), s("黑体"), 20};
                        return printing.printPage(page, s("总课表"));
                    },
                    .shown = s("总课表")},
    PrintToFileCase{.name = "document",
                    .print = [](QtPrinting &printing) {
                        QTextDocument document;
                        document.setPlainText(s("任课通知书"));
                        return printing.printDocument(document, DocumentPageSetup{}, s("任课通知"));
                    },
                    .shown = s("任课通知书")}));

} // namespace
