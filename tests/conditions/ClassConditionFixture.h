#pragma once

#include "ConditionWindowFixture.h"

#include "conditions/ClassCheckList.h"
#include "conditions/ClassConditionsPage.h"
#include "conditions/ConditionGrid.h"
#include "conditions/ConditionsWindow.h"
#include "document/GridLayouts.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"
#include "support/Controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <memory>

namespace kelvor::test {

// The kinds and flags of class conditions as the page shows them.
inline const QString NotAt = QStringLiteral("不排在");
inline const QString Designated = QStringLiteral("指定排在");
inline const QString Before = QStringLiteral("排在前");
inline const QString After = QStringLiteral("排在后");
inline const QString Yes = QStringLiteral("是");
inline const QString No = QStringLiteral("否");

// The conditions window on its class page, over the small school (一年级 (1) to (3),
// 二年级 (1); 3 periods, 5 days) with its master grid built in day columns.
class ClassPageTest : public ConditionWindowTest {
protected:
    static inline const QString A = QStringLiteral("一年级(1)班");
    static inline const QString B = QStringLiteral("一年级(2)班");
    static inline const QString C = QStringLiteral("一年级(3)班");
    static inline const QString D = QStringLiteral("二年级(1)班");

    void SetUp() override
    {
        ConditionWindowTest::SetUp();
        write(sections::Teachers, sections::TeacherListKey, QStringLiteral("王伟,李四,"));
        BuildDayColumnsGrid(state.document, state.structure, state.grid);
    }

    void openWindow()
    {
        window = std::make_unique<ConditionsWindow>(context());
        window->show();
        FindControl<QTabWidget>(*window, "高级选择夹1")->setCurrentIndex(2);
        page = window->classPage();
    }

    // Closes the master grid cell of a class at a weekday (1 to 5) and period.
    void closeSlot(int classIndex, int day, int period)
    {
        state.grid.gMasterGrid.setText(period + 1, (day - 1) * 4 + classIndex, lessoncell::NoLesson);
    }

    template <class T>
    T *find(const char *name) const { return FindControl<T>(*window, name); }
    QComboBox *box(const char *name) const { return find<QComboBox>(name); }
    QListWidget *classList() const { return find<QListWidget>("选择列表框1"); }
    ConditionGrid *grid() const { return find<ConditionGrid>("高级表格3"); }
    void click(const char *name) const { find<QAbstractButton>(name)->click(); }

    // A choice of the user in a list: the text, then its chosen-event.
    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        if (index >= 0)
            box->setCurrentIndex(index);
        else
            box->setCurrentText(text);
        emit box->activated(index);
    }
    // The editors set without their chosen-events (what the weekday window opening skips).
    void setEditors(const QString &subject, const QString &kind, const QString &weekday,
                    const QString &period)
    {
        box("组合框13")->setCurrentIndex(box("组合框13")->findText(subject));
        box("组合框10")->setCurrentIndex(box("组合框10")->findText(kind));
        box("组合框12")->setCurrentIndex(box("组合框12")->findText(weekday));
        box("组合框11")->setCurrentText(period);
    }
    void tick(const QStringList &labels) const
    {
        for (int i = 0; i < classList()->count(); ++i) {
            QListWidgetItem *item = classList()->item(i);
            item->setCheckState(labels.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    static QStringList ticked(const QListWidget *list)
    {
        QStringList labels;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                labels << list->item(i)->text();
        return labels;
    }
    QList<QStringList> rows() const { return grid()->conditionRows(); }

    std::unique_ptr<ConditionsWindow> window;
    ClassConditionsPage *page = nullptr;
};

} // namespace kelvor::test
