/*
 * Checks the store that keeps sections of key=value lines in an enciphered file: what a read
 * returns, what text a write leaves behind, and which writes and files are turned down. Most tests
 * put a known text on disk with setText(), change it through WriteDocumentValue, ReplaceInDocument
 * or a DocumentBatch, and compare the whole text afterwards. Single writes report 1 when done and
 * 0 when refused. Damaged, foreign and enciphered content is checked on the raw bytes, past the
 * store's own reading functions.
 */
#include "document/DocumentStore.h"
#include "platform/DocumentCipher.h"
#include "platform/Gbk.h"
#include "support/TestHome.h"

#include <QFile>
#include <QFileInfo>

using namespace kelvor;

namespace {

// The case with a wrongly enciphered file relies on this differing from the key used there.
const QString Password = QStringLiteral("12345");

// Gives each test its own document path and shortcuts for setting and reading the whole text. The
// path is only a name at first: the file exists once a test writes it, which the missing-file
// checks depend on.
class DocumentStoreTest : public test::HomeTest {
protected:
    QString path = home.file(QStringLiteral("测试.QKT"));

    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
    // runs on.
    void setText(const QString &text) { ASSERT_TRUE(WriteDocumentText(path, Password, text)); }
    // An ASSERT macro needs a function returning void, so a failed read is reported with EXPECT.
    // The ok flag tells such a failure from a document whose text is empty.
    QString text() const
    {
        bool ok = false;
        QString t = ReadDocumentText(path, Password, &ok);
        EXPECT_TRUE(ok);
        return t;
    }
};

QString lines(std::initializer_list<const char *> list)
{
    QString out;
    for (const char *line : list)
        out += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return out;
}

} // namespace

TEST_F(DocumentStoreTest, ReadsAsTheStoreSpecifies)
{
    // 初一年级班级数 ends in 一年级班级数, so a plain substring search for the shorter key would hit the first
    // line and return 6 instead of 4.
    setText(lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "空值=", "公式=a=b=c",
                   "[每周上班天数]", "数量=5", "[最后]"}));
    struct Case {
        const char *section, *key, *fallback, *expected;
    } cases[] = {
        {"班级设置", "一年级班级数", "", "4"},   // not the longer key ahead of it
        {"班级设置", "初一年级班级数", "", "6"},
        {"班级设置", "空值", "默认", "默认"},     // an empty value reads as the default
        {"班级设置", "空值", "", ""},
        {"班级设置", "缺少", "默认", "默认"},
        {"班级设置", "公式", "", "a=b=c"},      // a value may hold "="
        {"每周上班天数", "数量", "7", "5"},
        {"每周上班", "数量", "x", "x"},          // sections match whole
        {"最后", "数量", "d", "d"},              // a header on the last line has an empty body
        {"班级设置", "数量", "d", "d"},          // keys belong to their own section
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReadDocumentValue(path, Password, QString::fromUtf8(c.section),
                                    QString::fromUtf8(c.key), QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.expected))
            << c.section << " / " << c.key;
    }
}

TEST_F(DocumentStoreTest, WritesAsTheStoreSpecifies)
{
    // The section being changed is followed by others, so a key put at the end of the text instead
    // of the end of its section shows up in the comparison.
    const QString start = lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "[锁定课表]",
                                 "密码=", "[最后]"});
    struct Case {
        const char *section, *key, *value;
        QString expected;
    } cases[] = {
        // replacing a key changes only its own line, in place
        {"班级设置", "一年级班级数", "5",
         lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=5", "[锁定课表]", "密码=", "[最后]"})},
        // a new key becomes the last line of its section, not of the text
        {"班级设置", "二年级班级数", "3",
         lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "二年级班级数=3", "[锁定课表]",
                "密码=", "[最后]"})},
        // a missing section is appended with its key
        {"新节", "键", "值",
         lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "[锁定课表]", "密码=", "[最后]",
                "[新节]", "键=值"})},
        // an empty key removes the section with all its lines
        {"班级设置", "", "",
         lines({"[锁定课表]", "密码=", "[最后]"})},
        // an empty key on a missing section leaves a bare header behind
        {"空节", "", "", start + lines({"[空节]"})},
        // an empty value is written as "key="
        {"锁定课表", "是否锁定", "",
         lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "[锁定课表]", "密码=", "是否锁定=",
                "[最后]"})},
        // a key added to a section whose header is the last line
        {"最后", "键", "1=2",
         lines({"[班级设置]", "初一年级班级数=6", "一年级班级数=4", "[锁定课表]", "密码=", "[最后]",
                "键=1=2"})},
    };
    for (const auto &c : cases) {
        // Each case starts from the same text, since the expected results do not build on one
        // another.
        setText(start);
        EXPECT_EQ(WriteDocumentValue(path, Password, QString::fromUtf8(c.section),
                                     QString::fromUtf8(c.key), QString::fromUtf8(c.value)),
                  1);
        EXPECT_EQ(text(), c.expected) << c.section << " / " << c.key;
    }
}

TEST_F(DocumentStoreTest, HeaderWithoutLineEndAtTheEndGetsOne)
{
    // Without the added line end the new key would be glued to its header as "[乙]b=2" and could
    // not be read back.
    setText(QStringLiteral("[甲]\r\na=1\r\n[乙]"));
    EXPECT_EQ(WriteDocumentValue(path, Password, QStringLiteral("乙"), QStringLiteral("b"), QStringLiteral("2")), 1);
    EXPECT_EQ(text(), QStringLiteral("[甲]\r\na=1\r\n[乙]\r\nb=2\r\n"));
}

// A text that ends in a lone CR (a CR LF cut short): the one-value read and the batch read
// the same line content, and a key written after it reads back.
TEST_F(DocumentStoreTest, LoneCarriageReturnAtTheEndEndsTheLastLine)
{
    // readBack is the value before the write, with an empty string where the key is absent.
    // Replacing a value keeps the lone CR, so "b=c\r" becomes "b=v\r", while adding a line first
    // completes it to CR LF.
    struct Case {
        QString start, section, key, readBack, afterWrite;
    } cases[] = {
        {QStringLiteral("\r\nb=c\r\n[x]\r"), QStringLiteral("x"), QStringLiteral("k"), QString(),
         QStringLiteral("\r\nb=c\r\n[x]\r\nk=v\r\n")},
        {QStringLiteral("[s]\r\nb=c\r"), QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("c"),
         QStringLiteral("[s]\r\nb=v\r")},
        {QStringLiteral("[s]\r\nb=c\r"), QStringLiteral("s"), QStringLiteral("k"), QString(),
         QStringLiteral("[s]\r\nb=c\r\nk=v\r\n")},
        {QStringLiteral("[s]\r\nb=c\r"), QStringLiteral("t"), QStringLiteral("k"), QString(),
         QStringLiteral("[s]\r\nb=c\r\n[t]\r\nk=v\r\n")},
    };
    for (const auto &c : cases) {
        setText(c.start);
        // Taken before the write, so that the three ways of reading are compared on the same start
        // text.
        const DocumentSnapshot snapshot(path, Password);
        EXPECT_EQ(ReadDocumentValue(path, Password, c.section, c.key), c.readBack);
        EXPECT_EQ(snapshot.read(c.section, c.key), c.readBack);
        EXPECT_EQ(doctext::findValue(c.start, c.section, c.key).value_or(QString()), c.readBack);
        EXPECT_EQ(WriteDocumentValue(path, Password, c.section, c.key, QStringLiteral("v")), 1);
        EXPECT_EQ(text(), c.afterWrite);
        EXPECT_EQ(ReadDocumentValue(path, Password, c.section, c.key), QStringLiteral("v"));
        // A new snapshot is built here to read the file as it is after the write.
        EXPECT_EQ(DocumentSnapshot(path, Password).read(c.section, c.key), QStringLiteral("v"));
    }
}

TEST_F(DocumentStoreTest, WritesThatWouldBreakLinesAreRefused)
{
    const QString start = lines({"[甲]", "a=1"});
    setText(start);
    // A line break in the value would plant a header [乙], and one in the key would split the line.
    // Key "a=b" with value 1 would give "a=b=1", which reads as key a with value "b=1". A "]"
    // would end the header early, and Hangul has no place in GBK.
    const QString refused[][3] = {
        {QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("1\r\n[乙]")},
        {QStringLiteral("甲"), QStringLiteral("a\nb"), QStringLiteral("1")},
        {QStringLiteral("甲"), QStringLiteral("a=b"), QStringLiteral("1")},
        {QStringLiteral("甲]x"), QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("한국")},
    };
    for (const auto &r : refused) {
        EXPECT_EQ(WriteDocumentValue(path, Password, r[0], r[1], r[2]), 0) << r[2].toStdString();
        // A refused write must leave the earlier text whole, not just return 0.
        EXPECT_EQ(text(), start);
    }
}

TEST_F(DocumentStoreTest, ReplaceReachesHeadersKeysAndValues)
{
    // The replacement works on plain substrings: the header changes, and 张三老师 becomes 赵六老师.
    // RenameInDocumentText differs, as it leaves headers and longer names alone.
    setText(lines({"[张三]", "张三=张三老师", "李四=张三,王五"}));
    EXPECT_TRUE(ReplaceInDocument(path, Password, QStringLiteral("张三"), QStringLiteral("赵六")));
    EXPECT_EQ(text(), lines({"[赵六]", "赵六=赵六老师", "李四=赵六,王五"}));
}

TEST_F(DocumentStoreTest, MissingZeroByteForeignAndTamperedFiles)
{
    // missing: defaults, nothing created
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    // Neither a write nor a replacement creates the file, so a document has to exist before values
    // can be stored in it.
    EXPECT_EQ(WriteDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), 0);
    EXPECT_FALSE(ReplaceInDocument(path, Password, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(QFileInfo::exists(path));

    // zero bytes: a document without sections, writable
    test::writeBytes(path, QByteArray());
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    // The file from the step above has no bytes at all, yet it counts as an empty document, and
    // the missing section is created along with its key.
    EXPECT_EQ(WriteDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), 1);
    EXPECT_EQ(text(), QStringLiteral("[a]\r\nb=c\r\n"));

    // foreign: plain text is not a document; reads give defaults and nothing overwrites it
    const QByteArray foreign("[a]\r\nb=c\r\n");
    test::writeBytes(path, foreign);
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(WriteDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")), 0);
    // Compared as raw bytes because text() expects a readable document and would fail on this one.
    EXPECT_EQ(test::readBytes(path), foreign);

    // enciphered with another key, or tampered with
    test::writeBytes(path, encipher(foreign, QStringLiteral("54321")));
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    QByteArray sealed = encipher(foreign, Password);
    // Flipping one bit with XOR guarantees that the byte in the middle really changes, whatever
    // its value was.
    sealed[sealed.size() / 2] = static_cast<char>(sealed[sealed.size() / 2] ^ 0x40);
    test::writeBytes(path, sealed);
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_FALSE(IsReadableDocument(path, Password));
}

TEST_F(DocumentStoreTest, TextIsStoredAsGbkUnderTheCipher)
{
    // Creates the file with an empty text, since WriteDocumentValue returns 0 when there is none.
    setText(QString());
    // These are traditional characters, which GBK contains but its subset GB2312 lacks, so a
    // narrower encoding would lose them.
    EXPECT_TRUE(WriteDocumentValue(path, Password, QStringLiteral("教师名单"), QStringLiteral("名单"), QStringLiteral("誠,遼,繞,繹,")));
    const auto plain = decipher(test::readBytes(path), Password);
    // Has to stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, *toGbk(QStringLiteral("[教师名单]\r\n名单=誠,遼,繞,繹,\r\n")));
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("教师名单"), QStringLiteral("名单")), QStringLiteral("誠,遼,繞,繹,"));
}

TEST_F(DocumentStoreTest, WriteIsSeenByTheNextReadAndOutsideChangesAreSeen)
{
    setText(QString());
    EXPECT_TRUE(WriteDocumentValue(path, Password, QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")));
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("1"));
    // The new text is as long as the old one, with only 1 turned into 2, so a reader that
    // remembers earlier content cannot rely on length to notice the change.
    setText(QStringLiteral("[s]\r\nk=2\r\n"));
    EXPECT_EQ(ReadDocumentValue(path, Password, QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("2"));
}

TEST_F(DocumentStoreTest, BatchGivesTheSameTextAsSingleWrites)
{
    const QString start = lines({"[每周上班天数]", "数量=5", "[教师任课设置]", "张三=10|初一(1)班 语文 5 节,"});
    struct Write {
        QString section, key, value;
    };
    // The order matters. An empty key first leaves a bare [未排课程] header, which the next write
    // fills. Then [每周上班天数] is removed and created again, so it moves from the top of the text to
    // its end with 6 in place of 5.
    const QList<Write> writes = {
        {QStringLiteral("教师任课设置"), QStringLiteral("李四"), QStringLiteral("4|初一(2)班 数学 4 节,")},
        {QStringLiteral("教师任课设置"), QStringLiteral("张三"), QStringLiteral("6|初一(1)班 语文 6 节,")},
        {QStringLiteral("未排课程"), QString(), QString()},
        {QStringLiteral("未排课程"), QStringLiteral("李四"), QStringLiteral("初一(2)班 数学 1 节")},
        {QStringLiteral("每周上班天数"), QString(), QString()},
        {QStringLiteral("每周上班天数"), QStringLiteral("数量"), QStringLiteral("6")},
    };

    setText(start);
    for (const auto &w : writes)
        ASSERT_EQ(WriteDocumentValue(path, Password, w.section, w.key, w.value), 1);
    // The deciphered text is kept as the reference, and the batch below has to reproduce it byte
    // for byte from the same start.
    const QByteArray single = *decipher(test::readBytes(path), Password);

    setText(start);
    DocumentBatch batch(path, Password);
    for (const auto &w : writes)
        ASSERT_TRUE(batch.write(w.section, w.key, w.value));
    // Read before commit(), so the batch has to answer from its own pending text: the file still
    // says 5.
    EXPECT_EQ(batch.read(QStringLiteral("每周上班天数"), QStringLiteral("数量")), QStringLiteral("6"));
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(*decipher(test::readBytes(path), Password), single);
}

TEST_F(DocumentStoreTest, BatchWithARefusedWriteWritesNothing)
{
    const QString start = lines({"[甲]", "a=1"});
    setText(start);
    DocumentBatch batch(path, Password);
    EXPECT_TRUE(batch.write(QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("2")));
    EXPECT_FALSE(batch.write(QStringLiteral("甲"), QStringLiteral("b"), QStringLiteral("x\r\ny")));
    // One refused write spoils the whole batch. The accepted change of a to 2 is dropped as well,
    // and the file still holds a=1.
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(text(), start);

    // A batch on a missing file can be constructed but is not open. Its writes and its commit
    // return false, and no file appears.
    DocumentBatch missing(home.file(QStringLiteral("无.QKT")), Password);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.write(QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(missing.commit());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("无.QKT"))));
}
