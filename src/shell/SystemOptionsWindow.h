#pragma once

#include "platform/Prompts.h"
#include "shell/OptionsHost.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kelvor {

class SkinModule;

// "系统选项": shows every option of the settings file when it opens and writes them all on
// "保存", applying the grid fonts, the hue, the shadow and the file association at once.
// Closing it any other way writes nothing, except the style, which is written the moment
// it is chosen.
class SystemOptionsWindow final : public QDialog {
    Q_OBJECT
public:
    SystemOptionsWindow(OptionsHost &host, Prompts &prompts, SkinModule *skin, QWidget *parent = nullptr);

    // Where the file association points (the program and its document icon); by default
    // the running program and "GUANL.ICO" beside it.
    void setAssociationTargets(const QString &programPath, const QString &iconPath);

    void OnSystemOptionsCreated();
    void SaveSystemOptions();
    void OnSkinStyleChosen(int index);
    // +1 for the up arrow of 调节器1, -1 for the down arrow.
    void OnHueSpinner(int direction);
    void PreviewFontChoice(QComboBox *box);
    void BrowseAttendanceDatabase();
    void OpenLoginSettingsFromOptions();
    void AddExtraAttendanceItem();
    void RemoveExtraAttendanceItem();

private:
    QWidget *buildSystemPage();
    QWidget *buildTimetablePage();
    QWidget *buildAttendancePage();
    QCheckBox *checkBox(const QString &name, const QString &caption);
    QComboBox *editableBox(const QString &name, int characters);

    OptionsHost &host_;
    Prompts &prompts_;
    SkinModule *skin_;
    QString programPath_;
    QString iconPath_;

    QCheckBox *skinEnabled_ = nullptr;     // 选择框1
    QCheckBox *shadow_ = nullptr;          // 选择框3
    QComboBox *style_ = nullptr;           // 组合框1
    QLineEdit *hue_ = nullptr;             // 色调框
    QComboBox *masterFont_ = nullptr;      // 字体组合框5
    QComboBox *masterSize_ = nullptr;      // 组合框9
    QComboBox *classFont_ = nullptr;       // 字体组合框6
    QComboBox *classSize_ = nullptr;       // 组合框10
    QRadioButton *startWelcome_ = nullptr; // 启动显示首页
    QRadioButton *startGrid_ = nullptr;    // 启动显示课表
    QCheckBox *startMaximised_ = nullptr;  // 启动最大化

    QComboBox *titleFont_ = nullptr;       // 字体组合框1
    QComboBox *titleSize_ = nullptr;       // 组合框2
    QComboBox *subjectFont_ = nullptr;     // 字体组合框2
    QComboBox *subjectSize_ = nullptr;     // 组合框3
    QComboBox *teacherFont_ = nullptr;     // 字体组合框3
    QComboBox *teacherSize_ = nullptr;     // 组合框4
    QComboBox *headerFont_ = nullptr;      // 字体组合框4
    QComboBox *headerSize_ = nullptr;      // 组合框5
    QComboBox *exportLayout_ = nullptr;    // 组合框8
    QCheckBox *noTeachers_ = nullptr;      // 不导出老师选择框
    QCheckBox *masterAlias_ = nullptr;     // 科目用别名
    QCheckBox *classAlias_ = nullptr;      // 别名班级表
    QCheckBox *teacherAlias_ = nullptr;    // 别名老师表
    QCheckBox *backup_ = nullptr;          // 选择框2
    QCheckBox *allowSwap_ = nullptr;       // 总课表里调整
    QCheckBox *associate_ = nullptr;       // 选择框5

    QCheckBox *ownDatabase_ = nullptr;     // 选择框4
    QLineEdit *databasePath_ = nullptr;    // 编辑框1
    QLineEdit *itemName_ = nullptr;        // 编辑框2
    QComboBox *itemKind_ = nullptr;        // 组合框6
    QComboBox *itemUnit_ = nullptr;        // 组合框7
    QListWidget *items_ = nullptr;         // 列表框1
};

// The menu item "系统选项": opens the window modally.
void OpenSystemOptions(QWidget *parent, OptionsHost &host, Prompts &prompts, SkinModule *skin);

} // namespace kelvor
