#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // With the journal, log and log index SQLite keeps beside a temporary that is a database.
    const QStringList mine = {QStringLiteral("课表.QKT.~kelvor-a1B2c3"), QStringLiteral("课表.QKT.~kelvor-000000"),
                              QStringLiteral("课表.QKT.~kelvor-a1B2c3-journal"), QStringLiteral("课表.QKT.~kelvor-a1B2c3-wal"),
                              QStringLiteral("课表.QKT.~kelvor-a1B2c3-shm")};
    const QStringList users = {QStringLiteral("课表.QKT.backup"), QStringLiteral("课表.QKT.2024v2"),
                               QStringLiteral("课表.QKT.~kelvor-abc"), QStringLiteral("其它.QKT.~kelvor-a1B2c3"),
                               QStringLiteral("课表.QKT.~kelvor-a1B2c3.txt"), QStringLiteral("课表.QKT-wal"),
                               QStringLiteral("课表.QKT.~kelvor-abc-wal"), QStringLiteral("课表.QKT.~kelvor-a1B2c3-wal.txt")};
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

// The temporaries of a name too long for the mark begin with as much of the name as fits:
// such a leftover goes at the next write as well, a user's file of a similar name stays.
TEST_F(AtomicFileTest, TheLeftoversOfALongNameGoToo)
{
    const QString name = QString(83, QChar(u'课')) + QStringLiteral(".QKT"); // 253 bytes
    // 228 bytes, the mark and the six letters: 243, and room for SQLite's "-mj" and nine more.
    const QString stem = QString(76, QChar(u'课'));
    ASSERT_EQ(TemporaryStemOf(name), stem);
    writeBytes(home.file(stem + QStringLiteral(".~kelvor-a1B2c3")), "half a save");
    writeBytes(home.file(stem + QStringLiteral(".QKT")), "the user's");
    ASSERT_TRUE(ReplaceFileBytes(home.file(name), "new"));
    QStringList expected = {name, stem + QStringLiteral(".QKT")};
    expected.sort();
    QStringList present = files();
    present.sort();
    EXPECT_EQ(present, expected);
    EXPECT_EQ(readBytes(home.file(name)), QByteArray("new"));
}

// What the writer meets at its target and leaves there. Folder entries are written
// "name=content" for a file and "name->where" for a symbolic link (as the link holds it);
// names may lie in subfolders. "LONG" in a name stands for letters that make the target's
// name nameBytes bytes long. The new content is "new".
struct TargetCase {
    const char *name;
    QStringList before;
    const char *target = "课表.QKT";
    QStringList readOnly{}; // files the user made read-only (0444)
    const char *reason = ""; // why the write is refused; empty: it is written
    QStringList after{};
    int nameBytes = 0;
    // The files and the folder belong to another user and a group, writable by the group
    // (files 0664, folder 0775), and the write runs as another member of that group, whose
    // own group is another: the files stay the group's.
    bool byAnotherMemberOfTheGroup = false;
};

// The users and groups of byAnotherMemberOfTheGroup.
constexpr uid_t FilesOwner = 61234;
constexpr gid_t SharedGroup = 64321;
constexpr uid_t Saver = 61235;
constexpr gid_t SaversOwnGroup = 61235;

void PrintTo(const TargetCase &c, std::ostream *os)
{
    *os << c.name;
}

class AtomicFileTargetTest : public testing::TestWithParam<TargetCase> {
protected:
    QString named(const QString &entry) const
    {
        const TargetCase &c = GetParam();
        if (!c.nameBytes)
            return entry;
        const int letters = c.nameBytes - int(QFile::encodeName(QStringLiteral(".QKT")).size());
        return QString(entry).replace(QStringLiteral("LONG"), QString(letters, QLatin1Char('n')) + QStringLiteral(".QKT"));
    }
    void lay(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            const QString path = home.file(named(entry.section(QRegularExpression(QStringLiteral("=|->")), 0, 0)));
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (const qsizetype arrow = entry.indexOf(QStringLiteral("->")); arrow > 0)
                ASSERT_TRUE(QFile::link(named(entry.mid(arrow + 2)), path)) << entry.toStdString();
            else
                writeBytes(path, entry.section(QLatin1Char('='), 1).toUtf8());
        }
    }
    // The folder as the entries of the case name it.
    QStringList found() const
    {
        QStringList entries;
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(home.path()).relativeFilePath(info.filePath());
            if (info.isSymLink())
                entries << name + QStringLiteral("->")
                               + QFile::decodeName(std::filesystem::read_symlink(QFile::encodeName(info.filePath()).constData()).c_str());
            else if (info.isFile())
                entries << name + QLatin1Char('=') + QString::fromUtf8(readBytes(info.filePath()));
        }
        entries.sort();
        return entries;
    }

    // Gives the folder and what it holds to FilesOwner and SharedGroup, writable by the group.
    void shareWithTheGroup()
    {
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList entries{home.path()};
        while (it.hasNext())
            entries << it.next();
        for (const QString &entry : entries) {
            const QByteArray path = QFile::encodeName(entry);
            ASSERT_EQ(::lchown(path.constData(), FilesOwner, SharedGroup), 0);
            ASSERT_EQ(::chmod(path.constData(), QFileInfo(entry).isDir() ? 0775 : 0664), 0);
        }
    }

    // Replaces the target in a child process that runs as Saver, a member of SharedGroup with
    // a group of his own; the reason of a refusal comes back through a pipe.
    bool writeAsAnotherMemberOfTheGroup(const QString &target, QString *reason)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            QString why;
            // The folders above the test's own need not be open to others (the test command's
            // temporary folder is owner-only): the child takes the shared folder as its root.
            const QFileInfo info(target);
            const bool written = ::chroot(QFile::encodeName(info.absolutePath()).constData()) == 0
                                 && ::chdir("/") == 0 && ::setgroups(1, &SharedGroup) == 0
                                 && ::setresgid(SaversOwnGroup, SaversOwnGroup, SaversOwnGroup) == 0
                                 && ::setresuid(Saver, Saver, Saver) == 0
                                 && ReplaceFileBytes(QLatin1Char('/') + info.fileName(), "new", &why);
            const QByteArray bytes = why.toUtf8();
            const bool told = ::write(channel[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
            ::_exit(written && told ? 0 : 1);
        }
        ::close(channel[1]);
        QByteArray told;
        char buffer[256];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            told.append(buffer, n);
        ::close(channel[0]);
        int status = 1;
        ::waitpid(child, &status, 0);
        *reason = QString::fromUtf8(told);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    kelvor::test::HomeFolder home;
};

TEST_P(AtomicFileTargetTest, WritesWhatTheUserAllows)
{
    const TargetCase &c = GetParam();
    lay(c.before);
    for (const QString &file : c.readOnly)
        ASSERT_TRUE(QFile::setPermissions(home.file(file), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString reason;
    bool written = false;
    const QString target = home.file(named(QString::fromUtf8(c.target)));
    if (c.byAnotherMemberOfTheGroup) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "taking another user's identity needs the system's administrator";
        shareWithTheGroup();
        written = writeAsAnotherMemberOfTheGroup(target, &reason);
    } else {
        written = ReplaceFileBytes(target, "new", &reason);
    }
    EXPECT_EQ(written, QByteArray(c.reason).isEmpty());
    EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    QStringList expected;
    for (const QString &entry : c.after)
        expected << named(entry);
    expected.sort();
    EXPECT_EQ(found(), expected);
    for (const QString &file : c.readOnly) {
        EXPECT_EQ(QFile::permissions(home.file(file)) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions()) << "still read-only";
        QFile::setPermissions(home.file(file), QFile::ReadOwner | QFile::WriteOwner);
    }
    if (c.byAnotherMemberOfTheGroup) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_EQ(info.st_gid, SharedGroup);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileTargetTest, testing::Values(
    TargetCase{.name = "aDocument", .before = {"课表.QKT=old"}, .after = {"课表.QKT=new"}},
    TargetCase{.name = "aNewFile", .before = {}, .after = {"课表.QKT=new"}},
    // Protected by the user: refused, whoever runs the program.
    TargetCase{.name = "aReadOnlyDocument", .before = {"课表.QKT=old"}, .readOnly = {"课表.QKT"},
               .reason = "Permission denied", .after = {"课表.QKT=old"}},
    TargetCase{.name = "aReadOnlySettingsFile", .before = {"配置.ini=[最后操作课表]"}, .target = "配置.ini",
               .readOnly = {"配置.ini"}, .reason = "Permission denied", .after = {"配置.ini=[最后操作课表]"}},
    // A link stays a link, and the file it names gets the new content in its own folder.
    TargetCase{.name = "aLinkBesideIt", .before = {"课表.QKT->本学期.QKT", "本学期.QKT=old"},
               .after = {"课表.QKT->本学期.QKT", "本学期.QKT=new"}},
    TargetCase{.name = "aLinkIntoAnotherFolder", .before = {"课表.QKT->存档/课表.QKT", "存档/课表.QKT=old"},
               .after = {"课表.QKT->存档/课表.QKT", "存档/课表.QKT=new"}},
    TargetCase{.name = "aChainOfLinks",
               .before = {"课表.QKT->中间.QKT", "中间.QKT->存档/真.QKT", "存档/真.QKT=old"},
               .after = {"课表.QKT->中间.QKT", "中间.QKT->存档/真.QKT", "存档/真.QKT=new"}},
    TargetCase{.name = "aLinkToNothingYet", .before = {"课表.QKT->新学期.QKT"},
               .after = {"课表.QKT->新学期.QKT", "新学期.QKT=new"}},
    TargetCase{.name = "aLinkToAReadOnlyFile", .before = {"课表.QKT->本学期.QKT", "本学期.QKT=old"},
               .readOnly = {"本学期.QKT"}, .reason = "Permission denied",
               .after = {"课表.QKT->本学期.QKT", "本学期.QKT=old"}},
    TargetCase{.name = "aLoopOfLinks", .before = {"课表.QKT->环.QKT", "环.QKT->课表.QKT"},
               .reason = "Too many levels of symbolic links", .after = {"课表.QKT->环.QKT", "环.QKT->课表.QKT"}},
    // Names that leave no room for the temporary's mark: the temporary's name is cut to fit.
    TargetCase{.name = "aNameOf241Bytes", .before = {"LONG=old"}, .target = "LONG", .after = {"LONG=new"}, .nameBytes = 241},
    TargetCase{.name = "aNameOf255Bytes", .before = {"LONG=old"}, .target = "LONG", .after = {"LONG=new"}, .nameBytes = 255},
    // A document shared in a group's folder, saved by another member of the group.
    TargetCase{.name = "aGroupsDocument", .before = {"课表.QKT=old"}, .after = {"课表.QKT=new"},
               .byAnotherMemberOfTheGroup = true}
));
// clang-format on

} // namespace
