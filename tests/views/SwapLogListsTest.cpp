/*
 * Checks the record of classes and teachers changed by swaps: how the stored lists are split and
 * counted, and how the record is deleted. The record lives twice, as two lists in the grid state
 * and as keys in the settings file tagged with a document path. The deletion tests write a
 * settings file, script the expected prompts, call DeleteSwapLog and then compare both copies. The
 * lists in memory may be emptied while the file stays untouched, but a failed write must leave
 * both as they were.
 */
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/SettingsFile.h"
#include "platform/Gbk.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"
#include "views/SwapLogLists.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

const QString Classes = QStringLiteral("一年级(1)班,二年级(2)班,");
// Members are separated by a comma, and the last one has a comma too, which must not produce an
// empty member. The mark 、 does not separate, so 李四、王五 stays one entry.
const QString Teachers = QStringLiteral("张三,李四、王五,");

// The record of the settings file, tagged with a document.
QByteArray settingsWith(const QString &document)
{
    return *toGbk(QStringLiteral("[系统设置]\r\n班级表字体=宋体\r\n[调课记录]\r\n班级调课=%1\r\n教师调课=%2\r\n课表名=%3\r\n")
                      .arg(Classes, Teachers, document));
}

class SwapLogListsTest : public HomeTest {
protected:
    void SetUp() override
    {
        state.document.gDocumentPath = home.file(QStringLiteral("学校.QKT"));
        state.grid.gChangedClassList = Classes;
        state.grid.gChangedTeacherList = Teachers;
    }
    AppState state;
    ScriptedPrompts prompts;
};

TEST_F(SwapLogListsTest, TheListsHoldWholeMembersInOrder)
{
    EXPECT_EQ(ChangedClassNames(state.grid), (QStringList{QStringLiteral("一年级(1)班"), QStringLiteral("二年级(2)班")}));
    EXPECT_EQ(ChangedTeacherNames(state.grid), (QStringList{QStringLiteral("张三"), QStringLiteral("李四、王五")}));
    EXPECT_EQ(ChangedClassCountText(2), QStringLiteral("共 2 班"));
    EXPECT_EQ(ChangedTeacherCountText(0), QStringLiteral("共 0 人"));
    AppState empty;
    EXPECT_TRUE(ChangedClassNames(empty.grid).isEmpty());
    EXPECT_TRUE(ChangedTeacherNames(empty.grid).isEmpty());
}

struct DeletionCase {
    const char *name;
    bool answer;
    bool ownRecord;    // 课表名 names this document
    bool unwritable;   // the settings file cannot be replaced
    bool emptied;      // the lists in memory are emptied
    bool keysRemoved;  // 班级调课 and 教师调课 are gone, 课表名 stays
};

void PrintTo(const DeletionCase &c, std::ostream *out)
{
    *out << c.name;
}

// The base fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SwapLogDeletionTest : public SwapLogListsTest, public testing::WithParamInterface<DeletionCase> {};

// The settings file lies in a folder whose path leaves no room for the temporary file that
// replaces it: the file reads, but no write gets through (also for root).
QString unwritableHome(const QString &base)
{
    QString folder = base;
    while (folder.toUtf8().size() < 3800)
        folder += u'/' + QString(200, u'd');
    // Lengths are counted in UTF-8 bytes, as the system limits them: "/配置.ini" takes 11. With a
    // base of 20 bytes the loop stops at 3839, fill is 4094 - 11 - 3839 - 1 = 243, and the full
    // path of the settings file comes to 4094 bytes. Linux allows 4096 including the final null,
    // so a slightly longer name beside it no longer fits.
    const int fill = 4094 - int(QStringLiteral("/配置.ini").toUtf8().size()) - int(folder.toUtf8().size()) - 1;
    folder += u'/' + QString(fill, u'e');
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

TEST_P(SwapLogDeletionTest, OnlyThisDocumentsRecordIsRemoved)
{
    const DeletionCase &c = GetParam();
    const QByteArray saved = qgetenv("KELVOR_HOME");
    // The variable must be changed before settingsFilePath() is called below, so that the file is
    // written and read in the long folder.
    if (c.unwritable)
        qputenv("KELVOR_HOME", unwritableHome(home.path()).toUtf8());
    const QString tag = c.ownRecord ? state.document.gDocumentPath : home.file(QStringLiteral("别的.QKT"));
    writeBytes(settingsFilePath(), settingsWith(tag));
    const QByteArray before = readBytes(settingsFilePath());

    prompts.expectQuestion(QStringLiteral("删除调课记录后不能恢复,确定要删除吗?"), c.answer, MessageIcon::Information);
    if (c.unwritable)
        prompts.expectMessage(QStringLiteral("调课记录没有删除:配置文件不能写入,请检查配置.ini是否可写!"),
                              MessageIcon::Warning);
    // The return value goes with the lists in memory, not with the file: with another document's
    // record it is true although no key is removed.
    EXPECT_EQ(DeleteSwapLog(state.document, state.grid, prompts), c.emptied);
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(state.grid.gChangedClassList, c.emptied ? QString() : Classes);
    EXPECT_EQ(state.grid.gChangedTeacherList, c.emptied ? QString() : Teachers);
    if (c.keysRemoved) {
        // The default "-" tells a missing key from one that is present but empty.
        EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::ChangedClassesKey, QStringLiteral("-")),
                  QStringLiteral("-"));
        EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::ChangedTeachersKey, QStringLiteral("-")),
                  QStringLiteral("-"));
        EXPECT_EQ(ReadSetting(settings::SwapLogSection, settings::DocumentNameKey), tag);
        EXPECT_EQ(ReadSetting(settings::SystemOptionsSection, settings::ClassFontKey), QStringLiteral("宋体"));
    } else {
        EXPECT_EQ(readBytes(settingsFilePath()), before) << "byte for byte";
    }
    // Reached even after failed checks, since the body uses only EXPECT; an ASSERT above would
    // return early and leave the variable pointing at the long folder.
    qputenv("KELVOR_HOME", saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapLogDeletionTest,
    testing::Values(DeletionCase{"no_changes_nothing", false, true, false, false, false},
                    DeletionCase{"yes_removes_this_documents_keys", true, true, false, true, true},
                    DeletionCase{"yes_leaves_another_documents_record", true, false, false, true, false},
                    DeletionCase{"a_failed_write_keeps_the_lists", true, true, true, false, false}),
    [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.name); });

TEST_F(SwapLogListsTest, TheMenuCommandWithoutADocumentAsksForOne)
{
    state.document.gDocumentPath.clear();
    RecordingHost host;
    StateGates gates{state, prompts, host};
    // The empty input stands for a user who enters no name, which leads to the last message. The
    // question about deleting is not scripted, as the command must end before it.
    prompts.expectMessage(QStringLiteral("请先创建课表文件,并按提示设置好相关信息!"))
        .expectInput(QStringLiteral("新建课表"), QStringLiteral("请填入课表名称"), QString())
        .expectMessage(QStringLiteral("您未填入新的课表名!"));
    EXPECT_FALSE(OnDeleteSwapLog(state.document, state.grid, prompts, gates));
    EXPECT_TRUE(prompts.allShown());
    EXPECT_EQ(state.grid.gChangedClassList, Classes);
}

} // namespace
