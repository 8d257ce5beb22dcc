/*
 * Checks that registering a file type writes a MIME package, a desktop entry and an icon below the
 * XDG data folder, and that unregistering takes the entry and the icon away again. The fixture
 * supplies an icon file and a program path, and the expected places come from
 * fileAssociationPaths, which the tests ask before they register anything. A second test feeds in
 * a missing icon, a bad program path, a bad extension and an unusable data folder, each of which
 * must give false. The last test covers the quoting of the Exec line on its own.
 */
#include "platform/FileAssociation.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

using namespace kelvor;

namespace {

class FileAssociationTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        // The source icon is 64 x 64 while the installed one is expected to be 48 x 48, so a plain
        // copy of the file would not pass.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::darkRed);
        // A fatal failure here keeps the test body from running without an icon.
        ASSERT_TRUE(image.save(icon, "ICO"));
    }
    static QString text(const QString &path) { return QString::fromUtf8(test::readBytes(path)); }

    test::XdgHome xdg;
    const QString icon = home.file(QStringLiteral("GUANL.ICO"));
    // The blank and the Chinese characters make the Exec line depend on quoting and on UTF-8
    // output.
    const QString program = QStringLiteral("/opt/课表 程序/kelvor");
};

} // namespace

TEST_F(FileAssociationTest, RegistersTypeIconAndOpenCommandUnderTheDataFolder)
{
    const FileAssociationPaths paths = fileAssociationPaths(QStringLiteral("QKT"));
    EXPECT_EQ(paths.mimeType, QStringLiteral("application/x-qktfile"));
    EXPECT_TRUE(paths.desktopFile.startsWith(xdg.data() + QLatin1Char('/')));

    ASSERT_TRUE(RegisterFileAssociation(program, QStringLiteral("QKT"), icon));
    const QString package = text(paths.mimePackage);
    EXPECT_TRUE(package.contains(QStringLiteral("<mime-type type=\"application/x-qktfile\">")));
    // The glob keeps the extension's capitals although the type name is in small letters.
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.QKT\"/>")));
    EXPECT_TRUE(package.contains(QStringLiteral("<icon name=\"application-x-qktfile\"/>")));
    const QString entry = text(paths.desktopFile);
    // The line breaks at both ends pin the whole line, so stray text before or after the command
    // fails too.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/课表 程序/kelvor\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-qktfile;\n")));
    EXPECT_EQ(QImage(paths.iconFile).size(), QSize(48, 48));
    // The rebuilt database can only be checked where the tool that builds it is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(QDir(xdg.data()).filePath(QStringLiteral("mime/application/x-qktfile.xml"))))
            << "the type database was rebuilt";
    }

    ASSERT_TRUE(UnregisterFileAssociation(QStringLiteral("QKT")));
    EXPECT_FALSE(QFileInfo::exists(paths.desktopFile));
    EXPECT_FALSE(QFileInfo::exists(paths.iconFile));
    EXPECT_TRUE(QFileInfo::exists(paths.mimePackage)) << "the type mapping stays";
    EXPECT_TRUE(UnregisterFileAssociation(QStringLiteral("QKT"))) << "nothing left to remove is no failure";
}

TEST_F(FileAssociationTest, AnyFailedStepGivesFalse)
{
    const FileAssociationPaths paths = fileAssociationPaths(QStringLiteral("QKT"));
    EXPECT_FALSE(RegisterFileAssociation(program, QStringLiteral("QKT"), home.file(QStringLiteral("missing.ico"))));
    EXPECT_FALSE(QFileInfo::exists(paths.desktopFile)) << "the steps after a failure are not taken";
    // A line break would end the Exec line early, so such a path has no valid entry;
    // desktopExecLine gives an empty string for it.
    EXPECT_FALSE(RegisterFileAssociation(QStringLiteral("/a\nb"), QStringLiteral("QKT"), icon));
    EXPECT_FALSE(RegisterFileAssociation(program, QStringLiteral("../QKT"), icon));

    // A plain file where the data folder should be makes it impossible to create folders below it.
    // This comes last because the changed variable would affect the steps above.
    const QString blocker = home.file(QStringLiteral("not-a-folder"));
    test::writeBytes(blocker, "x");
    qputenv("XDG_DATA_HOME", blocker.toUtf8());
    EXPECT_FALSE(RegisterFileAssociation(program, QStringLiteral("QKT"), icon));
}

TEST(DesktopExecLine, QuotesAndEscapes)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("/usr/bin/kelvor"), QStringLiteral("\"/usr/bin/kelvor\" %f")},
        {QStringLiteral("/a b/$x`y\"z"), QStringLiteral("\"/a b/\\\\$x\\\\`y\\\\\"z\" %f")},
        {QStringLiteral("/a\\b"), QStringLiteral("\"/a\\\\\\\\b\" %f")},
        {QStringLiteral("/100%/k"), QStringLiteral("\"/100%%/k\" %f")},
        {QStringLiteral("/a\nb"), QString()},
    };
    for (const auto &[path, line] : cases)
        EXPECT_EQ(desktopExecLine(path), line) << path.toStdString();
}
