/*
 * Checks the settings file, a GBK text of sections and key=value lines with CR LF line ends,
 * mostly by comparing the complete file after a write. Single reads look at the file again each
 * time, so changes made by others are seen, and a single write alters one line and keeps the rest
 * as it was. A SettingsBatch collects changes, answers its own reads from them and touches the
 * file only on commit. A separate test covers the list of extra attendance items, which is stored
 * as one string.
 */
#include "document/SettingsFile.h"
#include "platform/Gbk.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::settings;

namespace {

// The settings functions are mostly called without a path and then use this file in the test's
// home folder, so a test can prepare it or look at it directly.
class SettingsFileTest : public test::HomeTest {
protected:
    QString file() const { return home.file(QStringLiteral("配置.ini")); }
    // Gives the file as text for readable comparisons. Tests with bytes that cannot be decoded
    // compare the raw bytes instead.
    QString onDisk() const { return fromGbk(test::readBytes(file())); }
};

} // namespace

TEST_F(SettingsFileTest, DefaultsUntilTheFirstWriteWhichCreatesTheFile)
{
    EXPECT_EQ(ReadSetting(SystemOptionsSection, MasterFontKey, QStringLiteral("宋体")), QStringLiteral("宋体"));
    EXPECT_EQ(ReadSetting(SystemOptionsSection, MasterFontSizeKey), QString());
    // Reading must not create the file; the first write does.
    EXPECT_FALSE(QFileInfo::exists(file()));

    ASSERT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格4")));
    EXPECT_EQ(onDisk(), QStringLiteral("[界面风格]\r\n风格类型=风格4\r\n"));
    EXPECT_EQ(ReadSetting(SkinSection, SkinStyleKey, QStringLiteral("x")), QStringLiteral("风格4"));
    EXPECT_EQ(ReadSetting(SkinSection, SkinHueKey, QStringLiteral("0")), QStringLiteral("0"));
}

TEST_F(SettingsFileTest, EmptyStoredValueIsNotTheDefault)
{
    EXPECT_TRUE(WriteSetting(ExportOptionsSection, TitleFontKey, QString()));
    // The default applies only to a missing key. A key stored with nothing after the equals sign
    // counts as set.
    EXPECT_EQ(ReadSetting(ExportOptionsSection, TitleFontKey, QStringLiteral("黑体")), QString());
}

TEST_F(SettingsFileTest, WritesReplaceInPlaceAndRemovalDeletesOneKey)
{
    EXPECT_TRUE(WriteSetting(SkinSection, SkinEnabledKey, Yes));
    EXPECT_TRUE(WriteSetting(SystemOptionsSection, StartMaximisedKey, True));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("10")));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinEnabledKey, No));
    // 色调值 was written after the second section existed, yet it stands at the end of its own
    // section. The second write of 是否启用 changed the value where the line already was.
    EXPECT_EQ(onDisk(), QStringLiteral("[界面风格]\r\n是否启用=否\r\n色调值=10\r\n[系统设置]\r\n启动最大化=真\r\n"));

    EXPECT_TRUE(RemoveSetting(SkinSection, SkinEnabledKey));
    EXPECT_EQ(onDisk(), QStringLiteral("[界面风格]\r\n色调值=10\r\n[系统设置]\r\n启动最大化=真\r\n"));
    EXPECT_EQ(ReadSetting(SkinSection, SkinEnabledKey, QStringLiteral("是")), QStringLiteral("是"));
    // A missing section or key counts as success, so callers need not check first.
    EXPECT_TRUE(RemoveSetting(FailedDocumentSection, DocumentNameKey)); // nothing to remove
}

TEST_F(SettingsFileTest, ABatchWritesOnceTheTextOfTheSingleWrites)
{
    test::writeBytes(file(), *toGbk(QStringLiteral("; 注释\r\n[界面风格]\r\n是否启用=是\r\n")));
    SettingsBatch batch;
    EXPECT_TRUE(batch.write(SkinSection, SkinEnabledKey, No));
    EXPECT_TRUE(batch.write(SystemOptionsSection, StartMaximisedKey, True));
    EXPECT_TRUE(batch.write(SkinSection, SkinHueKey, QStringLiteral("10")));
    // Undoes the write made earlier in the same batch: changes take effect in the order of the
    // calls, so the key is absent from the committed file.
    batch.remove(SkinSection, SkinEnabledKey);
    EXPECT_EQ(batch.read(SkinSection, SkinHueKey), QStringLiteral("10"));
    EXPECT_EQ(ReadSetting(SkinSection, SkinHueKey), QString()) << "nothing written before the commit";
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(onDisk(), QStringLiteral("; 注释\r\n[界面风格]\r\n色调值=10\r\n[系统设置]\r\n启动最大化=真\r\n"));
}

TEST_F(SettingsFileTest, ABatchWithARefusedWriteOrAnUnwritableFileChangesNothing)
{
    EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("3")));
    const QByteArray before = test::readBytes(file());
    {
        SettingsBatch batch;
        batch.write(SkinSection, SkinHueKey, QStringLiteral("7"));
        // GBK has no code for Hangul, so this write is refused. The refusal spoils the whole
        // batch: commit() fails and the 7 accepted before it is not written either.
        EXPECT_FALSE(batch.write(SwapLogSection, ChangedClassesKey, QStringLiteral("한")));
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(test::readBytes(file()), before);
    }
    // A folder where the file should be: nothing can be written there.
    const QString blocked = home.file(QStringLiteral("其他.ini"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    SettingsBatch batch(blocked);
    batch.write(SkinSection, SkinHueKey, QStringLiteral("7"));
    EXPECT_FALSE(batch.commit());
}

// A pipe in the settings file's place is no settings file: it reads as empty without waiting
// for a writer, and neither a write nor a batch replaces it (the start-up says so once).
TEST_F(SettingsFileTest, APipeInTheFilesPlaceReadsEmptyAndStaysAPipe)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    EXPECT_TRUE(SettingsFileIsNoFile());
    ::alarm(60); // a wait for ever ends the test program instead of the run
    EXPECT_EQ(ReadSetting(SkinSection, SkinStyleKey, QStringLiteral("风格1")), QStringLiteral("风格1"));
    // True does not mean stored here. With a pipe in place the calls report success but keep
    // nothing, as the read after the batch shows.
    EXPECT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格4")));
    EXPECT_TRUE(RemoveSetting(SkinSection, SkinStyleKey));
    SettingsBatch batch;
    EXPECT_TRUE(batch.write(SkinSection, SkinHueKey, QStringLiteral("7")));
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(ReadSetting(SkinSection, SkinHueKey), QString());
    ::alarm(0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // QDir::System is needed for the listing to include a pipe. The single entry also shows that
    // no temporary file was left beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("配置.ini")});

    // A regular file is one again.
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_FALSE(SettingsFileIsNoFile());
}

TEST_F(SettingsFileTest, EditsByAnotherProgramAreSeenAndForeignLinesKept)
{
    EXPECT_TRUE(WriteSetting(LastDocumentSection, DocumentNameKey, QStringLiteral("/a/甲.QKT")));
    // The blanks around the equals sign belong to the other program's style. Reading ignores them,
    // and later writes to other keys leave that line as it is.
    test::writeBytes(file(), *toGbk(QStringLiteral("; 注释\r\n[最后操作课表]\r\n课表名 = /b/乙.QKT\r\n\r\n[其他]\r\nx=1\r\n")));
    EXPECT_EQ(ReadSetting(LastDocumentSection, DocumentNameKey), QStringLiteral("/b/乙.QKT"));
    EXPECT_TRUE(WriteSetting(LastDocumentSection, QStringLiteral("新键"), QStringLiteral("v")));
    // The new key goes after the last line of its section and before the empty line, so the gap
    // between the sections is kept.
    EXPECT_EQ(onDisk(), QStringLiteral("; 注释\r\n[最后操作课表]\r\n课表名 = /b/乙.QKT\r\n新键=v\r\n\r\n[其他]\r\nx=1\r\n"));
}

TEST_F(SettingsFileTest, BytesOnDiskAreGbk)
{
    EXPECT_TRUE(WriteSetting(SwapLogSection, ChangedClassesKey, QStringLiteral("初一(1)班,誠,")));
    EXPECT_EQ(test::readBytes(file()), *toGbk(QStringLiteral("[调课记录]\r\n班级调课=初一(1)班,誠,\r\n")));
    EXPECT_FALSE(WriteSetting(SwapLogSection, ChangedClassesKey, QStringLiteral("한")));
    // A line break in a value would start new lines in the file, here even a new section, so the
    // write is refused. As the next line shows, a refused write leaves the old value.
    EXPECT_FALSE(WriteSetting(SwapLogSection, ChangedClassesKey, QStringLiteral("a\r\n[x]")));
    EXPECT_EQ(ReadSetting(SwapLogSection, ChangedClassesKey), QStringLiteral("初一(1)班,誠,"));
}

// A byte GBK cannot decode (lead byte 0xCC before a blank) no longer stops every later
// write: the damaged lines are written back byte for byte, the rest as usual.
TEST_F(SettingsFileTest, UndecodableLinesAreKeptAndWritesStillSucceed)
{
    // The damage sits in a comment, a value, a section heading and a last line without a line end,
    // around one intact section. Each of these must be carried through without being decoded and
    // encoded again.
    const QByteArray damaged = QByteArray("; \xCC \r\n")
                               + *toGbk(QStringLiteral("[最后操作课表]\r\n课表名=/a/甲.QKT\r\n"))
                               + QByteArray("x=\xCC \xCC\r\n[\xCC]\r\ny=1\xCC");
    // The expected results are full byte strings. In the second case a CR LF is added first, as
    // the new heading would otherwise join the unfinished last line.
    struct Case {
        QString section, key, value;
        QByteArray expected;
    } cases[] = {
        // a key replaced in place between damaged lines
        {LastDocumentSection, DocumentNameKey, QStringLiteral("/b/乙.QKT"),
         QByteArray("; \xCC \r\n") + *toGbk(QStringLiteral("[最后操作课表]\r\n课表名=/b/乙.QKT\r\n"))
             + QByteArray("x=\xCC \xCC\r\n[\xCC]\r\ny=1\xCC")},
        // a new section after a damaged last line without a line end
        {SwapLogSection, ChangedClassesKey, QStringLiteral("初一(1)班,"),
         damaged + *toGbk(QStringLiteral("\r\n[调课记录]\r\n班级调课=初一(1)班,\r\n"))},
        // a damaged key line is replaced by the written one
        {LastDocumentSection, QStringLiteral("x"), QStringLiteral("2"),
         QByteArray("; \xCC \r\n") + *toGbk(QStringLiteral("[最后操作课表]\r\n课表名=/a/甲.QKT\r\n"))
             + QByteArray("x=2\r\n[\xCC]\r\ny=1\xCC")},
    };
    for (const auto &c : cases) {
        // Each case starts from the same damaged file and does not build on the one before.
        test::writeBytes(file(), damaged);
        EXPECT_EQ(ReadSetting(LastDocumentSection, DocumentNameKey), QStringLiteral("/a/甲.QKT"));
        EXPECT_TRUE(WriteSetting(c.section, c.key, c.value)) << c.key.toStdString();
        EXPECT_EQ(test::readBytes(file()), c.expected) << c.key.toStdString();
        EXPECT_EQ(ReadSetting(c.section, c.key), c.value);
    }
    test::writeBytes(file(), damaged);
    // The key is found although its value cannot be decoded, and the entire line goes, damaged
    // bytes included.
    EXPECT_TRUE(RemoveSetting(LastDocumentSection, QStringLiteral("x")));
    EXPECT_EQ(test::readBytes(file()),
              QByteArray("; \xCC \r\n") + *toGbk(QStringLiteral("[最后操作课表]\r\n课表名=/a/甲.QKT\r\n"))
                  + QByteArray("[\xCC]\r\ny=1\xCC"));


    // A lead byte before a CR inside a line, and one at the very end of the file.
    for (const QByteArray &tail : {QByteArray("\xCA\r\xC7\r\n"), QByteArray("\xAF\r\xD5")}) {
        // The lone CR lies inside the value and must not be taken for a line end. The second tail
        // also leaves the file without a final line end.
        const QByteArray start = *toGbk(QStringLiteral("[界面风格]\r\n风格类型=")) + tail;
        test::writeBytes(file(), start);
        EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("10")));
        EXPECT_EQ(ReadSetting(SkinSection, SkinHueKey), QStringLiteral("10"));
        const QByteArray written = test::readBytes(file());
        // Only the beginning and the end are compared, because what has to come between them
        // depends on whether the tail already ended its line.
        EXPECT_TRUE(written.startsWith(start)) << written.toHex().toStdString();
        EXPECT_TRUE(written.endsWith(*toGbk(QStringLiteral("色调值=10\r\n"))));
    }
}

TEST_F(SettingsFileTest, FirstRunWritesExactlyFourKeys)
{
    EXPECT_TRUE(WriteFirstRunSettings());
    EXPECT_EQ(onDisk(), QStringLiteral("[文件关联]\r\n是否关联=真\r\n[界面风格]\r\n是否启用=是\r\n色调值=10\r\n风格类型=风格4\r\n"));
}

TEST(ExtraAttendanceItems, StoredAndShownForms)
{
    // The fields are the name, the type and the unit. Bars separate them in the stored form and
    // commas separate the items, with no comma after the last.
    const QList<ExtraAttendanceItem> items = {
        {QStringLiteral("婚假"), QStringLiteral("请假"), QStringLiteral("天")},
        {QStringLiteral("旷会"), QStringLiteral("缺旷"), QStringLiteral("次")},
    };
    EXPECT_EQ(FormatExtraAttendanceItems(items), QStringLiteral("婚假|请假|天,旷会|缺旷|次"));
    EXPECT_EQ(ParseExtraAttendanceItems(QStringLiteral("婚假|请假|天,旷会|缺旷|次")), items);
    EXPECT_EQ(FormatExtraAttendanceItems({}), QString());
    EXPECT_TRUE(ParseExtraAttendanceItems(QString()).isEmpty());

    EXPECT_EQ(items[0].displayText(), QStringLiteral("婚假 类型 请假 单位 天"));
    // The displayed form must be readable again, so a change to its wording has to be made in both
    // directions.
    EXPECT_EQ(ExtraAttendanceItemFromDisplay(items[1].displayText()), items[1]);
    EXPECT_EQ(items[1].columnHeading(), QStringLiteral("旷会(次)"));
    // Decided by the type: 请假 counts as leave, 缺旷 does not.
    EXPECT_TRUE(items[0].isLeave());
    EXPECT_FALSE(items[1].isLeave());

    // short entries are read without running past their end
    const auto shortOnes = ParseExtraAttendanceItems(QStringLiteral("事假,病假|请假"));
    ASSERT_EQ(shortOnes.size(), 2);
    // Fields missing at the end of an entry stay empty; the entry itself is kept.
    EXPECT_EQ(shortOnes[0], (ExtraAttendanceItem{QStringLiteral("事假"), {}, {}}));
    EXPECT_EQ(shortOnes[1], (ExtraAttendanceItem{QStringLiteral("病假"), QStringLiteral("请假"), {}}));
}

TEST_F(SettingsFileTest, TheNextWriteRemovesTheLeftoversOfAnInterruptedOne)
{
    // Leftovers carry the settings file's name, then .~kelvor- and six characters. The files in
    // the second list share only the beginning of the name and must survive, so cleaning up by
    // that beginning alone would delete files of the user.
    const QStringList leftovers = {QStringLiteral("配置.ini.~kelvor-a1B2c3"), QStringLiteral("配置.ini.~kelvor-ZZZZZZ")};
    const QStringList users = {QStringLiteral("配置.ini.backup"), QStringLiteral("配置.ini.2024v2")};
    for (const QString &name : leftovers + users)
        test::writeBytes(home.file(name), "[界面风格]");
    ASSERT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格4")));
    QStringList expected = users;
    expected << QStringLiteral("配置.ini");
    // The directory listing below comes sorted by name, so the expected names are sorted too.
    expected.sort();
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("配置.ini*")}, QDir::Files | QDir::Hidden, QDir::Name), expected);
}
