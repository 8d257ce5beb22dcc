#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QMenu;
class QToolButton;

namespace kelvor {

class DocumentSnapshot;

// A check list of classes that drops down like a list box: the list 选择列表框1 lies over
// the controls below it, 22 pixels high while collapsed and 150 while expanded, with the
// button 按钮16 (a down-pointing triangle) beside it. The list expands when it gets the
// focus and collapses when it or the button loses it; a click on the button (and, where
// asked for, a double click on an item) collapses an expanded list and expands a collapsed
// one.
//
// This widget is the place the list keeps in a layout; the list itself is a child of
// `overlay`, an ancestor over whose other children it drops down.
class ClassCheckList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int CollapsedHeight = 22;
    static constexpr int ExpandedHeight = 150;
    static constexpr int ListWidth = 140;

    ClassCheckList(QWidget *overlay, QWidget *parent);

    QListWidget *list() const { return list_; }
    QToolButton *toggleButton() const { return button_; }

    // One unticked item per label.
    void setLabels(const QStringList &labels);
    QStringList labels() const;
    // The labels of the ticked items, in list order.
    QStringList tickedLabels() const;
    QList<bool> ticks() const;
    // Ticks item i when ticks[i] is true; items beyond the list are passed over.
    void setTicks(const QList<bool> &ticks);
    // Ticks every class whose grade has weekly periods of the subject; the others keep
    // their ticks ("所有科目" ticks none).
    void tickClassesTaught(const DocumentSnapshot &document, const QString &subject);
    void untickAll();
    void invertTicks();

    int listHeight() const;
    void setListHeight(int height);
    // 22 when the list is 150 high, 150 otherwise.
    void toggleHeight();
    void setDoubleClickToggles(bool on) { doubleClickToggles_ = on; }

    // The pop-up menu "表格" of the list, shown when the right button is pressed on it: one
    // item per text, each running its command.
    QMenu *addMenu(const QList<QPair<QString, std::function<void()>>> &items);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeList();

    QWidget *overlay_ = nullptr;
    QListWidget *list_ = nullptr;
    QToolButton *button_ = nullptr;
    int height_ = CollapsedHeight;
    bool doubleClickToggles_ = false;
};

} // namespace kelvor
