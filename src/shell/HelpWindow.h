#pragma once

#include <QDialog>

class QTextBrowser;

namespace kelvor {

// The program's help: an HTML guide kept in the program's resources, opening on its table
// of contents. It does not block the main window.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return browser_; }

private:
    QTextBrowser *browser_;
};

// The start page of the help.
QString HelpStartPage();

} // namespace kelvor
