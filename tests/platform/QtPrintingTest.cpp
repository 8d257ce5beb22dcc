#include "platform/QtPrinting.h"
#include "support/PdfPrinting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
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
    QTimer::singleShot(0, [step] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        step(*preview);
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
    QWidget view(&window, Qt::Window);
    QtPrinting printing(prompts, &window);
    for (QWidget *active : {&view, &window}) {
        active->show();
        active->activateWindow();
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
    const std::function<void()> previews[] = {
        [&] { printing.printPage(PageDescription{}, s("总课表")); },
        [&] { printing.printDocument(notice, std::nullopt, s("任课通知")); },
    };
    for (const auto &preview : previews) {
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
        EXPECT_TRUE(shown.contains(window.geometry().center()));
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
    prompts.expectSaveFile(odt, s("ODT文档|*.odt"))
        .expectSaveFile(pdf, s("PDF文件|*.pdf"))
        .expectSaveFile(nowhere, s("PDF文件|*.pdf"))
        .expectMessage(s("保存失败:") + nowhere + s("\nNo such file or directory"), MessageIcon::Warning)
        .expectSaveFile(QString(), s("PDF文件|*.pdf"));
    QtPrinting printing(prompts);
    QTextDocument document;
    document.setPlainText(s("任课通知书"));
    inNextPreview([&](QPrintPreviewDialog &preview) {
        auto *saveOdt = preview.findChild<QAction *>(s("保存为ODT"));
        auto *savePdf = preview.findChild<QAction *>(s("保存为PDF"));
        ASSERT_NE(saveOdt, nullptr);
        ASSERT_NE(savePdf, nullptr);
        saveOdt->trigger();
        savePdf->trigger();
        savePdf->trigger(); // a folder that does not exist
        savePdf->trigger(); // cancelled
    });
    EXPECT_FALSE(printing.printDocument(document, DocumentPageSetup{}, s("任课通知")));
    EXPECT_TRUE(prompts.allShown());
    EXPECT_TRUE(QFile::exists(odt));
    EXPECT_EQ(PdfText(pdf).remove(QLatin1Char(' ')).trimmed(), s("任课通知书"));
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
