/*
 * Takes a document to a plain GBK text file and back, with scripted answers in place of the file
 * dialogs. The name of each written file is derived from the chosen one, and the round trip must
 * return the same text. A cancelled dialog makes the command return false and write nothing.
 */
#include "document/DocumentStore.h"
#include "document/PlainTextCommands.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>

using namespace kelvor;

namespace {
const QString Password = QStringLiteral("12345");
}

TEST(PlainTextNames, DerivedFromTheChosenName)
{
    EXPECT_EQ(PlainTextFileName(QStringLiteral("/t/甲")), QStringLiteral("/t/甲.txt"));
    EXPECT_EQ(PlainTextFileName(QStringLiteral("/t/甲.txt")), QStringLiteral("/t/甲.txt"));
    EXPECT_EQ(DocumentFileNameForPlainText(QStringLiteral("/t/甲.txt")), QStringLiteral("/t/甲.QKT"));
    // Only a .txt at the end of the file name is replaced. The folder's .txt stays, and another
    // ending is kept with .QKT added.
    EXPECT_EQ(DocumentFileNameForPlainText(QStringLiteral("/t.txt/甲.dat")), QStringLiteral("/t.txt/甲.dat.QKT"));
}

class PlainTextCommandsTest : public test::HomeTest {};

TEST_F(PlainTextCommandsTest, PlainTextAndBackGiveTheSameDocument)
{
    QDir().mkpath(timetableFolder());
    const QString doc = home.file(QStringLiteral("课表文件/甲.QKT"));
    // 誠 and 遼 are in GBK but not in the smaller GB2312.
    const QString text = QStringLiteral("[排课文件创建信息]\r\n软件名=Kelvor排课系统\r\n[教师名单]\r\n名单=誠,遼,\r\n");
    ASSERT_TRUE(WriteDocumentText(doc, Password, text));

    test::ScriptedPrompts prompts;
    const QString txt = home.file(QStringLiteral("课表文件/明文"));
    // The chosen name has no ending; the command adds .txt itself.
    prompts.expectSaveFile(txt, QStringLiteral("*.txt|*.txt"));
    ASSERT_TRUE(SaveDocumentAsPlainText(doc, Password, prompts));
    EXPECT_EQ(prompts.lastStartFolder(), timetableFolder());
    EXPECT_EQ(test::readBytes(txt + QStringLiteral(".txt")), *toGbk(text));

    prompts.expectOpenFile(txt + QStringLiteral(".txt"), QStringLiteral("*.txt|*.txt"));
    ASSERT_TRUE(SavePlainTextAsDocument(Password, prompts));
    EXPECT_EQ(ReadDocumentText(txt + QStringLiteral(".QKT"), Password), text);
    EXPECT_EQ(test::readBytes(txt + QStringLiteral(".txt")), *toGbk(text)); // chosen file untouched
}

TEST_F(PlainTextCommandsTest, CancelledDialogsWriteNothing)
{
    test::ScriptedPrompts prompts;
    prompts.expectSaveFile(QString()).expectOpenFile(QString());
    EXPECT_FALSE(SaveDocumentAsPlainText(home.file(QStringLiteral("x.QKT")), Password, prompts));
    EXPECT_FALSE(SavePlainTextAsDocument(Password, prompts));
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
}
