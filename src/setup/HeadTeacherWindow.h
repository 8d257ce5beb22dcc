#pragma once

#include "setup/SetupWindows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kelvor {

namespace headteachertext {
inline const QString WindowCaption = QStringLiteral("班主任");
inline const QString NoClassMessage = QStringLiteral("请先在左边的班级列表里选择班级!");
inline const QString WriteFailedMessage =
    QStringLiteral("班主任没有保存:课表文件不能写入,请检查文件是否存在、是否可写!");
} // namespace headteachertext

// The head-teacher window "班主任": the classes of the school, the teachers, and the head
// teacher of the class chosen. "设为班主任" stores the box for the chosen class at once and
// steps on to the next class and the next teacher, so that pressing it again and again gives
// consecutive classes consecutive teachers.
class HeadTeacherWindow : public QDialog {
    Q_OBJECT

public:
    HeadTeacherWindow(SetupContext &context, QWidget *parent);

public slots:
    // A class chosen in 列表框1: its stored head teacher into the box and the labels.
    void onClassChosen(int row);
    // A teacher chosen in 列表框2: the name into the box.
    void onTeacherChosen(int row);
    // 按钮1 "设为班主任".
    void onSetHeadTeacher();

private:
    SetupContext &context_;
    QListWidget *classes_ = nullptr;
    QListWidget *teachers_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLabel *classShown_ = nullptr;
    QLabel *teacherShown_ = nullptr;
    bool stepping_ = false; // the set command moves to the next class without choosing it
};

} // namespace kelvor
