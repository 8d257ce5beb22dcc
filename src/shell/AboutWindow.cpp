/*
 * Builds a fixed-size dialog from the texts in shelltext: the program icon beside a bold heading,
 * then the version, a wrapped text and an OK button. All of it happens in the constructor, and the
 * parts belong to the window as Qt children.
 */
#include "shell/AboutWindow.h"

#include "shell/ShellIcons.h"
#include "shell/ShellTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvor {

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(shelltext::AboutCaption);
    setFixedSize(313, 228);

    auto *heading = new QLabel(shelltext::AboutHeading, this);
    heading->setObjectName(QStringLiteral("标签1"));
    // Starts from the label's own font, so only weight and size change, for example from 9 points
    // to 12.
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 3);
    heading->setFont(headingFont);

    auto *icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(heading, 1);

    auto *version = new QLabel(shelltext::AboutVersion, this);
    version->setObjectName(QStringLiteral("透明标签1"));
    auto *text = new QLabel(shelltext::AboutText, this);
    text->setObjectName(QStringLiteral("标签2"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(version);
    // The stretch of 1 gives the text all spare height of the fixed window.
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
}

} // namespace kelvor
