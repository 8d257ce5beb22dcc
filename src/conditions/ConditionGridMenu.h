#pragma once

#include <QMenu>
#include <QStringList>

namespace kelvor {

// Items of the pop-up menu 表格.
namespace menutext {
inline const QString Name = QStringLiteral("表格");
inline const QString FillDown = QStringLiteral("向下填充");
inline const QString FillUp = QStringLiteral("向上填充");
inline const QString SetRecommended = QStringLiteral("设为推荐值");
inline const QString SetAllRecommended = QStringLiteral("全部设为推荐值");
inline const QString CheckAll = QStringLiteral("全部勾上");
inline const QString UncheckAll = QStringLiteral("全部取消");
inline const QString Invert = QStringLiteral("反选");
} // namespace menutext

// The pop-up menu "表格" of the conditions window, one menu for its three pages. It holds
// every item (each action named by its caption); each time it opens it shows only the item
// set of the control it was opened on.
class ConditionGridMenu final : public QMenu {
    Q_OBJECT
public:
    explicit ConditionGridMenu(QWidget *parent);

    // The item with this caption.
    QAction *item(const QString &caption) const;
    // Shows the listed items, hides the others.
    void showItems(const QStringList &captions);
    // showItems, then opens the menu at a screen position.
    void popupWith(const QStringList &captions, const QPoint &globalPos);
};

} // namespace kelvor
