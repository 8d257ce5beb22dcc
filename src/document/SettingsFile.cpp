/*
 * Keeps the program's options as INI text, through the functions of the profile namespace. Single
 * reads, writes and removals go straight to the settings file, while a SettingsBatch loads the
 * text once, edits that copy in memory and stores it in commit(). WriteSettings and
 * WriteFirstRunSettings are built on the batch, so their keys arrive together or not at all. The
 * remaining functions turn extra attendance items into stored text or list text and back.
 */
#include "document/SettingsFile.h"

#include "document/ProfileText.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QStringList>

#include <climits>

namespace kelvor {
namespace {

// Touches error only on failure, so a caller's string keeps its old content after success; a
// refused write sets it to the empty text.
bool commitTelling(SettingsBatch &batch, QString *error)
{
    if (batch.commit())
        return true;
    if (error)
        *error = batch.errorString();
    return false;
}

} // namespace

QString settingsFilePath()
{
    return besideProgram(QStringLiteral("配置.ini"));
}

bool SettingsFileIsNoFile()
{
    return profile::holdsNoFile(settingsFilePath());
}

QString ReadSetting(const QString &section, const QString &key, const QString &fallback)
{
    const auto value = profile::read(settingsFilePath(), section, key);
    return value ? *value : fallback;
}

bool WriteSetting(const QString &section, const QString &key, const QString &value, QString *error)
{
    return profile::write(settingsFilePath(), section, key, value, error);
}

bool WriteSettings(const QList<profile::Write> &writes, QString *error)
{
    SettingsBatch batch;
    // The results of the single writes can be ignored: one refusal is remembered in the batch and
    // makes the commit fail for the whole list.
    for (const profile::Write &w : writes)
        batch.write(w.section, w.key, w.value);
    return commitTelling(batch, error);
}

bool RemoveSetting(const QString &section, const QString &key, QString *error)
{
    return profile::remove(settingsFilePath(), section, key, error);
}

SettingsBatch::SettingsBatch() : SettingsBatch(settingsFilePath()) {}

// path_ is declared before file_ and so is initialised first; loadFile must take path_, because
// the parameter has been moved from by then.
SettingsBatch::SettingsBatch(QString path) : path_(std::move(path)), file_(profile::loadFile(path_)) {}

QString SettingsBatch::read(const QString &section, const QString &key, const QString &fallback) const
{
    const auto value = profile::readText(file_.text, section, key);
    return value ? *value : fallback;
}

bool SettingsBatch::write(const QString &section, const QString &key, const QString &value)
{
    if (!profile::canWrite(section, key, value)) {
        // Nothing resets this flag, so after one refusal the batch can no longer be committed.
        refused_ = true;
        return false;
    }
    profile::writeText(file_.text, section, key, value);
    changed_ = true;
    return true;
}

void SettingsBatch::remove(const QString &section, const QString &key)
{
    if (profile::removeText(file_.text, section, key))
        changed_ = true;
}

bool SettingsBatch::commit()
{
    // Cleared first, so that a refused batch does not show the reason of an earlier failed save.
    error_.clear();
    if (refused_)
        return false;
    if (!changed_)
        return true;
    if (!profile::saveFile(path_, file_, &error_))
        return false;
    // Reset only after a successful save: a failed commit can be tried again with the same text.
    changed_ = false;
    return true;
}

QString ReadLastDocument()
{
    const QString recorded = ReadSetting(settings::LastDocumentSection, settings::DocumentNameKey);
    // PATH_MAX counts bytes including the closing zero, hence the encoded size and "<". With UTF-8
    // names and a limit of 4096, 1365 Chinese characters (4095 bytes) pass and 1366 (4098) give
    // the empty text.
    return QFile::encodeName(recorded).size() < PATH_MAX ? recorded : QString();
}

bool WriteFirstRunSettings(QString *error)
{
    using namespace settings;
    SettingsBatch batch;
    batch.write(FileAssociationSection, AssociateKey, True);
    batch.write(SkinSection, SkinEnabledKey, Yes);
    batch.write(SkinSection, SkinHueKey, QStringLiteral("10"));
    batch.write(SkinSection, SkinStyleKey, QStringLiteral("风格4"));
    return commitTelling(batch, error);
}

QString ExtraAttendanceItem::displayText() const
{
    return name + QStringLiteral(" 类型 ") + kind + QStringLiteral(" 单位 ") + unit;
}

QString ExtraAttendanceItem::columnHeading() const
{
    return name + QLatin1Char('(') + unit + QLatin1Char(')');
}

QString FormatExtraAttendanceItems(const QList<ExtraAttendanceItem> &items)
{
    QStringList entries;
    for (const auto &item : items)
        entries << item.name + QLatin1Char('|') + item.kind + QLatin1Char('|') + item.unit;
    return entries.join(QLatin1Char(','));
}

QList<ExtraAttendanceItem> ParseExtraAttendanceItems(const QString &stored)
{
    QList<ExtraAttendanceItem> items;
    // Skipping empty parts makes an empty stored text an empty list, not one blank item. Fields
    // after the third are dropped.
    for (const QString &entry : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        items.append({fields.value(0), fields.value(1), fields.value(2)});
    }
    return items;
}

ExtraAttendanceItem ExtraAttendanceItemFromDisplay(const QString &shown)
{
    const QString kindLabel = QStringLiteral(" 类型 ");
    const QString unitLabel = QStringLiteral(" 单位 ");
    ExtraAttendanceItem item;
    const qsizetype k = shown.indexOf(kindLabel);
    if (k < 0) {
        item.name = shown;
        return item;
    }
    item.name = shown.left(k);
    const QString rest = shown.mid(k + kindLabel.size());
    // The name ends at the first kind label, the unit starts after the last unit label. "事假 类型 请假
    // 单位 天" gives k = 2, the rest "请假 单位 天" and u = 2, so 事假, 请假 and 天.
    const qsizetype u = rest.lastIndexOf(unitLabel);
    if (u < 0) {
        item.kind = rest;
        return item;
    }
    item.kind = rest.left(u);
    item.unit = rest.mid(u + unitLabel.size());
    return item;
}

} // namespace kelvor
