#include "platform/QtPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

#ifdef KELVOR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace kelvor {
namespace {

QMessageBox::Icon toIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? programTitle() : title;
}

// A save dialog that gives the chosen name its extension before it accepts, so that the
// question about replacing an existing file is asked about the file the command writes.
class SuffixSaveDialog final : public QFileDialog {
public:
    SuffixSaveDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter)
        : QFileDialog(parent, titleOr(title), start, toQtNameFilter(filter)), suffix_(FilterDefaultSuffix(filter))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        // The platform's own dialog would ask about the name as typed.
        setOption(QFileDialog::DontUseNativeDialog);
        setDefaultSuffix(suffix_);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.first()).isDir()) {
            const QString named = WithDefaultSuffix(files.first(), suffix_);
            if (named != files.first())
                selectFile(named);
        }
        QFileDialog::accept();
    }

private:
    QString suffix_;
};

} // namespace

QWidget *WorkingWindowOver(QWidget *parent)
{
    QWidget *active = QApplication::activeWindow();
    if (!parent || !active || !active->isVisible())
        return parent;
    for (QWidget *above = active->parentWidget(); above; above = above->parentWidget()) {
        if (above == parent)
            return active;
    }
    return parent;
}

void QtPrompts::message(const QString &text, MessageIcon icon, const QString &title)
{
    QMessageBox box(toIcon(icon), titleOr(title), text, QMessageBox::Ok, owner());
    box.exec();
}

bool QtPrompts::ask(const QString &text, MessageIcon icon, const QString &title)
{
    QMessageBox box(toIcon(icon), titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    owner());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Answer QtPrompts::askOrCancel(const QString &text, MessageIcon icon, const QString &title)
{
    QMessageBox box(toIcon(icon), titleOr(title), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtPrompts::input(const QString &title, const QString &prompt, const QString &initial,
                         bool hidden)
{
    QInputDialog box(owner());
    box.setWindowTitle(titleOr(title));
    box.setLabelText(prompt);
    box.setTextEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(initial);
    // Of fixed size, so that the window manager adds no resize handle under the buttons.
    box.setFixedSize(box.sizeHint());
    if (QLayout *layout = box.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtPrompts::openFile(const QString &title, const QString &startFolder,
                            const QString &filter)
{
    return QFileDialog::getOpenFileName(owner(), titleOr(title), startFolder,
                                        toQtNameFilter(filter));
}

QString QtPrompts::saveFile(const QString &title, const QString &startFolder,
                            const QString &filter, const QString &initialName)
{
    QString start = startFolder;
    if (!initialName.isEmpty())
        start = QFileInfo(startFolder + QLatin1Char('/') + initialName).filePath();
    SuffixSaveDialog dialog(owner(), title, start, filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtPrompts::chooseFolder(const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(owner(), titleOr(title), startFolder);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QtDesktopShell::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::revealFile(const QString &path)
{
#ifdef KELVOR_HAVE_DBUS
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace kelvor
