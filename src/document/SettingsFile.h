#pragma once

#include "document/ProfileText.h"

#include <QList>
#include <QString>

namespace kelvor {

// The program-wide options file "配置.ini" beside the program: plain GBK INI text, read
// afresh on every call.
QString settingsFilePath();

// True when a pipe, a device or a socket stands at the settings file's place: the settings
// then read as empty and are never written there.
bool SettingsFileIsNoFile();

QString ReadSetting(const QString &section, const QString &key, const QString &fallback = {});
// The writes are false when nothing was written; the system's reason for a file that could
// not be written then goes to error, when one is given (it stays empty for a refused value).
[[nodiscard]] bool WriteSetting(const QString &section, const QString &key, const QString &value,
                                QString *error = nullptr);
// Several keys in one checked write of the file (a SettingsBatch).
[[nodiscard]] bool WriteSettings(const QList<profile::Write> &writes, QString *error = nullptr);
[[nodiscard]] bool RemoveSetting(const QString &section, const QString &key, QString *error = nullptr);

// Many changes of the settings file in one write: reads the file once, applies the writes
// and removals in order and writes the file once, giving the text the single calls would
// give. A write that the file cannot hold is refused, leaves the text as it was and makes
// commit() fail, so that nothing is half-written.
class SettingsBatch {
public:
    // The settings file beside the program, or another file in the same format.
    SettingsBatch();
    explicit SettingsBatch(QString path);

    // The value as the batch's text holds it now.
    QString read(const QString &section, const QString &key, const QString &fallback = {}) const;
    // As WriteSetting; false when the write was refused.
    bool write(const QString &section, const QString &key, const QString &value);
    // As RemoveSetting.
    void remove(const QString &section, const QString &key);

    // Writes the file once (not at all when nothing changed). False when a write was refused
    // or the file could not be written; the file is then as it was.
    [[nodiscard]] bool commit();
    // Why the last commit() could not write the file, in the system's words; empty after a
    // refused write.
    QString errorString() const { return error_; }

private:
    QString path_;
    profile::FileText file_;
    QString error_;
    bool changed_ = false;
    bool refused_ = false;
};

// Sections and keys of the settings file.
namespace settings {
inline const QString SkinSection = QStringLiteral("界面风格");
inline const QString SkinEnabledKey = QStringLiteral("是否启用");
inline const QString SkinShadowKey = QStringLiteral("启用阴影");
inline const QString SkinHueKey = QStringLiteral("色调值");
inline const QString SkinStyleKey = QStringLiteral("风格类型");

inline const QString AutoBackupSection = QStringLiteral("自动备份课表");
inline const QString AutoBackupKey = QStringLiteral("是否备份");

inline const QString SystemOptionsSection = QStringLiteral("系统设置");
inline const QString StartOnWelcomeKey = QStringLiteral("启动显示主页");
inline const QString StartMaximisedKey = QStringLiteral("启动最大化");
inline const QString ExportWithoutTeachersKey = QStringLiteral("不导出老师名");
inline const QString MasterAliasKey = QStringLiteral("导出总表科目别名");
inline const QString ClassAliasKey = QStringLiteral("导出班级表科目别名");
inline const QString TeacherAliasKey = QStringLiteral("导出教师表科目别名");
inline const QString MasterFontKey = QStringLiteral("总课表字体");
inline const QString MasterFontSizeKey = QStringLiteral("总课表字号");
inline const QString ClassFontKey = QStringLiteral("班级表字体");
inline const QString ClassFontSizeKey = QStringLiteral("班级表字号");

inline const QString ExportOptionsSection = QStringLiteral("导出课表");
inline const QString TitleFontKey = QStringLiteral("标题字体");
inline const QString TitleFontSizeKey = QStringLiteral("标题字体大小");
inline const QString SubjectFontKey = QStringLiteral("课程字体");
inline const QString SubjectFontSizeKey = QStringLiteral("课程字体大小");
inline const QString TeacherFontKey = QStringLiteral("教师字体");
inline const QString TeacherFontSizeKey = QStringLiteral("教师字体大小");
inline const QString HeaderFontKey = QStringLiteral("表头字体");
inline const QString HeaderFontSizeKey = QStringLiteral("表头字体大小");
inline const QString MasterExportLayoutKey = QStringLiteral("总表导出格式");
inline const QString PeriodsAcrossClassesDown = QStringLiteral("横向节次纵向班级");
inline const QString ClassesAcrossPeriodsDown = QStringLiteral("横向班级纵向节次");

inline const QString AttendanceDatabaseSection = QStringLiteral("考勤数据库");
inline const QString DatabasePathKey = QStringLiteral("数据库路径");
inline const QString UseChosenDatabaseKey = QStringLiteral("使用自选数据库");
inline const QString ExtraItemsKey = QStringLiteral("补充项目");

inline const QString AdjustmentSection = QStringLiteral("课程调整");
inline const QString AllowMasterSwapKey = QStringLiteral("允许在总课表里调课");

inline const QString FileAssociationSection = QStringLiteral("文件关联");
inline const QString AssociateKey = QStringLiteral("是否关联");

inline const QString LastDocumentSection = QStringLiteral("最后操作课表");
inline const QString FailedDocumentSection = QStringLiteral("错误文件");
inline const QString DocumentNameKey = QStringLiteral("课表名");

inline const QString SwapLogSection = QStringLiteral("调课记录");
inline const QString ChangedClassesKey = QStringLiteral("班级调课");
inline const QString ChangedTeachersKey = QStringLiteral("教师调课");

// The two flag vocabularies; 是/否 only in 界面风格 and 自动备份课表.
inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");
inline const QString True = QStringLiteral("真");
inline const QString False = QStringLiteral("假");
} // namespace settings

// The document recorded as the last one, [最后操作课表] 课表名; nothing when the value is
// longer than a path can be (a damaged settings file), so that no such text is opened or shown.
QString ReadLastDocument();

// Writes the four keys of a first run in one write (the file association itself is
// registered by the caller first); false when the file could not be written (the system's
// reason then goes to error, when one is given).
[[nodiscard]] bool WriteFirstRunSettings(QString *error = nullptr);

// An extra attendance kind: stored as name|kind|unit, entries joined by ",".
struct ExtraAttendanceItem {
    QString name;
    QString kind; // "请假" is a kind of leave; anything else a kind of absence
    QString unit; // "天", "次" or "节"

    bool isLeave() const { return kind == QStringLiteral("请假"); }
    // name " 类型 " kind " 单位 " unit, as the options window lists it.
    QString displayText() const;
    // name "(" unit ")", the heading of its total column.
    QString columnHeading() const;
    bool operator==(const ExtraAttendanceItem &) const = default;
};

QString FormatExtraAttendanceItems(const QList<ExtraAttendanceItem> &items);
// Entries with fewer than three fields get empty fields for the missing ones.
QList<ExtraAttendanceItem> ParseExtraAttendanceItems(const QString &stored);
// Back from the options window's list text; fields that are missing stay empty.
ExtraAttendanceItem ExtraAttendanceItemFromDisplay(const QString &shown);

} // namespace kelvor
