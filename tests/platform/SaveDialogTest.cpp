#include "platform/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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

} // namespace
