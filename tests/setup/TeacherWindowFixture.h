#pragma once

#include "SetupWindowFixture.h"

#include "document/DocumentStore.h"
#include "document/TimetableSections.h"
#include "setup/HeadTeachers.h"
#include "setup/TeacherList.h"
#include "setup/TeacherSettingsWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kelvor::test {

// The small school (classes 一年级(1)班 to (3)班 and 二年级(1)班) with the teachers 张三, 李张三
// and 王五, every class given 王五 as head teacher, and the teacher window to drive.
class TeacherWindowFixture : public SetupWindowTest {
public:
    static QStringList classLabels()
    {
        return {QStringLiteral("一年级(1)班"), QStringLiteral("一年级(2)班"), QStringLiteral("一年级(3)班"),
                QStringLiteral("二年级(1)班")};
    }

protected:
    void SetUp() override
    {
        path = loadSchool(SmallSchoolSpec()).path;
        DocumentBatch batch(path, ProgramDocumentPassword());
        batch.write(sections::Teachers, sections::TeacherListKey, QStringLiteral("张三,李张三,王五,"));
        batch.write(sections::Teachers, sections::TeacherCountKey, QStringLiteral("3"));
        for (const QString &label : classLabels())
            batch.write(teachersections::ClassTeacherSection, HeadTeacherKey(label), QStringLiteral("王五"));
        if (!batch.commit())
            throw std::runtime_error("the teachers were not written");
    }

    QString read(const QString &section, const QString &key) const
    {
        return ReadDocumentValue(path, ProgramDocumentPassword(), section, key);
    }
    void write(const QString &section, const QString &key, const QString &value)
    {
        if (WriteDocumentValue(path, ProgramDocumentPassword(), section, key, value) != 1)
            throw std::runtime_error("not written");
    }

    void open()
    {
        window = std::make_unique<TeacherSettingsWindow>(context);
        window->show();
    }
    template <class T = QPushButton>
    T *in(const char *name)
    {
        return control<T>(*window, QString::fromUtf8(name));
    }
    QListWidget *list() { return in<QListWidget>("选择列表框1"); }
    void tick(int row) { list()->item(row)->setCheckState(Qt::Checked); }
    // Closes the window with its close button; true when it closed.
    bool close()
    {
        window->close();
        return !window->isVisible();
    }

    QString path;
    std::unique_ptr<TeacherSettingsWindow> window;
};

// Runs `step` on the modal window that opens next, once it is shown.
inline void onNextModal(std::function<void(QWidget &)> step)
{
    QTimer::singleShot(0, [step] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        step(*modal);
    });
}

// The caption of the modal window that opens next; the window is closed at once.
inline void closeNextModal(QString &caption)
{
    onNextModal([&caption](QWidget &w) {
        caption = w.windowTitle();
        static_cast<QDialog &>(w).reject();
    });
}

} // namespace kelvor::test
