/*
 * Shows the system options on three tabs, fills the controls from the settings file and writes
 * them back when 保存 is pressed. The constructor builds the pages first and then calls
 * OnSystemOptionsCreated, which needs the controls to exist. SaveSystemOptions gathers the values
 * in one batch; once that is committed it hands the fonts to the OptionsHost, changes the file
 * association and passes hue and shadow to the skin module. A style picked from the box does not
 * wait for this: OnSkinStyleChosen stores it at once. The list of extra attendance items holds
 * display text, which is parsed again on saving.
 */
#include "shell/SystemOptionsWindow.h"

#include "document/SettingsFile.h"
#include "platform/FileAssociation.h"
#include "platform/ProgramFolder.h"
#include "shell/ShellTexts.h"
#include "shell/Skin.h"
#include "shell/WholeNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvor {
namespace {

using namespace settings;

// Half a turn either way reaches every hue. This bounds the arrow buttons only; a typed number is
// not held to it.
constexpr int HueLimit = 180;
constexpr int FontBoxWidth = 8; // characters
constexpr int SizeBoxWidth = 3;
const QString BadItemNameText =
    QStringLiteral("项目名不能为空,也不能含有“,”、“|”或前后带空格的“类型”、“单位”!");
// The options are saved; only the desktop's file association could not be changed.
const QString AssociationNotMadeText = QStringLiteral("文件关联没有完成:");
const QString AssociationNotRemovedText = QStringLiteral("文件关联没有取消:关联文件不能删除。");
// Shared by SaveSystemOptions and OnSkinStyleChosen, which both add the path of the settings file
// and the reason after the colon.
const QString OptionsNotSavedText =
    QStringLiteral("系统选项没有保存,设置未作改动:配置文件不能写入,请检查是否可写:");

QLabel *label(const QString &caption, QWidget *parent)
{
    return new QLabel(caption, parent);
}

// The sections store different words for a switch, Yes and No in some, True and False in others,
// so the caller names the pair. The word written must be the one that OnSystemOptionsCreated
// compares with.
QString flag(bool on, const QString &yes, const QString &no)
{
    return on ? yes : no;
}

// Only an empty text is replaced; one made of spaces is kept as it is.
QString orDefault(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A name that the stored form of the extra items can carry and give back unchanged.
bool storableItemName(const QString &name)
{
    // The two words are refused only with a space on both sides: "类型A" can be stored, "A 类型 B"
    // cannot. Trimming serves the emptiness test alone, so a name keeps its outer spaces.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('|'))
        && !name.contains(QStringLiteral(" 类型 ")) && !name.contains(QStringLiteral(" 单位 "));
}

} // namespace

// The host and the prompts are held by reference and must outlive the window. The skin may be
// null, as the style calls then do nothing. The association targets start as the running
// executable and the icon beside it, until setAssociationTargets changes them.
SystemOptionsWindow::SystemOptionsWindow(OptionsHost &host, Prompts &prompts, SkinModule *skin,
                                         QWidget *parent)
    : QDialog(parent), host_(host), prompts_(prompts), skin_(skin),
      programPath_(QCoreApplication::applicationFilePath()),
      iconPath_(besideProgram(QStringLiteral("GUANL.ICO")))
{
    setObjectName(QStringLiteral("SystemOptionsWindow"));
    setWindowTitle(QStringLiteral("系统选项"));
    resize(373, 409);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("选择夹1"));
    // The pages are built without a parent; addTab hands each one to the tab widget, which then
    // owns it.
    tabs->addTab(buildSystemPage(), QStringLiteral("系统设置"));
    tabs->addTab(buildTimetablePage(), QStringLiteral("课表设置"));
    tabs->addTab(buildAttendancePage(), QStringLiteral("考勤设置"));

    auto *save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("按钮1"));
    connect(save, &QPushButton::clicked, this, &SystemOptionsWindow::SaveSystemOptions);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(save, 0, Qt::AlignRight);

    OnSystemOptionsCreated();
}

// The targets are read only while saving, so a call at any time before 保存 takes effect.
void SystemOptionsWindow::setAssociationTargets(const QString &programPath, const QString &iconPath)
{
    programPath_ = programPath;
    iconPath_ = iconPath;
}

// The box is made without a parent. The caller must put it into a layout of the page, which gives
// it a parent and with that an owner.
QCheckBox *SystemOptionsWindow::checkBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// Font and size boxes take typed text as well as list choices; saving takes the text.
QComboBox *SystemOptionsWindow::editableBox(const QString &name, int characters)
{
    // Without NoInsert, pressing Enter would add the typed text to the list as a new entry. The
    // character count is a minimum width, not a limit on the text.
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(characters);
    return box;
}

// Builds the controls only; their lists and values come from OnSystemOptionsCreated. The member
// pointers set here are used by the load and save methods, so each must be assigned before the
// constructor ends.
QWidget *SystemOptionsWindow::buildSystemPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *looks = new QGroupBox(QStringLiteral("界面美化"), page);
    auto *looksLayout = new QGridLayout(looks);
    skinEnabled_ = checkBox(QStringLiteral("选择框1"), QStringLiteral("启用美化风格"));
    shadow_ = checkBox(QStringLiteral("选择框3"), QStringLiteral("启用阴影"));
    style_ = new QComboBox(looks);
    style_->setObjectName(QStringLiteral("组合框1"));
    // The activated signal comes from the user's choice, not from setCurrentIndex. Filling the box
    // on opening therefore neither writes the style setting nor applies a style.
    connect(style_, &QComboBox::activated, this, &SystemOptionsWindow::OnSkinStyleChosen);
    hue_ = new QLineEdit(looks);
    hue_->setObjectName(QStringLiteral("色调框"));
    hue_->setMaximumWidth(60);
    auto *spinner = new QWidget(looks);
    spinner->setObjectName(QStringLiteral("调节器1"));
    auto *spinnerLayout = new QVBoxLayout(spinner);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->setSpacing(0);
    // Small arrow buttons keep their arrows under every interface style.
    spinner->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    // Each button keeps its own step, +1 or -1, copied into the lambda because the loop variable
    // is gone when the click comes.
    for (const auto &[name, arrow, step] : {std::tuple{"向上", Qt::UpArrow, 1}, std::tuple{"向下", Qt::DownArrow, -1}}) {
        auto *button = new QToolButton(spinner);
        button->setObjectName(QString::fromUtf8(name));
        button->setArrowType(arrow);
        button->setFixedSize(18, 12);
        connect(button, &QToolButton::clicked, this, [this, step] { OnHueSpinner(step); });
        spinnerLayout->addWidget(button);
    }
    looksLayout->addWidget(skinEnabled_, 0, 0, 1, 2);
    looksLayout->addWidget(shadow_, 0, 2, 1, 3);
    looksLayout->addWidget(label(QStringLiteral("风格："), looks), 1, 0);
    looksLayout->addWidget(style_, 1, 1);
    looksLayout->addWidget(label(QStringLiteral("色调："), looks), 1, 2);
    looksLayout->addWidget(hue_, 1, 3);
    looksLayout->addWidget(spinner, 1, 4);
    layout->addWidget(looks);

    auto *fonts = new QGroupBox(QStringLiteral("显示字体"), page);
    auto *fontsLayout = new QGridLayout(fonts);
    masterFont_ = editableBox(QStringLiteral("字体组合框5"), FontBoxWidth);
    masterSize_ = editableBox(QStringLiteral("组合框9"), SizeBoxWidth);
    classFont_ = editableBox(QStringLiteral("字体组合框6"), FontBoxWidth);
    classSize_ = editableBox(QStringLiteral("组合框10"), SizeBoxWidth);
    fontsLayout->addWidget(label(QStringLiteral("总课表:  字体:"), fonts), 0, 0);
    fontsLayout->addWidget(masterFont_, 0, 1);
    fontsLayout->addWidget(label(QStringLiteral("字号:"), fonts), 0, 2);
    fontsLayout->addWidget(masterSize_, 0, 3);
    fontsLayout->addWidget(label(QStringLiteral("班级表:  字体:"), fonts), 1, 0);
    fontsLayout->addWidget(classFont_, 1, 1);
    fontsLayout->addWidget(label(QStringLiteral("字号:"), fonts), 1, 2);
    fontsLayout->addWidget(classSize_, 1, 3);
    fontsLayout->setColumnStretch(1, 1);
    layout->addWidget(fonts);

    // Both radio buttons have the page as their parent, and that is what makes them exclude each
    // other. Under separate parents both could be on at once.
    startWelcome_ = new QRadioButton(QStringLiteral("启动时显示欢迎页"), page);
    startWelcome_->setObjectName(QStringLiteral("启动显示首页"));
    startWelcome_->setChecked(true);
    startGrid_ = new QRadioButton(QStringLiteral("启动时显示课表"), page);
    startGrid_->setObjectName(QStringLiteral("启动显示课表"));
    startMaximised_ = checkBox(QStringLiteral("启动最大化"), QStringLiteral("启动时窗口最大化"));
    auto *start = new QHBoxLayout;
    start->addWidget(startWelcome_);
    start->addWidget(startGrid_);
    layout->addLayout(start);
    layout->addWidget(startMaximised_);

    auto *login = new QPushButton(QStringLiteral("登录设置..."), page);
    login->setObjectName(QStringLiteral("按钮2"));
    connect(login, &QPushButton::clicked, this, &SystemOptionsWindow::OpenLoginSettingsFromOptions);
    layout->addWidget(login, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget *SystemOptionsWindow::buildTimetablePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *exports = new QGroupBox(QStringLiteral("导出课表设置"), page);
    auto *grid = new QGridLayout(exports);
    titleFont_ = editableBox(QStringLiteral("字体组合框1"), FontBoxWidth);
    titleSize_ = editableBox(QStringLiteral("组合框2"), SizeBoxWidth);
    subjectFont_ = editableBox(QStringLiteral("字体组合框2"), FontBoxWidth);
    subjectSize_ = editableBox(QStringLiteral("组合框3"), SizeBoxWidth);
    teacherFont_ = editableBox(QStringLiteral("字体组合框3"), FontBoxWidth);
    teacherSize_ = editableBox(QStringLiteral("组合框4"), SizeBoxWidth);
    headerFont_ = editableBox(QStringLiteral("字体组合框4"), FontBoxWidth);
    headerSize_ = editableBox(QStringLiteral("组合框5"), SizeBoxWidth);
    // Each row ties a caption to its font box and size box, so that the loop can lay them out and
    // connect the preview in one place.
    const QList<std::tuple<QString, QComboBox *, QComboBox *>> rows = {
        {QStringLiteral("标题字体"), titleFont_, titleSize_},
        {QStringLiteral("课程字体"), subjectFont_, subjectSize_},
        {QStringLiteral("教师字体"), teacherFont_, teacherSize_},
        {QStringLiteral("表头字体"), headerFont_, headerSize_},
    };
    int row = 0;
    for (const auto &[caption, font, size] : rows) {
        grid->addWidget(label(caption, exports), row, 0);
        grid->addWidget(font, row, 1);
        grid->addWidget(label(QStringLiteral("字体大小"), exports), row, 2);
        grid->addWidget(size, row, 3);
        QComboBox *box = font;
        // Setting the text from the program does not send this signal, so OnSystemOptionsCreated
        // calls PreviewFontChoice itself for the stored fonts.
        connect(box, &QComboBox::activated, this, [this, box] { PreviewFontChoice(box); });
        ++row;
    }
    grid->setColumnStretch(1, 1);
    exportLayout_ = new QComboBox(exports);
    exportLayout_->setObjectName(QStringLiteral("组合框8"));
    // The order matters: OnSystemOptionsCreated selects index 1 for ClassesAcrossPeriodsDown and
    // index 0 otherwise. Saving stores the text of the entry, so the entries must stay the same
    // constants that loading compares with.
    exportLayout_->addItems({PeriodsAcrossClassesDown, ClassesAcrossPeriodsDown});
    grid->addWidget(label(QStringLiteral("导出格式："), exports), row, 0);
    // The four font rows took 0 to 3, so the layout box stands in row 4, the teacher switch in row
    // 5 and the alias switches in row 6.
    grid->addWidget(exportLayout_, row++, 1, 1, 3);
    noTeachers_ = checkBox(QStringLiteral("不导出老师选择框"), QStringLiteral("导出课表时总课表去掉任课教师名"));
    grid->addWidget(noTeachers_, row++, 0, 1, 4);
    masterAlias_ = checkBox(QStringLiteral("科目用别名"), QStringLiteral("总课表"));
    classAlias_ = checkBox(QStringLiteral("别名班级表"), QStringLiteral("班级表"));
    teacherAlias_ = checkBox(QStringLiteral("别名老师表"), QStringLiteral("教师表"));
    auto *aliases = new QHBoxLayout;
    aliases->addWidget(label(QStringLiteral("导出科目别名:"), exports));
    aliases->addWidget(masterAlias_);
    aliases->addWidget(classAlias_);
    aliases->addWidget(teacherAlias_);
    aliases->addStretch();
    grid->addLayout(aliases, row, 0, 1, 4);
    layout->addWidget(exports);

    backup_ = checkBox(QStringLiteral("选择框2"), QStringLiteral("程序启动时备份课表"));
    allowSwap_ = checkBox(QStringLiteral("总课表里调整"), QStringLiteral("允许在总课表里调课"));
    associate_ = checkBox(QStringLiteral("选择框5"), QStringLiteral("关联文件(.QKT)"));
    layout->addWidget(backup_);
    layout->addWidget(allowSwap_);
    layout->addWidget(associate_);
    layout->addStretch();
    return page;
}

// The kind and unit lists are filled here and not in OnSystemOptionsCreated, because they are
// fixed and no setting selects an entry. They serve only as input for AddExtraAttendanceItem.
QWidget *SystemOptionsWindow::buildAttendancePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    ownDatabase_ = checkBox(QStringLiteral("选择框4"), QStringLiteral("更改考勤数据库"));
    databasePath_ = new QLineEdit(page);
    databasePath_->setObjectName(QStringLiteral("编辑框1"));
    auto *browse = new QPushButton(QStringLiteral("选择数据库..."), page);
    browse->setObjectName(QStringLiteral("按钮3"));
    connect(browse, &QPushButton::clicked, this, &SystemOptionsWindow::BrowseAttendanceDatabase);
    auto *database = new QHBoxLayout;
    database->addWidget(databasePath_);
    database->addWidget(browse);
    layout->addWidget(ownDatabase_);
    layout->addLayout(database);

    layout->addWidget(label(QStringLiteral("补充考勤项目设置"), page));
    itemName_ = new QLineEdit(page);
    itemName_->setObjectName(QStringLiteral("编辑框2"));
    itemKind_ = new QComboBox(page);
    itemKind_->setObjectName(QStringLiteral("组合框6"));
    itemKind_->addItems({QStringLiteral("请假"), QStringLiteral("缺旷")});
    itemUnit_ = new QComboBox(page);
    itemUnit_->setObjectName(QStringLiteral("组合框7"));
    itemUnit_->addItems({QStringLiteral("天"), QStringLiteral("次"), QStringLiteral("节")});
    auto *editor = new QGridLayout;
    editor->addWidget(label(QStringLiteral("项目名"), page), 0, 0);
    editor->addWidget(itemName_, 0, 1, 1, 3);
    editor->addWidget(label(QStringLiteral("类型"), page), 1, 0);
    editor->addWidget(itemKind_, 1, 1);
    editor->addWidget(label(QStringLiteral("单位"), page), 1, 2);
    editor->addWidget(itemUnit_, 1, 3);
    layout->addLayout(editor);

    auto *add = new QPushButton(QStringLiteral("添加"), page);
    add->setObjectName(QStringLiteral("按钮4"));
    connect(add, &QPushButton::clicked, this, &SystemOptionsWindow::AddExtraAttendanceItem);
    auto *remove = new QPushButton(QStringLiteral("删除"), page);
    remove->setObjectName(QStringLiteral("按钮5"));
    connect(remove, &QPushButton::clicked, this, &SystemOptionsWindow::RemoveExtraAttendanceItem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    items_ = new QListWidget(page);
    items_->setObjectName(QStringLiteral("列表框1"));
    layout->addWidget(items_);
    return page;
}

// Fills the lists first and sets the stored values afterwards, since clearing and refilling a box
// would lose its value. The font and size boxes are editable, so a stored font that is not
// installed, or a size above 70, is still shown and is saved again unchanged.
void SystemOptionsWindow::OnSystemOptionsCreated()
{
    // Emptied first, so that a second call would not double the entries.
    for (QComboBox *box : {style_, titleSize_, subjectSize_, teacherSize_, headerSize_, masterSize_, classSize_,
                           titleFont_, subjectFont_, teacherFont_, headerFont_, masterFont_, classFont_})
        box->clear();
    items_->clear();
    // The texts must be the names StyleResourceFor knows, because OnSkinStyleChosen stores the
    // entry's text and not its index.
    for (int n = 1; n <= 20; ++n)
        style_->addItem(QStringLiteral("风格%1").arg(n));
    QStringList sizes;
    for (int n = 1; n <= 70; ++n)
        sizes << QString::number(n);
    for (QComboBox *box : {titleSize_, subjectSize_, teacherSize_, headerSize_, masterSize_, classSize_})
        box->addItems(sizes);
    const QStringList families = QFontDatabase::families();
    for (QComboBox *box : {titleFont_, subjectFont_, teacherFont_, headerFont_, masterFont_, classFont_})
        box->addItems(families);

    // Only the exact word ticks a box; any other text in the file shows it unticked.
    skinEnabled_->setChecked(ReadSetting(SkinSection, SkinEnabledKey) == Yes);
    shadow_->setChecked(ReadSetting(SkinSection, SkinShadowKey) == Yes);
    backup_->setChecked(ReadSetting(AutoBackupSection, AutoBackupKey) == Yes);

    const QList<std::tuple<QComboBox *, QString, QString>> exportFonts = {
        {titleFont_, TitleFontKey, QStringLiteral("黑体")},
        {subjectFont_, SubjectFontKey, QStringLiteral("黑体")},
        {teacherFont_, TeacherFontKey, QStringLiteral("楷体_GB2312")},
        {headerFont_, HeaderFontKey, QStringLiteral("宋体")},
    };
    for (const auto &[box, key, fallback] : exportFonts) {
        box->setCurrentText(ReadSetting(ExportOptionsSection, key, fallback));
        PreviewFontChoice(box);
    }
    masterFont_->setCurrentText(ReadSetting(SystemOptionsSection, MasterFontKey, QStringLiteral("宋体")));
    classFont_->setCurrentText(ReadSetting(SystemOptionsSection, ClassFontKey, QStringLiteral("宋体")));
    // Any text other than the second layout, unknown ones included, selects the first.
    exportLayout_->setCurrentIndex(
        ReadSetting(ExportOptionsSection, MasterExportLayoutKey) == ClassesAcrossPeriodsDown ? 1 : 0);
    masterSize_->setCurrentText(ReadSetting(SystemOptionsSection, MasterFontSizeKey, QStringLiteral("12")));
    classSize_->setCurrentText(ReadSetting(SystemOptionsSection, ClassFontSizeKey, QStringLiteral("12")));
    titleSize_->setCurrentText(ReadSetting(ExportOptionsSection, TitleFontSizeKey, QStringLiteral("30")));
    subjectSize_->setCurrentText(ReadSetting(ExportOptionsSection, SubjectFontSizeKey, QStringLiteral("20")));
    teacherSize_->setCurrentText(ReadSetting(ExportOptionsSection, TeacherFontSizeKey, QStringLiteral("18")));
    headerSize_->setCurrentText(ReadSetting(ExportOptionsSection, HeaderFontSizeKey, QStringLiteral("14")));
    hue_->setText(ReadSetting(SkinSection, SkinHueKey));
    // A stored style that is not in the list gives index -1, which leaves the box without a
    // selection; nothing is written back for it.
    style_->setCurrentIndex(style_->findText(ReadSetting(SkinSection, SkinStyleKey), Qt::MatchExactly));

    // The start-up options count as on unless the file holds False, the same test that
    // StartOnWelcomePage and StartMaximised make. The export switches below are the other way
    // round: off unless the file holds True.
    const bool welcome = ReadSetting(SystemOptionsSection, StartOnWelcomeKey) != False;
    startWelcome_->setChecked(welcome);
    startGrid_->setChecked(!welcome);
    startMaximised_->setChecked(ReadSetting(SystemOptionsSection, StartMaximisedKey) != False);
    noTeachers_->setChecked(ReadSetting(SystemOptionsSection, ExportWithoutTeachersKey) == True);
    masterAlias_->setChecked(ReadSetting(SystemOptionsSection, MasterAliasKey) == True);
    classAlias_->setChecked(ReadSetting(SystemOptionsSection, ClassAliasKey) == True);
    teacherAlias_->setChecked(ReadSetting(SystemOptionsSection, TeacherAliasKey) == True);

    // From here on the list widget is the only place that holds the items. Their display text is
    // what SaveSystemOptions reads back, so it must remain in a form that
    // ExtraAttendanceItemFromDisplay can take apart.
    for (const ExtraAttendanceItem &item : ParseExtraAttendanceItems(ReadSetting(AttendanceDatabaseSection, ExtraItemsKey)))
        items_->addItem(item.displayText());
    databasePath_->setText(ReadSetting(AttendanceDatabaseSection, DatabasePathKey));
    ownDatabase_->setChecked(ReadSetting(AttendanceDatabaseSection, UseChosenDatabaseKey) == True);
    // A missing key means "allowed" to the master grid and "associated" to the start-up,
    // so both show ticked until the file says otherwise.
    allowSwap_->setChecked(ReadSetting(AdjustmentSection, AllowMasterSwapKey, True) == True);
    associate_->setChecked(ReadSetting(FileAssociationSection, AssociateKey, True) == True);
}

// Works in two halves: everything is gathered and committed first, then the parts that act at once
// are applied. When the commit fails, the method returns before accept(), so the window stays open
// with the entries as they were and the user can try again. The chosen style is not in the batch
// because OnSkinStyleChosen has already stored it.
void SystemOptionsWindow::SaveSystemOptions()
{
    // Every option goes into the settings file in one write; nothing is applied unless it
    // was written.
    SettingsBatch batch;

    // 1. Interface style
    batch.write(SkinSection, SkinEnabledKey, flag(skinEnabled_->isChecked(), Yes, No));
    batch.write(SkinSection, SkinShadowKey, flag(shadow_->isChecked(), Yes, No));
    // Stored as typed, even when it is no number; the conversion happens only where the hue is
    // applied.
    batch.write(SkinSection, SkinHueKey, hue_->text());

    // 2. Export options; the font names are stored as they stand, empty included.
    batch.write(ExportOptionsSection, TitleFontKey, titleFont_->currentText());
    batch.write(ExportOptionsSection, TitleFontSizeKey, orDefault(titleSize_->currentText(), QStringLiteral("60")));
    batch.write(ExportOptionsSection, SubjectFontKey, subjectFont_->currentText());
    batch.write(ExportOptionsSection, SubjectFontSizeKey, orDefault(subjectSize_->currentText(), QStringLiteral("40")));
    batch.write(ExportOptionsSection, TeacherFontKey, teacherFont_->currentText());
    batch.write(ExportOptionsSection, TeacherFontSizeKey, orDefault(teacherSize_->currentText(), QStringLiteral("18")));
    batch.write(ExportOptionsSection, HeaderFontKey, headerFont_->currentText());
    // The text is stored, not the index, so reordering the entries would not change the meaning of
    // existing settings files.
    batch.write(ExportOptionsSection, MasterExportLayoutKey, exportLayout_->currentText());
    batch.write(ExportOptionsSection, HeaderFontSizeKey, orDefault(headerSize_->currentText(), QStringLiteral("14")));

    // 3. Attendance database
    batch.write(AttendanceDatabaseSection, DatabasePathKey, databasePath_->text());
    batch.write(AttendanceDatabaseSection, UseChosenDatabaseKey, flag(ownDatabase_->isChecked(), True, False));

    // 4. and 5. Backup and hand adjustment
    batch.write(AutoBackupSection, AutoBackupKey, flag(backup_->isChecked(), Yes, No));
    batch.write(AdjustmentSection, AllowMasterSwapKey, flag(allowSwap_->isChecked(), True, False));

    // 6. Start-up, export switches and display fonts
    batch.write(SystemOptionsSection, StartOnWelcomeKey, flag(startWelcome_->isChecked(), True, False));
    batch.write(SystemOptionsSection, StartMaximisedKey, flag(startMaximised_->isChecked(), True, False));
    batch.write(SystemOptionsSection, ExportWithoutTeachersKey, flag(noTeachers_->isChecked(), True, False));
    batch.write(SystemOptionsSection, MasterAliasKey, flag(masterAlias_->isChecked(), True, False));
    batch.write(SystemOptionsSection, ClassAliasKey, flag(classAlias_->isChecked(), True, False));
    batch.write(SystemOptionsSection, TeacherAliasKey, flag(teacherAlias_->isChecked(), True, False));
    // Kept in variables because the same values are written to the file and handed to the grids
    // after the commit. The fallback is applied before both, so an emptied box can neither store
    // nor pass on an empty font or size.
    const QString masterFont = orDefault(masterFont_->currentText(), QStringLiteral("宋体"));
    const QString classFont = orDefault(classFont_->currentText(), QStringLiteral("宋体"));
    const QString masterSize = orDefault(masterSize_->currentText(), QStringLiteral("12"));
    const QString classSize = orDefault(classSize_->currentText(), QStringLiteral("12"));
    batch.write(SystemOptionsSection, MasterFontKey, masterFont);
    batch.write(SystemOptionsSection, ClassFontKey, classFont);
    batch.write(SystemOptionsSection, MasterFontSizeKey, masterSize);
    batch.write(SystemOptionsSection, ClassFontSizeKey, classSize);

    // 9. Extra attendance items
    QList<ExtraAttendanceItem> extras;
    // Turns each row back into an item, top to bottom, so the stored order is the one shown in the
    // list.
    for (int row = 0; row < items_->count(); ++row)
        extras << ExtraAttendanceItemFromDisplay(items_->item(row)->text());
    batch.write(AttendanceDatabaseSection, ExtraItemsKey, FormatExtraAttendanceItems(extras));

    // 10. The file association switch is stored whatever the registration gives.
    const bool associate = associate_->isChecked();
    batch.write(FileAssociationSection, AssociateKey, flag(associate, True, False));

    if (!batch.commit()) {
        prompts_.message(OptionsNotSavedText + settingsFilePath() + QLatin1Char('\n') + batch.errorString(),
                         MessageIcon::Information);
        return;
    }

    // 7. and 8. The fonts reach the grids at once.
    host_.setMasterGridBodyFont(masterFont, WholeNumberOf(masterSize));
    // The master grid gets its font in any case, the timetable view only while it is open.
    // Otherwise the class font is just stored.
    if (host_.timetableViewOpen())
        host_.setTimetableViewFont(classFont, WholeNumberOf(classSize));

    // 10. File association
    QString reason;
    // By now the options are in the file, so a failure on either branch gives a message only and
    // the window still closes. The association is registered or removed on every save, not just
    // when the switch has changed.
    if (associate && !RegisterFileAssociation(programPath_, shelltext::DocumentExtension, iconPath_, &reason))
        prompts_.message(AssociationNotMadeText + reason, MessageIcon::Information);
    else if (!associate && !UnregisterFileAssociation(shelltext::DocumentExtension))
        prompts_.message(AssociationNotRemovedText, MessageIcon::Information);

    // 11. and 12. Hue and shadow, whether or not a style is switched on.
    AdjustStyleHue(skin_, WholeNumberOf(hue_->text()), 0, 0);
    // Unticking is stored above but changes nothing now, because a shadow that is on stays until
    // the program ends.
    if (shadow_->isChecked())
        SetStyleShadow(skin_, true);

    // 13.
    accept();
}

// The write has to come before ApplySkin, which takes the style name from the settings; in the
// other order the previous style would be applied again. Since the choice is stored here, it stays
// even when the window is closed without 保存.
void SystemOptionsWindow::OnSkinStyleChosen(int index)
{
    if (QString reason; !WriteSetting(SkinSection, SkinStyleKey, style_->itemText(index), &reason)) {
        prompts_.message(OptionsNotSavedText + settingsFilePath() + QLatin1Char('\n') + reason,
                         MessageIcon::Information);
        return;
    }
    // Asks the check box and not the stored switch, so a style can be seen before the tick is
    // saved. The shadow and hue it brings are the stored ones, not what is currently entered in
    // this window.
    if (skinEnabled_->isChecked())
        ApplySkin(skin_);
}

// Moves the hue one degree and stops at the limit: 179 goes up to 180 and stays there. A typed 200
// is not pulled back at once; up leaves it at 200, down gives 199. Only the text changes here, and
// the colours follow on saving.
void SystemOptionsWindow::OnHueSpinner(int direction)
{
    int hue = WholeNumberOf(hue_->text());
    if (direction > 0 && hue < HueLimit)
        ++hue;
    else if (direction < 0 && hue > -HueLimit)
        --hue;
    hue_->setText(QString::number(hue));
}

void SystemOptionsWindow::PreviewFontChoice(QComboBox *box)
{
    // Starts from the box's present font so that only the family changes and the size stays. The
    // box then shows its text in the chosen font.
    QFont font = box->font();
    font.setFamily(box->currentText());
    box->setFont(font);
}

void SystemOptionsWindow::BrowseAttendanceDatabase()
{
    const QString current = databasePath_->text();
    // The dialog opens in the folder of the current database: "/data/kq/a.db" gives "/data/kq".
    // With no path entered it opens in the program folder.
    const QString start = current.isEmpty() ? programFolder() : QFileInfo(current).absolutePath();
    const QString chosen = prompts_.openFile(QString(), start, QStringLiteral("*.db|*.db"));
    // An empty result means that nothing was chosen and leaves the entered path alone. Choosing a
    // file does not tick ownDatabase_; that switch is saved separately from the path.
    if (!chosen.isEmpty())
        databasePath_->setText(chosen);
}

void SystemOptionsWindow::OpenLoginSettingsFromOptions()
{
    host_.openLoginSettings(this);
}

// Adds the item to the list only; it reaches the file with 保存. The name is checked here because
// saving parses the rows without asking again. An item equal to one already listed is added as a
// further row.
void SystemOptionsWindow::AddExtraAttendanceItem()
{
    const QString name = itemName_->text();
    if (!storableItemName(name)) {
        prompts_.message(BadItemNameText, MessageIcon::Information);
        return;
    }
    items_->addItem(ExtraAttendanceItem{name, itemKind_->currentText(), itemUnit_->currentText()}.displayText());
}

void SystemOptionsWindow::RemoveExtraAttendanceItem()
{
    const int row = items_->currentRow();
    // A list can have a current row that is not selected, and then nothing is removed. takeItem
    // gives up the list's ownership of the item, so it has to be deleted here.
    if (row >= 0 && items_->currentItem() && items_->currentItem()->isSelected())
        delete items_->takeItem(row);
}

void OpenSystemOptions(QWidget *parent, OptionsHost &host, Prompts &prompts, SkinModule *skin)
{
    // exec() returns only when the window has closed, so the window can live on the stack, and the
    // host, the prompts and the skin need to last no longer than this call.
    SystemOptionsWindow window(host, prompts, skin, parent);
    window.exec();
}

} // namespace kelvor
