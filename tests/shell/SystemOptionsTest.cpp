/*
 * Operates the system options window through its real controls, found by object name, and checks
 * what it shows, what reaches the settings file and what is passed on. Opening fills the controls
 * from the settings or their defaults; saving writes the settings first, then hands fonts to the
 * host, hue and shadow to the skin module, and the file association to the desktop. Choosing a
 * style is the exception and is stored at once. Message boxes and file dialogs are scripted, so an
 * expectation has to be registered before the click that triggers it.
 */
#include "document/SettingsFile.h"
#include "platform/FileAssociation.h"
#include "shell/Skin.h"
#include "shell/StyleSheets.h"
#include "shell/SystemOptionsWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TestHome.h"
#include "support/XdgHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace kelvor;
using namespace kelvor::settings;

namespace {

// Stands in for the main window.
class RecordingHost final : public OptionsHost {
public:
    void setMasterGridBodyFont(const QString &family, int size) override
    {
        // Calls are logged as text in the order they arrive, so comparing one list checks the
        // method, its arguments and the sequence.
        calls << QStringLiteral("总课表 %1 %2").arg(family).arg(size);
    }
    bool timetableViewOpen() const override { return viewOpen; }
    void setTimetableViewFont(const QString &family, int size) override
    {
        calls << QStringLiteral("班级课程 %1 %2").arg(family).arg(size);
    }
    void openLoginSettings(QWidget *over) override
    {
        calls << QStringLiteral("登录设置");
        loginOver = over;
    }
    // Set by a test to act as an open class view; the class font is passed on in that case, and
    // left out when this is false.
    bool viewOpen = false;
    QStringList calls;
    QWidget *loginOver = nullptr;
};

// Gives each test its own settings, host, prompts and skin module. Windows are locals of the
// tests, so they are destroyed before the members they were built with.
class SystemOptionsTest : public test::HomeTest {
protected:
    // The program's document icon beside it, as the start-up leaves it.
    void SetUp() override
    {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        // Saving with the association ticked reads this icon. Without it registration fails with a
        // message, which would be unexpected in most of the tests.
        ASSERT_TRUE(icon.save(home.file(QStringLiteral("GUANL.ICO")), "ICO"));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    std::unique_ptr<SystemOptionsWindow> open()
    {
        auto window = std::make_unique<SystemOptionsWindow>(host, prompts, skin.get());
        // The program path ends up in the Exec line of the desktop file. It is fixed here so that
        // the result does not depend on where the test binary lies.
        window->setAssociationTargets(QStringLiteral("/opt/kelvor/kelvor"), home.file(QStringLiteral("GUANL.ICO")));
        window->show();
        return window;
    }
    template <typename T>
    static T *control(QWidget &window, const char *name)
    {
        // A misspelt name throws with the name in the text, which gtest reports as a failure,
        // where a null pointer would crash the whole run.
        T *found = window.findChild<T *>(QString::fromUtf8(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return found;
    }
    // The text or tick of a control, as a test reads it.
    static QString shown(QWidget &window, const char *name)
    {
        // The lookup goes by the common base class, then the casts find the real kind. Check boxes
        // and radio buttons share the QAbstractButton branch: ✓ for on, · for off.
        QWidget *widget = control<QWidget>(window, name);
        if (auto *box = qobject_cast<QComboBox *>(widget))
            return box->currentText();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return edit->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->isChecked() ? QStringLiteral("✓") : QStringLiteral("·");
        throw std::runtime_error(std::string("unreadable control ") + name);
    }
    // Saves the way a user does, through the button, so the window's own handler runs with its
    // checks and messages.
    static void save(QWidget &window) { control<QPushButton>(window, "按钮1")->click(); }

    test::XdgHome xdg;
    RecordingHost host;
    test::ScriptedPrompts prompts;
    std::unique_ptr<SkinModule> skin = InitSkinModule(*qApp);
};

// Pairs a control's object name with the text the fixture's shown() should return for it, so that
// a test can list its expectations as a table.
struct Shown {
    const char *control;
    QString value;
};

} // namespace

TEST_F(SystemOptionsTest, MissingKeysShowTheDefaults)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("系统选项"));
    // No setting has been written at this point, so these are the built-in defaults. The two start
    // choices 启动显示首页 and 启动显示课表 are opposites: the first is on, the second off.
    const QList<Shown> cases = {
        {"选择框1", "·"}, {"选择框3", "·"}, {"组合框1", ""}, {"色调框", ""},
        {"字体组合框5", "宋体"}, {"组合框9", "12"}, {"字体组合框6", "宋体"}, {"组合框10", "12"},
        {"启动显示首页", "✓"}, {"启动显示课表", "·"}, {"启动最大化", "✓"},
        {"字体组合框1", "黑体"}, {"组合框2", "30"}, {"字体组合框2", "黑体"}, {"组合框3", "20"},
        {"字体组合框3", "楷体_GB2312"}, {"组合框4", "18"}, {"字体组合框4", "宋体"}, {"组合框5", "14"},
        {"组合框8", "横向节次纵向班级"}, {"不导出老师选择框", "·"}, {"科目用别名", "·"}, {"别名班级表", "·"},
        {"别名老师表", "·"}, {"选择框2", "·"}, {"总课表里调整", "✓"}, {"选择框5", "✓"},
        {"选择框4", "·"}, {"编辑框1", ""},
    };
    for (const auto &[name, value] : cases)
        EXPECT_EQ(shown(*window, name), value) << name;
    EXPECT_EQ(control<QListWidget>(*window, "列表框1")->count(), 0);
    EXPECT_EQ(control<QComboBox>(*window, "组合框1")->count(), 20);
    // The size list counts from 1, so index 69 holds 70.
    EXPECT_EQ(control<QComboBox>(*window, "组合框2")->itemText(69), QStringLiteral("70"));
    EXPECT_EQ(control<QComboBox>(*window, "字体组合框1")->font().family(), QStringLiteral("黑体")) << "preview";
}

TEST_F(SystemOptionsTest, StoredValuesAreShown)
{
    EXPECT_TRUE(WriteSetting(SkinSection, SkinEnabledKey, Yes));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinStyleKey, QStringLiteral("风格7")));
    EXPECT_TRUE(WriteSetting(SkinSection, SkinHueKey, QStringLiteral("-20")));
    // One key drives both start choices: storing False unticks 启动显示首页 and ticks 启动显示课表.
    EXPECT_TRUE(WriteSetting(SystemOptionsSection, StartOnWelcomeKey, False));
    EXPECT_TRUE(WriteSetting(SystemOptionsSection, StartMaximisedKey, False));
    EXPECT_TRUE(WriteSetting(SystemOptionsSection, MasterAliasKey, True));
    EXPECT_TRUE(WriteSetting(ExportOptionsSection, MasterExportLayoutKey, ClassesAcrossPeriodsDown));
    // A key stored empty is not a missing key: the font box stays empty and does not show the
    // default 黑体.
    EXPECT_TRUE(WriteSetting(ExportOptionsSection, TitleFontKey, QString()));
    EXPECT_TRUE(WriteSetting(AdjustmentSection, AllowMasterSwapKey, False));
    EXPECT_TRUE(WriteSetting(FileAssociationSection, AssociateKey, QStringLiteral("是"))); // not 真
    // Commas separate the items and bars the three fields, name, kind and unit. 病假|请假|天 is
    // therefore listed as 病假 类型 请假 单位 天.
    EXPECT_TRUE(WriteSetting(AttendanceDatabaseSection, ExtraItemsKey, QStringLiteral("病假|请假|天,迟到|缺旷|次")));
    EXPECT_TRUE(WriteSetting(AttendanceDatabaseSection, UseChosenDatabaseKey, True));
    auto window = open();
    const QList<Shown> cases = {
        {"选择框1", "✓"}, {"组合框1", "风格7"}, {"色调框", "-20"}, {"启动显示首页", "·"}, {"启动显示课表", "✓"},
        {"启动最大化", "·"}, {"科目用别名", "✓"}, {"组合框8", "横向班级纵向节次"}, {"字体组合框1", ""},
        {"总课表里调整", "·"}, {"选择框5", "·"}, {"选择框4", "✓"},
    };
    for (const auto &[name, value] : cases)
        EXPECT_EQ(shown(*window, name), value) << name;
    auto *items = control<QListWidget>(*window, "列表框1");
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->item(0)->text(), QStringLiteral("病假 类型 请假 单位 天"));
    EXPECT_EQ(items->item(1)->text(), QStringLiteral("迟到 类型 缺旷 单位 次"));
}

TEST_F(SystemOptionsTest, SavingAnUntouchedWindowWritesWhatItShows)
{
    auto window = open();
    save(*window);
    EXPECT_FALSE(window->isVisible());
    // The skin and backup switches are stored as Yes or No, the other switches as True or False.
    // The two pairs are not interchangeable here, since the stored text itself is compared.
    const QList<std::tuple<QString, QString, QString>> stored = {
        {SkinSection, SkinEnabledKey, No}, {SkinSection, SkinShadowKey, No}, {SkinSection, SkinHueKey, ""},
        {ExportOptionsSection, TitleFontKey, "黑体"}, {ExportOptionsSection, TitleFontSizeKey, "30"},
        {ExportOptionsSection, SubjectFontKey, "黑体"}, {ExportOptionsSection, SubjectFontSizeKey, "20"},
        {ExportOptionsSection, TeacherFontKey, "楷体_GB2312"}, {ExportOptionsSection, TeacherFontSizeKey, "18"},
        {ExportOptionsSection, HeaderFontKey, "宋体"}, {ExportOptionsSection, HeaderFontSizeKey, "14"},
        {ExportOptionsSection, MasterExportLayoutKey, PeriodsAcrossClassesDown},
        {AttendanceDatabaseSection, DatabasePathKey, ""}, {AttendanceDatabaseSection, UseChosenDatabaseKey, False},
        {AutoBackupSection, AutoBackupKey, No}, {AdjustmentSection, AllowMasterSwapKey, True},
        {SystemOptionsSection, StartOnWelcomeKey, True}, {SystemOptionsSection, StartMaximisedKey, True},
        {SystemOptionsSection, ExportWithoutTeachersKey, False}, {SystemOptionsSection, MasterAliasKey, False},
        {SystemOptionsSection, ClassAliasKey, False}, {SystemOptionsSection, TeacherAliasKey, False},
        {SystemOptionsSection, MasterFontKey, "宋体"}, {SystemOptionsSection, ClassFontKey, "宋体"},
        {SystemOptionsSection, MasterFontSizeKey, "12"}, {SystemOptionsSection, ClassFontSizeKey, "12"},
        {AttendanceDatabaseSection, ExtraItemsKey, ""}, {FileAssociationSection, AssociateKey, True},
    };
    // The (missing) default tells a key that was not written from one stored empty, such as the
    // hue.
    for (const auto &[section, key, value] : stored)
        EXPECT_EQ(ReadSetting(section, key, QStringLiteral("(missing)")), value) << section.toStdString() << " " << key.toStdString();
    EXPECT_EQ(ReadSetting(SkinSection, SkinStyleKey, QStringLiteral("(missing)")), QStringLiteral("(missing)"))
        << "the style is written only when chosen";
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("总课表 宋体 12")}) << "no class view open";
}

TEST_F(SystemOptionsTest, EmptyBoxesSaveTheirDefaultsAndFontsReachTheGrids)
{
    host.viewOpen = true;
    auto window = open();
    // Covers both groups of boxes: the export sizes and one export font, and the size and font of
    // the master grid.
    for (const char *name : {"组合框2", "组合框3", "组合框4", "组合框5", "组合框9", "字体组合框5", "字体组合框2"})
        control<QComboBox>(*window, name)->setCurrentText(QString());
    control<QComboBox>(*window, "字体组合框6")->setCurrentText(QStringLiteral("楷体"));
    control<QComboBox>(*window, "组合框10")->setCurrentText(QStringLiteral("16"));
    save(*window);

    // An emptied size box does not go back to the size shown for a missing key. The title shows 30
    // when its key is missing but stores 60 when emptied, and the subject goes from 20 to 40;
    // teacher and header have the same value, 18 and 14, in both cases.
    EXPECT_EQ(ReadSetting(ExportOptionsSection, TitleFontSizeKey), QStringLiteral("60"));
    EXPECT_EQ(ReadSetting(ExportOptionsSection, SubjectFontSizeKey), QStringLiteral("40"));
    EXPECT_EQ(ReadSetting(ExportOptionsSection, TeacherFontSizeKey), QStringLiteral("18"));
    EXPECT_EQ(ReadSetting(ExportOptionsSection, HeaderFontSizeKey), QStringLiteral("14"));
    EXPECT_EQ(ReadSetting(ExportOptionsSection, SubjectFontKey, QStringLiteral("x")), QString()) << "export fonts as they stand";
    // Unlike the export fonts, an emptied grid font is replaced by 宋体 before it is stored and
    // passed to the host.
    EXPECT_EQ(ReadSetting(SystemOptionsSection, MasterFontKey), QStringLiteral("宋体"));
    EXPECT_EQ(ReadSetting(SystemOptionsSection, MasterFontSizeKey), QStringLiteral("12"));
    // With the class view open two calls arrive, the master grid first.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("总课表 宋体 12"), QStringLiteral("班级课程 楷体 16")}));

    // The second window reads what was saved, so the title size now appears as 60 and no longer as
    // the first default 30.
    auto again = open();
    for (const auto &[name, value] : QList<Shown>{{"组合框2", "60"}, {"组合框3", "40"}, {"组合框4", "18"}, {"组合框5", "14"}})
        EXPECT_EQ(shown(*again, name), value) << name;
}

TEST_F(SystemOptionsTest, ExtraAttendanceItems)
{
    auto window = open();
    auto *name = control<QLineEdit>(*window, "编辑框2");
    auto *kind = control<QComboBox>(*window, "组合框6");
    auto *unit = control<QComboBox>(*window, "组合框7");
    auto *add = control<QPushButton>(*window, "按钮4");
    auto *remove = control<QPushButton>(*window, "按钮5");
    auto *items = control<QListWidget>(*window, "列表框1");

    name->setText(QStringLiteral("事假"));
    add->click();
    name->setText(QStringLiteral("旷课"));
    // The indexes select from fixed lists: kind 0 is 请假 and 1 is 缺旷, unit 1 is 次 and 2 is 节.
    kind->setCurrentIndex(1);
    unit->setCurrentIndex(2);
    add->click();
    // A comma ends an item in the stored text, so this name would come back as two broken entries.
    // The window refuses it with a message and the list stays at two.
    name->setText(QStringLiteral("一,二"));
    prompts.expectMessage(QStringLiteral("项目名不能为空,也不能含有“,”、“|”或前后带空格的“类型”、“单位”!"),
                          MessageIcon::Information);
    add->click();
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->item(1)->text(), QStringLiteral("旷课 类型 缺旷 单位 节"));

    items->clearSelection();
    remove->click();
    EXPECT_EQ(items->count(), 2) << "nothing selected, nothing removed";
    // Row 0, 事假, is selected before 迟到 is added. The later removal still takes 事假, so adding
    // appends at the end and leaves the selection alone. What is saved follows list order: 旷课,
    // then 迟到.
    items->setCurrentRow(0);
    name->setText(QStringLiteral("迟到"));
    kind->setCurrentIndex(0);
    unit->setCurrentIndex(1);
    add->click();
    remove->click();
    save(*window);
    EXPECT_EQ(ReadSetting(AttendanceDatabaseSection, ExtraItemsKey), QStringLiteral("旷课|缺旷|节,迟到|请假|次"));
}

TEST_F(SystemOptionsTest, HueSpinnerStopsAtTheBoundsAndSavingAppliesHueAndShadow)
{
    auto window = open();
    auto *hue = control<QLineEdit>(*window, "色调框");
    auto *up = control<QToolButton>(*window, "向上");
    auto *down = control<QToolButton>(*window, "向下");
    // The bounds stop a step that would leave the range: 180 stays 180 going up, -180 stays going
    // down. A typed value already outside is not pulled back but moves one step, 500 to 499. Text
    // that is no number counts as 0, so abc goes up to 1 and an empty box down to -1.
    const QList<std::tuple<QString, QToolButton *, QString>> steps = {
        {"179", up, "180"}, {"180", up, "180"}, {"-179", down, "-180"}, {"-180", down, "-180"},
        {"abc", up, "1"},   {"", down, "-1"},   {"500", down, "499"},   {"-500", up, "-499"},
    };
    for (const auto &[before, button, after] : steps) {
        hue->setText(before);
        button->click();
        EXPECT_EQ(hue->text(), after) << before.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath())) << "nothing written before 保存";

    // Saving has two results to check, the stored text and the state of the running module. The
    // bounds of the spinner do not apply to typed values, so 500 goes through to both.
    hue->setText(QStringLiteral("500"));
    control<QCheckBox>(*window, "选择框3")->setChecked(true);
    save(*window);
    EXPECT_EQ(ReadSetting(SkinSection, SkinHueKey), QStringLiteral("500"));
    EXPECT_EQ(skin->hue(), 500) << "handed over as typed";
    EXPECT_TRUE(skin->shadowOn());
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "no style was switched on";
}

TEST_F(SystemOptionsTest, ASaveThatCannotBeWrittenSaysSoAndChangesNothing)
{
    // A folder where the settings file should be: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(settingsFilePath()));
    // Looked up before the save so that the end of the test can check this very path for a desktop
    // file.
    const FileAssociationPaths paths = fileAssociationPaths(QStringLiteral("QKT"));
    auto window = open();
    control<QLineEdit>(*window, "色调框")->setText(QStringLiteral("40"));
    control<QCheckBox>(*window, "选择框3")->setChecked(true);
    // The text after the line break is the system's own error for writing to a folder, so the
    // expected message depends on an English error text.
    prompts.expectMessage(QStringLiteral("系统选项没有保存,设置未作改动:配置文件不能写入,请检查是否可写:")
                              + settingsFilePath() + QStringLiteral("\nIs a directory"),
                          MessageIcon::Information);
    // The write has to come before the other effects of saving. If fonts, hue or the association
    // were handled first, a failed write would leave them changed while the message says nothing
    // was.
    save(*window);
    EXPECT_TRUE(prompts.allShown());
    EXPECT_TRUE(window->isVisible()) << "the window stays open with what was typed";
    EXPECT_TRUE(host.calls.isEmpty()) << "no font reached the grids";
    EXPECT_EQ(skin->hue(), 0);
    EXPECT_FALSE(skin->shadowOn());
    EXPECT_FALSE(QFileInfo::exists(paths.desktopFile)) << "no association registered";
    EXPECT_TRUE(QFileInfo(settingsFilePath()).isDir());
}

TEST_F(SystemOptionsTest, ChoosingAStyleWritesItAtOnceAndAppliesItOnlyWhenStylesAreOn)
{
    auto window = open();
    auto *styles = control<QComboBox>(*window, "组合框1");
    styles->setCurrentIndex(6);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // sent by hand. Index 6 is the seventh entry, 风格7.
    emit styles->activated(6);
    EXPECT_EQ(ReadSetting(SkinSection, SkinStyleKey), QStringLiteral("风格7"));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    // The tick is not saved yet, but the window goes by its current state, so the next choice is
    // applied at once as well as stored.
    control<QCheckBox>(*window, "选择框1")->setChecked(true);
    styles->setCurrentIndex(11);
    emit styles->activated(11);
    EXPECT_EQ(ReadSetting(SkinSection, SkinStyleKey), QStringLiteral("风格12"));
    EXPECT_EQ(qApp->styleSheet(), ReadStyleSheet(StyleResourceFor(QStringLiteral("风格18"))));
    window->close();
    EXPECT_EQ(ReadSetting(SkinSection, SkinEnabledKey, QStringLiteral("(missing)")), QStringLiteral("(missing)"))
        << "closing without 保存 writes nothing else";
}

TEST_F(SystemOptionsTest, FileAssociationIsRegisteredAndRemoved)
{
    const FileAssociationPaths paths = fileAssociationPaths(QStringLiteral("QKT"));

    auto window = open();
    // The association box is ticked by default, so saving an untouched window is enough to
    // register.
    save(*window);
    EXPECT_TRUE(QFileInfo::exists(paths.desktopFile));
    // The program path is quoted so that a path with spaces stays one argument; %f is where the
    // desktop puts the file being opened.
    EXPECT_TRUE(QString::fromUtf8(test::readBytes(paths.desktopFile)).contains(QStringLiteral("Exec=\"/opt/kelvor/kelvor\" %f")));
    EXPECT_EQ(ReadSetting(FileAssociationSection, AssociateKey), True);

    auto again = open();
    control<QCheckBox>(*again, "选择框5")->setChecked(false);
    save(*again);
    EXPECT_FALSE(QFileInfo::exists(paths.desktopFile));
    EXPECT_FALSE(QFileInfo::exists(paths.iconFile));
    // Removal is partial: desktop file and icon go, while the MIME package stays.
    EXPECT_TRUE(QFileInfo::exists(paths.mimePackage)) << ".QKT stays mapped to its type";
    EXPECT_EQ(ReadSetting(FileAssociationSection, AssociateKey), False);

    QFile::remove(home.file(QStringLiteral("GUANL.ICO")));
    auto third = open();
    // The previous save stored False, so this window opens with the box clear and it has to be
    // ticked again.
    control<QCheckBox>(*third, "选择框5")->setChecked(true);
    prompts.expectMessage(QStringLiteral("文件关联没有完成:不能读取图标“%1”").arg(home.file(QStringLiteral("GUANL.ICO"))),
                          MessageIcon::Information);
    save(*third);
    EXPECT_FALSE(QFileInfo::exists(paths.desktopFile)) << "no icon, registration failed";
    EXPECT_EQ(ReadSetting(FileAssociationSection, AssociateKey), True) << "stored whatever the result";
}

TEST_F(SystemOptionsTest, LoginSettingsAndDatabaseChoice)
{
    auto window = open();
    control<QPushButton>(*window, "按钮2")->click();
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("登录设置")});
    // The window passes itself as the widget to open the login settings over.
    EXPECT_EQ(host.loginOver, window.get());

    // The answers are used in order: the first dialog returns a path, the second an empty string,
    // which is what a cancelled dialog gives.
    prompts.expectOpenFile(QStringLiteral("/data/考勤.db"), QStringLiteral("*.db|*.db"))
        .expectOpenFile(QString(), QStringLiteral("*.db|*.db"));
    control<QPushButton>(*window, "按钮3")->click();
    EXPECT_EQ(shown(*window, "编辑框1"), QStringLiteral("/data/考勤.db"));
    control<QPushButton>(*window, "按钮3")->click();
    EXPECT_EQ(shown(*window, "编辑框1"), QStringLiteral("/data/考勤.db")) << "cancel keeps the path";
    // The second dialog starts in the folder of the path already chosen.
    EXPECT_EQ(prompts.lastStartFolder(), QStringLiteral("/data"));
    // The chosen path is just text in the box until the window is saved, so no settings file
    // exists yet.
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath()));
}
