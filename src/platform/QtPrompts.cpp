#include "platform/QtPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>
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

// A box as narrow as a short message would show its title cut ("K…"): the box is made wide
// enough for the title in a bold title-bar font, beside the window icon and buttons.
void makeRoomForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A Yes/No question is answered 是 or 否: Esc and the close box do nothing (Qt's box would take
// either as 否, so that a slip of the hand answered the exit question and lost the changes).
class YesNoBox final : public QMessageBox {
public:
    YesNoBox(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    // The buttons end the box without a close event; the close box and the window manager's
    // close request are refused.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Qt's file dialog writes sizes and dates in the system's locale (English under "C"), sizes
// in "KiB", and names a folder's type "Folder", which its Chinese translation leaves alone:
// these columns are shown in the program's Chinese.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < SizeColumn)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case SizeColumn:
            return info.isDir() ? QString() : FileSizeText(info.size());
        case TypeColumn:
            return info.isDir() ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
        case TimeColumn:
            return QLocale(QLocale::Chinese, QLocale::China).toString(info.lastModified(), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    // Chinese systems head the size column "大小" (Qt's translation says "体积").
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == SizeColumn)
            return QStringLiteral("大小");
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // The columns of Qt's file model.
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int TimeColumn = 3;
};

// Every file dialog of the program: Qt's own (the platform's would follow the system's
// language), its columns in Chinese.
void speakChinese(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    // The size, type and date columns as wide as what they show (Qt sizes them for English
    // dates and short type names); the name takes the rest of the list's width.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// A save dialog that gives the chosen name its extension before it accepts, so that the
// question about replacing an existing file is asked about the file the command writes.
class SuffixSaveDialog final : public QFileDialog {
public:
    SuffixSaveDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter)
        : QFileDialog(parent, titleOr(title), start, toQtNameFilter(filter)), suffix_(FilterDefaultSuffix(filter))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog: the platform's would ask about the name as typed.
        speakChinese(*this);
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

QString FileSizeText(qint64 bytes)
{
    // Qt writes "字节" below 1 KB and "kB" (not "KB" as Chinese systems do) above.
    return QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat).replace(QStringLiteral("kB"), QStringLiteral("KB"));
}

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
    makeRoomForTitle(box);
    box.exec();
}

bool QtPrompts::ask(const QString &text, MessageIcon icon, const QString &title)
{
    YesNoBox box(toIcon(icon), titleOr(title), text, owner());
    makeRoomForTitle(box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Answer QtPrompts::askOrCancel(const QString &text, MessageIcon icon, const QString &title)
{
    QMessageBox box(toIcon(icon), titleOr(title), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    makeRoomForTitle(box);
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
    QFileDialog dialog(owner(), titleOr(title), startFolder, toQtNameFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    speakChinese(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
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
    QFileDialog dialog(owner(), titleOr(title), startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    speakChinese(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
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
