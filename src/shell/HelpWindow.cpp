/*
 * Shows the HTML guide from the program's resources in a text browser that fills the window,
 * starting at HelpStartPage().
 */
#include "shell/HelpWindow.h"

#include "shell/ShellIcons.h"
#include "shell/ShellTexts.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvor {

QString HelpStartPage()
{
    return QStringLiteral("qrc:/kelvor/help/index.html");
}

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(shelltext::HelpCaption);
    setWindowIcon(ProgramIcon());
    resize(860, 680);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("帮助内容"));
    // Web links go to the system's browser; links to other qrc: pages still open in this window.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(HelpStartPage()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->setContentsMargins(0, 0, 0, 0);
}

} // namespace kelvor
