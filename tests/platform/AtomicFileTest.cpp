#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kelvor;
using kelvor::test::FileSizeLimit;
using kelvor::test::readBytes;
using kelvor::test::writeBytes;

namespace {

class AtomicFileTest : public kelvor::test::HomeTest {
protected:
    QString target() const { return home.file(QStringLiteral("课表.QKT")); }
    QStringList files() const { return QDir(home.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    writeBytes(target(), "old content");
    ASSERT_TRUE(ReplaceFileBytes(target(), "new"));
    EXPECT_EQ(readBytes(target()), QByteArray("new"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("课表.QKT")});
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old(3000, 'o');
    writeBytes(target(), old);
    QString reason;
    bool written = true;
    {
        FileSizeLimit full(1024);
        written = ReplaceFileBytes(target(), QByteArray(4096, 'n'), &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, QStringLiteral("File too large"));
    EXPECT_EQ(readBytes(target()), old);
    EXPECT_EQ(files(), QStringList{QStringLiteral("课表.QKT")});
}

TEST_F(AtomicFileTest, AWriterByPathThatFailsLeavesTheTargetAlone)
{
    writeBytes(target(), "old");
    AtomicFile file(target());
    ASSERT_TRUE(file.open(AtomicFile::Filling::ByPath));
    writeBytes(file.temporaryPath(), "half");
    file.fail(QStringLiteral("the writer gave up"));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), QStringLiteral("the writer gave up"));
    EXPECT_EQ(readBytes(target()), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("课表.QKT")});

    AtomicFile again(target());
    ASSERT_TRUE(again.open(AtomicFile::Filling::ByPath));
    writeBytes(again.temporaryPath(), "whole");
    ASSERT_TRUE(again.commit());
    EXPECT_EQ(readBytes(target()), QByteArray("whole"));
}

TEST_F(AtomicFileTest, KeepsTheTargetsPermissionsAndGivesNewFilesTheUsualOnes)
{
    writeBytes(target(), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0640), 0);
    ASSERT_TRUE(ReplaceFileBytes(target(), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const mode_t mask = ::umask(022);
    const QString fresh = home.file(QStringLiteral("kebiao.db"));
    ASSERT_TRUE(ReplaceFileBytes(fresh, "new"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, RemovesOnlyItsOwnLeftovers)
{
    const QStringList mine = {QStringLiteral("课表.QKT.~kelvor-a1B2c3"), QStringLiteral("课表.QKT.~kelvor-000000")};
    const QStringList users = {QStringLiteral("课表.QKT.backup"), QStringLiteral("课表.QKT.2024v2"),
                               QStringLiteral("课表.QKT.~kelvor-abc"), QStringLiteral("其它.QKT.~kelvor-a1B2c3"),
                               QStringLiteral("课表.QKT.~kelvor-a1B2c3.txt")};
    for (const QString &name : mine + users)
        writeBytes(home.file(name), "x");
    // A link with a leftover's name is never followed nor removed.
    const QString outside = home.file(QStringLiteral("outside"));
    writeBytes(outside, "keep");
    ASSERT_TRUE(QFile::link(outside, home.file(QStringLiteral("课表.QKT.~kelvor-LiNk00"))));

    ASSERT_TRUE(ReplaceFileBytes(target(), "new"));

    QStringList expected = users;
    expected << QStringLiteral("课表.QKT") << QStringLiteral("outside") << QStringLiteral("课表.QKT.~kelvor-LiNk00");
    expected.sort();
    QStringList found = files();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(readBytes(outside), QByteArray("keep"));
}

} // namespace
