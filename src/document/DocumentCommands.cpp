/*
 * Runs the menu commands that create, open, copy, back up, lock and password-protect a timetable
 * document. The open document is identified by state.document.gDocumentPath alone: an empty path
 * means none is open, and the password and lock commands read and write the file that it names.
 * Commands that need a document pass through RequireDocument first and stop when it gives false.
 * Creating and opening share one sequence: record the file in the settings, clear the timetable
 * memory and pending renames, set the path, then call LoadDocument. Failures are told to the user
 * through prompts, and window changes go through host.
 */
#include "document/DocumentCommands.h"

#include "document/AppState.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/DocumentText.h"
#include "document/SchoolStructure.h"
#include "document/SettingsFile.h"
#include "platform/PasswordHash.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvor {
namespace {

using namespace documenttext;

// The stored form of a password the user typed: its hash, or the empty text for none.
QString storedPassword(const QString &typed)
{
    // The empty text is stored as it is, not hashed, because clearing and unlocking test the
    // stored text with isEmpty() to decide whether to ask for a password at all.
    return typed.isEmpty() ? QString() : HashPassword(typed);
}

QString readDocument(const AppState &state, const QString &section, const QString &key)
{
    return ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), section, key);
}

bool writeDocument(const AppState &state, const QString &section, const QString &key,
                   const QString &value)
{
    // Only the result 1 counts as written; callers turn anything else into their not-saved
    // message.
    return WriteDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), section, key, value) == 1;
}

// Copies a file through a temporary file that replaces the target; the reason of a failure
// goes to error.
bool copyFile(const QString &from, const QString &to, QString *error = nullptr)
{
    // The whole file is read, up to MaxDocumentBytes, before the target is touched, so a source
    // that can't be read leaves an existing target as it was.
    RegularFile in(from, MaxDocumentBytes);
    const std::optional<QByteArray> bytes = in.readAll();
    if (!bytes) {
        // A regular or unreadable file has a system reason worth passing on; any other kind gets
        // the fixed reason that it is not a document.
        if (error)
            *error = in.kind() == RegularFile::Kind::Regular || in.kind() == RegularFile::Kind::Unreadable
                         ? in.errorString()
                         : NotADocumentReason;
        return false;
    }
    // The bytes go over unchanged, without deciphering, so the copy opens with the same document
    // password as its source.
    return ReplaceFileBytes(to, *bytes, error);
}

// The text of a new document: its creation information only.
QString newDocumentText()
{
    doctext::SectionedText text{QString()};
    // The program name is what IsProgramDocument looks for; without this entry the new file would
    // not be recognised as one of the program's documents.
    text.write(CreationInfoSection, ProgramNameKey, ProgramName);
    text.write(CreationInfoSection, AuthorKey, AuthorText);
    text.write(CreationInfoSection, VersionKey, DocumentVersion);
    return text.toText();
}

// A document taken up by 新建, 打开 or 另存为 in the settings file, in one write: the failed
// document forgotten, the document recorded as the last one. A file that cannot be written is
// told once, with the system's reason.
void takeUpInSettings(const QString &path, Prompts &prompts)
{
    // Both sections use the same key, so the section alone tells the failed document from the last
    // one. A failed commit only warns: the function returns nothing and its callers carry on with
    // the document.
    SettingsBatch batch;
    batch.remove(settings::FailedDocumentSection, settings::DocumentNameKey);
    batch.write(settings::LastDocumentSection, settings::DocumentNameKey, path);
    if (!batch.commit())
        prompts.message(LastDocumentNotRecorded + QLatin1Char('\n') + batch.errorString(), MessageIcon::Warning);
}

} // namespace

bool IsProgramDocument(const DocumentSnapshot &document)
{
    return document.isDocument() && document.read(CreationInfoSection, ProgramNameKey) == ProgramName;
}

bool RememberLastDocument(const QString &path, Prompts &prompts)
{
    // Unlike takeUpInSettings, this leaves the failed-document entry alone and tells the caller
    // whether the write succeeded.
    QString reason;
    if (WriteSetting(settings::LastDocumentSection, settings::DocumentNameKey, path, &reason))
        return true;
    prompts.message(LastDocumentNotRecorded + QLatin1Char('\n') + reason, MessageIcon::Warning);
    return false;
}

bool RequireDocument(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!state.document.gDocumentPath.isEmpty())
        return true;
    prompts.message(NoDocumentMessage);
    // The result is dropped on purpose: a newly created document has already been loaded and led
    // to the school settings, so the interrupted command must not go on.
    NewDocument(state, prompts, host);
    return false;
}

void OpenSchoolSettings(AppState &state, Prompts &prompts, DocumentHost &host)
{
    // When RequireDocument has just created a document, NewDocument has shown this window already;
    // its false keeps the window from opening a second time.
    if (RequireDocument(state, prompts, host))
        host.showSchoolSettingsWindow();
}

namespace {

// RequireGradeNames once the grade names are read.
bool gradeNamesOrSchoolSettings(const QString &gradeNames, AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!gradeNames.isEmpty())
        return true;
    prompts.message(NoSchoolMessage);
    OpenSchoolSettings(state, prompts, host);
    return false;
}

} // namespace

bool RequireGradeNames(AppState &state, Prompts &prompts, DocumentHost &host)
{
    // Reads the names from the file at the moment of the call; the overload below uses the
    // caller's snapshot and saves that read.
    return gradeNamesOrSchoolSettings(ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(),
                                                        school::ClassSection, school::GradeNamesKey),
                                      state, prompts, host);
}

bool RequireGradeNames(AppState &state, Prompts &prompts, DocumentHost &host, const DocumentSnapshot &document)
{
    return gradeNamesOrSchoolSettings(document.read(school::ClassSection, school::GradeNamesKey), state, prompts, host);
}

QString CheckDocumentName(const QString &name)
{
    // Blanks at the ends are ignored, so a name of blanks only counts as no name. NewDocument
    // trims in the same way before it builds the path, so the name checked is the name used.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return NoNameMessage;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Besides the listed characters, control characters below 0x20 are refused, such as a tab in
    // the middle of the name; one at either end has been trimmed off by now.
    for (const QChar ch : trimmed)
        if (forbidden.contains(ch) || ch.unicode() < 0x20)
            return BadNameMessage;
    // Two dots in a row are refused anywhere: "a.b" passes, "a..b" does not.
    if (trimmed.contains(QStringLiteral("..")))
        return BadNameMessage;
    return {};
}

bool NewDocument(AppState &state, Prompts &prompts, DocumentHost &host)
{
    const QString answer = prompts.input(NewDocumentTitle, NewDocumentPrompt);
    if (const QString problem = CheckDocumentName(answer); !problem.isEmpty()) {
        prompts.message(problem);
        return false;
    }
    const QString name = answer.trimmed();
    const QString path = joinPath(timetableFolder(), name + Extension);
    // The question comes only for an existing file, and declining returns before the file, the
    // settings or the state have changed.
    if (QFileInfo::exists(path)
        && !prompts.ask(QStringLiteral("课表文件“%1”已经存在,新建的课表将替换它,原课表的内容不能恢复。确定要替换吗?")
                            .arg(name + Extension),
                        MessageIcon::Question))
        return false;

    // The file is made before anything else changes: a name or folder the file system
    // refuses leaves the open document as it is.
    QString reason;
    if (!QDir().mkpath(timetableFolder()))
        reason = CannotMakeFolderReason + timetableFolder();
    // A reason already set by the folder step skips the write through the short circuit, so the
    // message keeps the folder's reason.
    if (!reason.isEmpty()
        || !WriteDocumentText(path, ProgramDocumentPassword(), newDocumentText(), &reason)) {
        prompts.message(CannotCreateMessage.arg(path, reason), MessageIcon::Warning);
        return false;
    }

    takeUpInSettings(path, prompts);
    // The former timetable's memory and its pending renames must go before the path changes, or
    // they would be carried into the new document.
    ResetTimetableMemory(state);
    ForgetPendingRenames(state.document, state.teachers);
    state.document.gDocumentPath = path;
    LoadDocument(state, prompts, host);
    // LoadDocument's outcome is read from the path: if it no longer names the new file, the
    // document was not kept open and the school settings must not appear for it.
    if (state.document.gDocumentPath != path)
        return false;
    host.showSchoolSettingsWindow();
    return true;
}

void OpenDocument(AppState &state, Prompts &prompts, DocumentHost &host)
{
    // Remembered because the welcome page is shown during the dialog; a cancelled dialog brings
    // this page back.
    const int page = host.currentPage();
    host.showPage(0);
    const QString last = ReadLastDocument();
    // The dialog starts in the folder of the last document, or in the timetable folder when none
    // is recorded.
    const QString startFolder = last.isEmpty() ? timetableFolder() : QFileInfo(last).absolutePath();
    const QString chosen = prompts.openFile(OpenDialogTitle, startFolder, FileFilter);
    state.document.gPreviousDocumentPath = state.document.gDocumentPath;
    if (chosen.isEmpty()) {
        host.showPage(page);
        return;
    }
    // A full copy of the state, taken before the path and memory change. LoadDocument receives it
    // so that a refused document can give way to the previous one; taken any later, it would
    // already hold the new path.
    const AppState previous = state;
    state.document.gDocumentPath = chosen;
    // MakeBackupCopy takes its source from gDocumentPath, so this must follow the assignment
    // above. It copies the chosen file as it stands on disk before loading; a failure warns and
    // the opening goes on.
    if (ReadSetting(settings::AutoBackupSection, settings::AutoBackupKey) == settings::Yes)
        if (const QString failure = MakeBackupCopy(state.document, state.session); !failure.isEmpty())
            prompts.message(failure, MessageIcon::Warning);
    takeUpInSettings(state.document.gDocumentPath, prompts);
    ResetTimetableMemory(state);
    ForgetPendingRenames(state.document, state.teachers);
    LoadDocument(state, prompts, host, false, &previous);
    // Runs whatever the load came to, so the master grid is also shown and fitted when the
    // previous document stays.
    host.showPage(1);
    FitGridRowHeight(state.session, state.grid, host);
}

void SaveDocumentAs(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    QString chosen = prompts.saveFile(SaveAsDialogTitle, timetableFolder(), FileFilter);
    if (chosen.isEmpty())
        return;
    if (!chosen.contains(Extension))
        chosen += Extension;
    QString reason;
    // Choosing the document's own file skips the copy, and only the caption and settings are
    // renewed. Absolute paths are compared so that a relative spelling of the same path still
    // matches.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(state.document.gDocumentPath).absoluteFilePath()
        && !copyFile(state.document.gDocumentPath, chosen, &reason)) {
        prompts.message(SaveAsFailedMessage + chosen + QLatin1Char('\n') + reason, MessageIcon::Information);
        return;
    }
    // The path moves only after the copy succeeded; a failed one leaves the user in the old
    // document.
    state.document.gDocumentPath = chosen;
    const QString caption = host.windowCaption();
    // Everything from the first " - " on is replaced: "A - D:/old.QKT" becomes "A - D:/new.QKT",
    // while a caption without a dash keeps its whole text and gains the path.
    const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
    host.setWindowCaption((dash < 0 ? caption : caption.left(dash)) + QStringLiteral(" - ") + chosen);
    takeUpInSettings(chosen, prompts);
}

void SetOperationPassword(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    const QString first = prompts.input(PasswordTitle, PasswordPrompt, QString(), true);
    const QString second = prompts.input(PasswordTitle, PasswordAgainPrompt, QString(), true);
    if (first != second) {
        prompts.message(PasswordMismatchMessage, MessageIcon::Information);
        return;
    }
    // Two empty answers agree as well, and storedPassword then writes the empty text, which means
    // no password.
    if (!writeDocument(state, OperationPasswordSection, PasswordKey, storedPassword(first)))
        prompts.message(PasswordNotSavedMessage, MessageIcon::Information);
}

void ClearOperationPassword(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    // Read from the file, not from memory. With nothing stored the question is skipped and the
    // empty text is simply written again.
    const QString stored = readDocument(state, OperationPasswordSection, PasswordKey);
    if (!stored.isEmpty()) {
        const QString typed = prompts.input(EnterPasswordTitle, ClearPasswordPrompt, QString(), true);
        if (!VerifyPassword(stored, typed)) {
            prompts.message(ClearPasswordWrongMessage, MessageIcon::Information);
            return;
        }
    }
    if (!writeDocument(state, OperationPasswordSection, PasswordKey, QString()))
        prompts.message(PasswordNotSavedMessage, MessageIcon::Information);
}

void ToggleTimetableLock(AppState &state, Prompts &prompts, DocumentHost &host)
{
    if (!RequireDocument(state, prompts, host))
        return;
    // One batch serves both directions: it reads the stored password and collects the password and
    // the lock flag, so that both go out in a single commit.
    DocumentBatch batch(state.document.gDocumentPath, ProgramDocumentPassword());
    if (!IsTimetableLocked(state.document)) {
        QString password;
        // Answering no leaves the password empty: the timetable is locked, and unlocking it later
        // asks for nothing. Answering yes and then typing nothing stops the command before
        // anything is put in the batch.
        if (prompts.ask(LockPasswordQuestion)) {
            password = prompts.input(LockTitle, LockPrompt, QString(), true);
            if (password.isEmpty()) {
                prompts.message(LockEmptyMessage, MessageIcon::Information);
                return;
            }
        }
        batch.write(lockstate::Section, lockstate::PasswordKey, storedPassword(password));
        batch.write(lockstate::Section, lockstate::LockedKey, settings::True);
        if (!batch.commit()) {
            prompts.message(LockNotSavedMessage, MessageIcon::Information);
            return;
        }
        // Memory and menu follow only after the commit, so they keep showing the old state when
        // the file could not be written.
        state.document.gTimetableLocked = true;
        host.showTimetableLocked(true);
        return;
    }
    const QString stored = batch.read(lockstate::Section, lockstate::PasswordKey);
    if (!stored.isEmpty()) {
        const QString typed = prompts.input(LockTitle, UnlockPrompt, QString(), true);
        if (!VerifyPassword(stored, typed)) {
            prompts.message(UnlockWrongMessage, MessageIcon::Information);
            return;
        }
    }
    // The password goes with the lock, so the next locking chooses a new one or none.
    batch.write(lockstate::Section, lockstate::PasswordKey, QString());
    batch.write(lockstate::Section, lockstate::LockedKey, settings::False);
    if (!batch.commit()) {
        prompts.message(UnlockNotSavedMessage, MessageIcon::Information);
        return;
    }
    state.document.gTimetableLocked = false;
    host.showTimetableLocked(false);
}

bool EditorDocumentStillOpen(const DocumentState &document, const QString &openedOn, Prompts &prompts)
{
    // An empty openedOn is refused even when no document is open, where the two empty paths would
    // otherwise compare equal.
    if (!openedOn.isEmpty() && document.gDocumentPath == openedOn)
        return true;
    prompts.message(EditorOfAnotherDocumentMessage.arg(QDir::toNativeSeparators(openedOn)), MessageIcon::Information);
    return false;
}

bool RevealDocumentFile(const DocumentState &document, DesktopShell &desktop)
{
    if (document.gDocumentPath.isEmpty())
        return false;
    return desktop.revealFile(document.gDocumentPath);
}

QString BackupPath(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    QString name = info.fileName();
    // Taking out existing marks first makes a backup's path map to itself: "plan(备份).QKT" gives
    // "plan(备份).QKT" again. MakeBackupCopy relies on this to recognise a backup.
    name.remove(BackupMark);
    // The ending is matched in either case and kept as spelled: for "plan.qkt" the mark goes in at
    // 8 - 4 = 4, giving "plan(备份).qkt". A name without the ending gets the mark at its end.
    if (name.endsWith(Extension, Qt::CaseInsensitive))
        name.insert(name.size() - Extension.size(), BackupMark);
    else
        name += BackupMark;
    return QDir(info.path()).filePath(name);
}

QString MakeBackupCopy(const DocumentState &document, SessionState &session)
{
    const QString &path = document.gDocumentPath;
    const QString backup = BackupPath(path);
    // The document is itself a backup, so a copy would go onto its own file. The empty result
    // means nothing to report, not that a copy was made.
    if (QFileInfo(backup).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return {};
    // A file that is not one of our documents must not replace a good backup.
    if (!IsReadableDocument(path, ProgramDocumentPassword()))
        return {};
    QString reason;
    if (!copyFile(path, backup, &reason))
        return BackupFailedMessage.arg(backup, reason);
    // Set only after a successful copy; the skipped and failed cases leave the earlier record
    // standing.
    session.gBackupMadeFor = path;
    return {};
}

} // namespace kelvor
