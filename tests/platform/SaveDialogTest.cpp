#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"
#include "support/XdgHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

using namespace kelvor;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

TEST(SaveDialogTest, TheFiltersExtensionIsTheDefaultSuffix)
{
    const struct {
        const char *filter, *suffix;
    } cases[] = {
        {"*.xlsx|*.xlsx", "xlsx"}, {"*.QKT|*.QKT", "QKT"}, {"文本|*.txt;*.text", "txt"},
        {"*.*|*.*", ""},           {"全部|*", ""},          {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterDefaultSuffix(s(c.filter)), s(c.suffix)) << c.filter;

    EXPECT_EQ(WithDefaultSuffix(s("/a/课表"), s("xlsx")), s("/a/课表.xlsx"));
    EXPECT_EQ(WithDefaultSuffix(s("/a/课表.xlsx"), s("xlsx")), s("/a/课表.xlsx"));
    EXPECT_EQ(WithDefaultSuffix(s("/a/课表.txt"), s("xlsx")), s("/a/课表.txt.xlsx"));
    EXPECT_EQ(WithDefaultSuffix(s("/a/调整.xls"), s("xlsx")), s("/a/调整.xlsx"));
    EXPECT_EQ(WithDefaultSuffix(s("/a/课表.xls"), s("QKT")), s("/a/课表.xls.QKT"));
    EXPECT_EQ(WithDefaultSuffix(s("/a/课表"), QString()), s("/a/课表"));
    EXPECT_EQ(WithDefaultSuffix(QString(), s("QKT")), QString());
}

TEST(FileDialogTest, SizesReadAsOnAChineseSystem)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {{512, "512 字节"}, {2000, "2.0 KB"}, {123456, "120.6 KB"}, {3456789, "3.3 MB"}};
    for (const auto &c : cases)
        EXPECT_EQ(FileSizeText(c.bytes), s(c.text)) << c.bytes;
}

// 打开, 另存为 and the folder choice list a folder and a file with Chinese type, size and date.
TEST(FileDialogTest, EveryFileDialogShowsItsColumnsInChinese)
{
    test::XdgHome xdg; // the dialogs remember folders and widths in the user's settings
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(s("课表文件")));
    QFile file(folder.filePath(s("学校.QKT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(2000, 'x')), 2000);
    file.close();
    QtPrompts prompts;
    const std::function<void()> dialogs[] = {
        [&] { prompts.openFile(QString(), folder.path(), s("*.QKT|*.QKT")); },
        [&] { prompts.saveFile(QString(), folder.path(), s("*.QKT|*.QKT"), QString()); },
        [&] { prompts.chooseFolder(QString(), folder.path()); },
    };
    for (int i = 0; i < 3; ++i) {
        QMap<QString, QStringList> rows; // name: size, type, date
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *view = dialog->findChild<QTreeView *>(s("treeView"));
            ASSERT_NE(view, nullptr);
            const int wanted = i == 2 ? 1 : 2;
            for (int wait = 0; wait < 250 && view->model()->rowCount(view->rootIndex()) < wanted; ++wait)
                QTest::qWait(20);
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                QStringList columns;
                for (int c = 1; c < 4; ++c)
                    columns << view->model()->index(r, c, view->rootIndex()).data().toString();
                rows[view->model()->index(r, 0, view->rootIndex()).data().toString()] = columns;
            }
            dialog->reject();
        });
        dialogs[i]();
        ASSERT_TRUE(rows.contains(s("课表文件"))) << i;
        EXPECT_EQ(rows[s("课表文件")].value(0), QString()) << i;
        EXPECT_EQ(rows[s("课表文件")].value(1), s("文件夹")) << i;
        EXPECT_TRUE(QRegularExpression(s("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$")).match(rows[s("课表文件")].value(2)).hasMatch())
            << rows[s("课表文件")].value(2).toStdString();
        if (i == 2) {
            EXPECT_FALSE(rows.contains(s("学校.QKT"))) << "the folder choice lists folders only";
            continue;
        }
        ASSERT_TRUE(rows.contains(s("学校.QKT"))) << i;
        EXPECT_EQ(rows[s("学校.QKT")].value(0), s("2.0 KB")) << i;
    }
}

// The list of 打开 shows 大小, 类型 and 修改日期 whole, at its first size and at 1000 pixels.
TEST(FileDialogTest, TheColumnsAreAsWideAsWhatTheyShow)
{
    // A fresh configuration: Qt's file dialog keeps its column widths in the user's settings.
    test::XdgHome xdg;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(s("课表文件")));
    QFile file(folder.filePath(s("学校.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(123456, 'x')), 123456);
    file.close();
    // The program's Qt translation: the other headers are Qt's own Chinese.
    QTranslator *translator = InstallQtChineseTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm is not installed (qt6-translations-l10n)";
    QtPrompts prompts;
    QStringList headers;
    QStringList cut; // texts shown narrower than they are
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *view = dialog->findChild<QTreeView *>(s("treeView"));
        ASSERT_NE(view, nullptr);
        for (int wait = 0; wait < 250 && view->model()->rowCount(view->rootIndex()) < 2; ++wait)
            QTest::qWait(20);
        for (int c = 0; c < 4; ++c)
            headers << view->model()->headerData(c, Qt::Horizontal).toString();
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (const int width : {0, 1000}) {
            if (width > 0)
                dialog->resize(width, dialog->height());
            QTest::qWait(50);
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                for (int c = 1; c < 4; ++c) {
                    const QString text = view->model()->index(r, c, view->rootIndex()).data().toString();
                    if (view->header()->sectionSize(c) < view->fontMetrics().horizontalAdvance(text) + margins)
                        cut << QStringLiteral("%1 at %2").arg(text).arg(dialog->width());
                }
        }
        dialog->reject();
    });
    prompts.openFile(QString(), folder.path(), s("*.xlsx|*.xlsx"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(headers, (QStringList{s("名称"), s("大小"), s("类型"), s("修改日期")}));
    EXPECT_EQ(cut, QStringList());
}

// The save dialog on the offscreen platform: a name is typed and accepted; the question about
// an existing file, when one comes, is answered Yes and its text kept.
class SaveDialogRun : public testing::Test {
protected:
    QString choose(const QString &typed)
    {
        asked.clear();
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            QTimer::singleShot(0, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    asked = box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            static_cast<QDialog *>(dialog)->accept(); // the dialog's own accept, as the Save button
        });
        return prompts.saveFile(QString(), folder.path(), s("*.xlsx|*.xlsx"), QString());
    }

    test::XdgHome xdg; // the dialog remembers folders and widths in the user's settings
    QTemporaryDir folder;
    QtPrompts prompts;
    QString asked;
};

TEST_F(SaveDialogRun, TheDialogNamesAndGuardsTheFileTheCommandWrites)
{
    QFile existing(QDir(folder.path()).filePath(s("总课表.xlsx")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    // Typed without the extension: the existing workbook is the one asked about.
    EXPECT_EQ(choose(s("总课表")), existing.fileName());
    EXPECT_TRUE(asked.contains(s("总课表.xlsx"))) << asked.toStdString();

    // Another ending gets the extension as well, and a new file asks nothing.
    EXPECT_EQ(choose(s("总课表.txt")), QDir(folder.path()).filePath(s("总课表.txt.xlsx")));
    EXPECT_TRUE(asked.isEmpty());

    // The old extension is replaced: the existing workbook is asked about again.
    EXPECT_EQ(choose(s("总课表.xls")), existing.fileName());
    EXPECT_TRUE(asked.contains(s("总课表.xlsx"))) << asked.toStdString();
}

// Qt's file dialogs keep their history (最近位置) in QtProject.conf under the user's
// configuration folder: a test run keeps it in a folder of its own, and the user's file stays
// as it was.
TEST_F(SaveDialogRun, TheDialogsHistoryStaysOutOfTheUsersConfiguration)
{
    EXPECT_EQ(choose(s("总课表")), QDir(folder.path()).filePath(s("总课表.xlsx")));

    const QByteArray visited = QFile::encodeName(QDir(folder.path()).dirName());
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + s("/QtProject.conf");
    QFile history(own);
    ASSERT_TRUE(history.open(QIODevice::ReadOnly)) << own.toStdString();
    EXPECT_TRUE(history.readAll().contains(visited));

    const QString users = QDir::homePath() + s("/.config/QtProject.conf");
    EXPECT_NE(QFileInfo(own).absoluteFilePath(), QFileInfo(users).absoluteFilePath());
    QFile theirs(users);
    if (theirs.open(QIODevice::ReadOnly))
        EXPECT_FALSE(theirs.readAll().contains(visited));
}

} // namespace
