/*
 * Assigns head teachers to classes, writing each choice to the document at once. Choosing a class
 * loads its stored teacher into the box, choosing a teacher copies the name there, and the set
 * command stores whatever the box holds. The two lists drive each other through their row signals,
 * so the order of the calls in the slots matters. stepping_ silences the class slot while the set
 * command moves on by itself.
 */
#include "setup/HeadTeacherWindow.h"

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "platform/Prompts.h"
#include "setup/HeadTeachers.h"
#include "setup/SetupControls.h"
#include "setup/TeacherList.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kelvor {

using setupui::named;

HeadTeacherWindow::HeadTeacherWindow(SetupContext &context, QWidget *parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("HeadTeacherWindow"));
    setWindowTitle(headteachertext::WindowCaption);
    setModal(true);
    setFixedSize(352, 305);

    setupui::label(QStringLiteral("标签1"), QStringLiteral("班级:"), this, {16, 10});
    setupui::label(QStringLiteral("标签2"), QStringLiteral("可选教师:"), this, {120, 10});
    setupui::label(QStringLiteral("标签3"), QStringLiteral("所选的班主任:"), this, {232, 10});
    classes_ = named(new QListWidget(this), QStringLiteral("列表框1"));
    classes_->setGeometry(16, 32, 88, 224);
    teachers_ = named(new QListWidget(this), QStringLiteral("列表框2"));
    teachers_->setGeometry(120, 32, 88, 224);
    name_ = named(new QLineEdit(this), QStringLiteral("编辑框1"));
    name_->setGeometry(232, 32, 96, 24);
    auto *set = setupui::button(QStringLiteral("按钮1"), QStringLiteral("设为班主任"), this, {232, 70, 96, 24});
    classShown_ = named(new QLabel(this), QStringLiteral("标签4"));
    classShown_->setGeometry(224, 195, 112, 24);
    teacherShown_ = named(new QLabel(this), QStringLiteral("标签5"));
    teacherShown_->setGeometry(245, 227, 80, 24);

    // The classes grade by grade, the teachers in list order; nothing chosen yet.
    const QString &path = context_.document.gDocumentPath;
    const QStringList grades = SplitGradeNames(
        ReadDocumentValue(path, ProgramDocumentPassword(), school::ClassSection, school::GradeNamesKey));
    classes_->addItems(ClassLabels(grades, context_.structure.gGradeTable));
    teachers_->addItems(ReadTeacherList(path));
    // Done before the signals are connected, so clearing the choice runs no slot.
    classes_->setCurrentRow(-1);
    teachers_->setCurrentRow(-1);

    // currentRowChanged covers the keyboard and changes made by code, while itemClicked covers a
    // click on the row that is already current, which sends no row change. After a step, such a
    // click loads the stored teacher of the class. A click on another row runs the slot twice with
    // the same result.
    connect(classes_, &QListWidget::currentRowChanged, this, &HeadTeacherWindow::onClassChosen);
    connect(classes_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { onClassChosen(classes_->row(item)); });
    connect(teachers_, &QListWidget::currentRowChanged, this, &HeadTeacherWindow::onTeacherChosen);
    connect(teachers_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { onTeacherChosen(teachers_->row(item)); });
    connect(set, &QPushButton::clicked, this, &HeadTeacherWindow::onSetHeadTeacher);
}

void HeadTeacherWindow::onClassChosen(int row)
{
    // A row of -1 means no choice, and item(-1) would be null.
    if (stepping_ || row < 0)
        return;
    const QString label = classes_->item(row)->text();
    const QString teacher = ReadDocumentValue(context_.document.gDocumentPath, ProgramDocumentPassword(),
                                              teachersections::ClassTeacherSection, HeadTeacherKey(label));
    const QList<QListWidgetItem *> same = teachers_->findItems(teacher, Qt::MatchExactly);
    // A stored name that is not in the teacher list leaves the teacher selection where it was.
    if (!teacher.isEmpty() && !same.isEmpty())
        teachers_->setCurrentItem(same.first());
    // Has to follow setCurrentItem, which may run onTeacherChosen and fill the box. The stored
    // name has the last word, and a class without a head teacher empties the box.
    name_->setText(teacher);
    QString shown = label;
    // Only the caption is shortened. The document key is built from the full label.
    shown.remove(QStringLiteral("年级"));
    classShown_->setText(shown + QStringLiteral("班主任:"));
    teacherShown_->setText(teacher);
}

void HeadTeacherWindow::onTeacherChosen(int row)
{
    if (row >= 0)
        name_->setText(teachers_->item(row)->text());
}

void HeadTeacherWindow::onSetHeadTeacher()
{
    if (IsTimetableLocked(context_.document)) {
        context_.prompts.message(teachertext::SettingsLockedMessage, MessageIcon::Information);
        return;
    }
    const int row = classes_->currentRow();
    if (row < 0) {
        context_.prompts.message(headteachertext::NoClassMessage, MessageIcon::Information);
        return;
    }
    const QString label = classes_->item(row)->text();
    const QString teacher = name_->text();
    // The box is stored as typed, whether or not the name is in the list. An empty box stores an
    // empty value, which ListClassesWithoutHeadTeacher counts as missing. Any result but 1 returns
    // before the labels and rows change, so the same class can be tried again.
    if (WriteDocumentValue(context_.document.gDocumentPath, ProgramDocumentPassword(),
                           teachersections::ClassTeacherSection, HeadTeacherKey(label), teacher)
        != 1) {
        context_.prompts.message(headteachertext::WriteFailedMessage, MessageIcon::Information);
        return;
    }
    classShown_->setText(label + QLatin1Char(':'));
    teacherShown_->setText(teacher);
    // Cleared before the teacher row moves, because that move fills the box again. After the last
    // teacher there is no move and the box stays empty.
    name_->clear();

    if (row < classes_->count() - 1) {
        // setCurrentRow calls onClassChosen directly. Unsilenced, it would load the next class's
        // stored teacher and could move the teacher row, breaking the pairing. With class row 2
        // and teacher row 4 the next press stores row 3 with row 5. At the last class the row
        // stays.
        stepping_ = true;
        classes_->setCurrentRow(row + 1);
        stepping_ = false;
    }
    const int next = teachers_->currentRow() + 1; // the first teacher when none was chosen
    if (next < teachers_->count())
        teachers_->setCurrentRow(next); // its name goes into the box
}

} // namespace kelvor
