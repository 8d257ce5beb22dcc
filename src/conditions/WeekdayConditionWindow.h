#pragma once

#include "platform/Colour.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

namespace kelvor {

class ClassCheckList;
class ClassConditionsPage;

// The window "按星期设置条件": class conditions of the kind chosen on the class page
// (指定排在 or 不排在) for many slots at once. The table 高级表格1 has the periods down and
// the teaching days across; a click on a white body cell marks it ("指定" or "不排", by the
// kind) or clears its mark. Slots where a ticked class has "不排" in the master grid are
// shaded and take no marks. 添加 (按钮2) adds every marked slot through the class page;
// 清除表格 (按钮3) clears the marks; 关闭 (按钮1) closes. The class list 选择列表框1 and the
// subject box 组合框1 mirror those of the class page and write back into them.
class WeekdayConditionWindow final : public QDialog {
    Q_OBJECT
public:
    explicit WeekdayConditionWindow(ClassConditionsPage &page, QWidget *parent = nullptr);

    QTableWidget *table() const { return table_; }
    ClassCheckList *classCheckList() const { return classes_; }
    QComboBox *subjectBox() const { return subjectBox_; }
    // The pop-up menu of the class list: 全选, 全部取消, 反选.
    QMenu *classListMenu() const { return menu_; }

    // The mark and the background of the slot of period p and day d (from 1).
    QString mark(int period, int day) const;
    ColorRef background(int period, int day) const;

public slots:
    // A click in the table.
    void OnSlotClicked(int row, int column);
    // 添加: every marked slot, row by row, through AddClassConditions.
    void OnAddMarkedSlots();
    // 清除表格: every mark goes; the shading stays.
    void ClearMarks();
    // ClearWeekdayShading: every body cell white.
    void ClearWeekdayShading();
    // ShadeWeekdayCells: the slots that the ticked classes close in the master grid.
    void ShadeWeekdayCells();
    // The items of the pop-up menu 表格.
    void TickClassesTaught();  // 全选
    void UntickAllClasses();   // 全部取消
    void InvertClassTicks();   // 反选

private:
    void buildTable();
    // ClearWeekdayShading and ShadeWeekdayCells.
    void reshade();
    void copyTick(int index);
    // Runs a bulk tick change without a shading pass per item.
    template <typename Change>
    void changeTicks(Change change);

    ClassConditionsPage &page_;
    QLabel *kindLabel_ = nullptr;
    ClassCheckList *classes_ = nullptr;
    QComboBox *subjectBox_ = nullptr;
    QTableWidget *table_ = nullptr;
    QMenu *menu_ = nullptr;
    bool bulkChange_ = false;
};

} // namespace kelvor
