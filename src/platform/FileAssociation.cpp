/*
 * Writes and removes the files that tie a document type to the program for one user.
 * fileAssociationPaths() derives each name from the extension, and registering and unregistering
 * both go through it, so they address the same files. Registration checks its input, writes the
 * type, the icon and the desktop entry, and then runs the desktop tools that index them; the first
 * failing step ends the chain.
 */
#include "platform/FileAssociation.h"

#include "platform/AtomicFile.h"
#include "platform/Prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace kelvor {
namespace {

constexpr int IconSize = 48;
constexpr int ToolTimeoutMs = 15000;

// The extension becomes part of file names, a MIME type and a glob, so one with a slash, a dot or
// a space is refused. An empty one fails too, as the pattern wants at least one character.
bool plainExtension(const QString &extension)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(extension).hasMatch();
}

// Icon themes name a type's icon with a dash for the slash: application/x-qktfile becomes
// application-x-qktfile. The type definition, the desktop entry and the icon's file name all take
// it from here, because the desktop finds the icon by that name.
QString iconName(const QString &mimeType)
{
    QString name = mimeType;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // The folders below the data folder may not exist yet for this user, so they are made before
    // the file is written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("不能建立文件夹“%1”").arg(QFileInfo(path).absolutePath());
        return false;
    }
    return ReplaceFileBytes(path, bytes, error);
}

QByteArray mimePackageText(const QString &mimeType, const QString &extension)
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    out.writeStartElement(QStringLiteral("mime-info"));
    out.writeStartElement(QStringLiteral("mime-type"));
    out.writeAttribute(QStringLiteral("type"), mimeType);
    out.writeTextElement(QStringLiteral("comment"), extension);
    out.writeEmptyElement(QStringLiteral("icon"));
    out.writeAttribute(QStringLiteral("name"), iconName(mimeType));
    out.writeEmptyElement(QStringLiteral("glob"));
    // The pattern keeps the caller's letter case, while file names and MIME type are lowered:
    // "QKT" gives "*.QKT" in kelvor-qktfile.xml.
    out.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + extension);
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

bool installIcon(const QString &iconPath, const QString &target, QString *error)
{
    QImage image(iconPath);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("不能读取图标“%1”").arg(iconPath);
        return false;
    }
    // The longer side becomes 48 and the shape is kept, so a 256x128 picture ends as 48x24 without
    // padding.
    if (image.width() != IconSize || image.height() != IconSize)
        image = image.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        if (error)
            *error = QStringLiteral("不能生成图标“%1”").arg(target);
        return false;
    }
    return writeWhole(target, png.data(), error);
}

// Runs a desktop tool when it is installed. True when it is absent or ended well.
bool runToolIfPresent(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return true;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Also false when the tool could not be started, so a tool that is found but does not run
    // counts as failed. After a timeout the process is killed and waited for, so that the QProcess
    // is not destroyed while its child still runs.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool removeIfPresent(const QString &path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

FileAssociationPaths fileAssociationPaths(const QString &extension)
{
    // The empty mimeType of this result is what both callers test to refuse the extension.
    if (!plainExtension(extension))
        return {};
    const QString typeName = extension.toLower() + QStringLiteral("file");
    const QString mimeType = QStringLiteral("application/x-") + typeName;
    const QDir data(userDataFolder());
    // The values stand in the order of the struct's fields. In the icon path one arg() call fills
    // both "%1" places, giving 48x48.
    return {
        mimeType,
        data.filePath(QStringLiteral("mime/packages/kelvor-%1.xml").arg(typeName)),
        data.filePath(QStringLiteral("icons/hicolor/%1x%1/mimetypes/%2.png").arg(IconSize).arg(iconName(mimeType))),
        data.filePath(QStringLiteral("applications/kelvor-%1.desktop").arg(typeName)),
    };
}

// Escapes in two layers, since a reader first undoes the entry's string escapes and then the Exec
// quoting. For /opt/a$b the loop gives "/opt/a\$b" and the replacement after it "/opt/a\\$b"; a
// backslash in the path ends up as four.
QString desktopExecCommand(const QString &programPath)
{
    if (programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r')))
        return {};
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        // These four characters keep a meaning inside double quotes and take a backslash. A
        // percent sign starts a field code such as %f and is doubled instead, so 50% becomes 50%%.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The value is also a desktop-entry string, whose own escapes come first on reading.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Has to follow the doubling of backslashes, which would otherwise turn this \t into an
    // escaped backslash and a plain t.
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return quoted;
}

QString desktopExecLine(const QString &programPath)
{
    const QString command = desktopExecCommand(programPath);
    // The field code is added after the escaping, so its percent sign stays single. An empty
    // command stays empty, which lets the caller see that the path was refused.
    return command.isEmpty() ? command : command + QStringLiteral(" %f");
}

bool RegisterFileAssociation(const QString &programPath, const QString &extension,
                             const QString &iconPath, QString *error)
{
    const FileAssociationPaths paths = fileAssociationPaths(extension);
    const QString exec = desktopExecLine(programPath);
    // Both checks come before the first write, so a refused extension or path leaves no file
    // behind.
    if (paths.mimeType.isEmpty() || exec.isEmpty())
        return false;

    if (!writeWhole(paths.mimePackage, mimePackageText(paths.mimeType, extension), error))
        return false;
    if (!installIcon(iconPath, paths.iconFile, error))
        return false;

    // One arg() call fills all four places in a single pass. With chained calls, a path holding
    // "%3" would have that text replaced by a later value.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Icon=%3\n"
                                         "MimeType=%4;\n"
                                         "NoDisplay=true\n"
                                         "Terminal=false\n")
                              .arg(programTitle(), exec, iconName(paths.mimeType), paths.mimeType);
    if (!writeWhole(paths.desktopFile, entry.toUtf8(), error))
        return false;

    const QDir data(userDataFolder());
    // The tools read what was written above, so they run last. A missing tool counts as done; a
    // failing one stops the rest and gives false, with the written files left in place. xdg-mime
    // takes the desktop entry's file name, not its path.
    return runToolIfPresent(QStringLiteral("update-mime-database"), {data.filePath(QStringLiteral("mime"))})
        && runToolIfPresent(QStringLiteral("update-desktop-database"), {data.filePath(QStringLiteral("applications"))})
        && runToolIfPresent(QStringLiteral("xdg-mime"),
                            {QStringLiteral("default"), QFileInfo(paths.desktopFile).fileName(), paths.mimeType});
}

bool UnregisterFileAssociation(const QString &extension)
{
    const FileAssociationPaths paths = fileAssociationPaths(extension);
    if (paths.mimeType.isEmpty())
        return false;
    // The open command goes first; if it cannot be removed, the icon is left as well.
    if (!removeIfPresent(paths.desktopFile) || !removeIfPresent(paths.iconFile))
        return false;
    const QString applications = QFileInfo(paths.desktopFile).absolutePath();
    // Without an applications folder there is nothing to index, so the tool is not run and the
    // removal counts as done.
    return !QFileInfo::exists(applications)
        || runToolIfPresent(QStringLiteral("update-desktop-database"), {applications});
}

} // namespace kelvor
