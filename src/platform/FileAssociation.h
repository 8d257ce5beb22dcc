#pragma once

#include <QString>

namespace kelvor {

// The association of a document type with the program, kept the freedesktop way in the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share):
//   mime/packages/kelvor-<ext>file.xml          the type: "*.<EXT>" → application/x-<ext>file
//   icons/hicolor/48x48/mimetypes/…png          the document icon
//   applications/kelvor-<ext>file.desktop       opens such files with the program ("%f")
// The desktop's own tools (update-mime-database, update-desktop-database, xdg-mime) are
// run when they are installed, always with argument lists, never through a shell.

struct FileAssociationPaths {
    QString mimeType;    // application/x-qktfile
    QString mimePackage; // …/mime/packages/kelvor-qktfile.xml
    QString iconFile;    // …/icons/hicolor/48x48/mimetypes/application-x-qktfile.png
    QString desktopFile; // …/applications/kelvor-qktfile.desktop
};

// The user's data folder that the association is written under.
QString userDataFolder();

// Where the association of an extension lives; empty paths for an extension that is not
// plain letters and digits.
FileAssociationPaths fileAssociationPaths(const QString &extension);

// Registers the type, its icon (read from iconPath, any image format Qt reads, ".ico"
// included) and the open command of programPath, in that order. True only when every
// step succeeded; the first failure ends the registration, its reason in error when one is
// given. Shows nothing.
[[nodiscard]] bool RegisterFileAssociation(const QString &programPath, const QString &extension,
                             const QString &iconPath, QString *error = nullptr);

// Removes the open command and the icon of the type; the type itself ("*.<EXT>" mapped to
// its MIME type) stays. Removing what is not there is no failure.
[[nodiscard]] bool UnregisterFileAssociation(const QString &extension);

// The text of a desktop-entry Exec key that runs programPath without arguments: the path in
// double quotes with the characters the desktop-entry format asks for escaped. Empty when
// the path cannot be written into a desktop entry (line breaks).
QString desktopExecCommand(const QString &programPath);

// The text of a desktop-entry Exec key that runs programPath on one file: the path in
// double quotes with the characters the desktop-entry format asks for escaped, then " %f".
// Empty when the path cannot be written into a desktop entry (line breaks).
QString desktopExecLine(const QString &programPath);

} // namespace kelvor
