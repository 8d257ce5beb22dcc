/*
 * Builds one menu with an action for each caption, then hides and shows these actions for each
 * opening, using the caption stored as object name as the key.
 */
#include "conditions/ConditionGridMenu.h"

namespace kelvor {

ConditionGridMenu::ConditionGridMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(menutext::Name);
    using namespace menutext;
    for (const QString &caption :
         {FillDown, FillUp, SetRecommended, SetAllRecommended, CheckAll, UncheckAll, Invert}) {
        QAction *action = addAction(caption);
        action->setObjectName(caption);
    }
}

QAction *ConditionGridMenu::item(const QString &caption) const
{
    // addAction makes the menu the parent of each action, so a search of direct children is
    // enough. An unknown caption stops at the assertion in debug builds.
    QAction *action = findChild<QAction *>(caption, Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(action, "ConditionGridMenu::item", "no such item");
    return action;
}

void ConditionGridMenu::showItems(const QStringList &captions)
{
    for (QAction *action : actions())
        action->setVisible(captions.contains(action->objectName()));
}

void ConditionGridMenu::popupWith(const QStringList &captions, const QPoint &globalPos)
{
    showItems(captions);
    popup(globalPos);
}

} // namespace kelvor
