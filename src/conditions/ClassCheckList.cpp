/*
 * Keeps a tickable list that floats over neighbouring controls while this widget only reserves its
 * place in the layout. The list items hold the labels and ticks, and the tick methods read and
 * write them there by index. Focus events, button clicks and double clicks all change height_
 * through setListHeight(), which ends in placeList(), the one place that sets the list's geometry.
 * Move, resize and show events call placeList() too, so the list follows this widget. The overlay
 * owns the list and must live as long as this widget is in use.
 */
#include "conditions/ClassCheckList.h"

#include "conditions/ClassConditionRules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace kelvor {

ClassCheckList::ClassCheckList(QWidget *overlay, QWidget *parent) : QWidget(parent), overlay_(overlay)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The list is a child of the overlay and not in this layout, so a gap of its width holds its
    // place and pushes the button to the right.
    row->addSpacing(ListWidth);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("按钮16"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setFixedSize(CollapsedHeight, CollapsedHeight);
    row->addWidget(button_);
    // The size stays 162 by 22 even when the list expands, so dropping it down moves none of the
    // surrounding controls.
    setFixedSize(ListWidth + CollapsedHeight, CollapsedHeight);

    list_ = new QListWidget(overlay_);
    list_->setObjectName(QStringLiteral("选择列表框1"));
    list_->installEventFilter(this);
    button_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &ClassCheckList::toggleHeight);
    // The flag is read at each double click, so setDoubleClickToggles() also works after
    // construction.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (doubleClickToggles_)
            toggleHeight();
    });
    placeList();
}

void ClassCheckList::setLabels(const QStringList &labels)
{
    list_->clear();
    for (const QString &label : labels) {
        // Passing list_ to the constructor appends the item and gives the list ownership of it.
        auto *item = new QListWidgetItem(label, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the flag alone is not
        // enough.
        item->setCheckState(Qt::Unchecked);
    }
    placeList();
}

QStringList ClassCheckList::labels() const
{
    QStringList texts;
    for (int i = 0; i < list_->count(); ++i)
        texts << list_->item(i)->text();
    return texts;
}

QStringList ClassCheckList::tickedLabels() const
{
    QStringList texts;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            texts << list_->item(i)->text();
    return texts;
}

QList<bool> ClassCheckList::ticks() const
{
    QList<bool> ticked;
    for (int i = 0; i < list_->count(); ++i)
        ticked << (list_->item(i)->checkState() == Qt::Checked);
    return ticked;
}

void ClassCheckList::setTicks(const QList<bool> &ticks)
{
    // Stops at the shorter of the two: with five items and three ticks, the last two items keep
    // their state.
    for (int i = 0; i < list_->count() && i < ticks.size(); ++i)
        list_->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

void ClassCheckList::tickClassesTaught(const DocumentSnapshot &document, const QString &subject)
{
    // The result is matched to the items by index, since labels() passes them in list order. Ticks
    // are only added here, so calls for two subjects leave the classes of both ticked.
    const QList<bool> taught = ClassesTaughtSubject(document, labels(), subject);
    for (int i = 0; i < list_->count() && i < taught.size(); ++i)
        if (taught[i])
            list_->item(i)->setCheckState(Qt::Checked);
}

void ClassCheckList::untickAll()
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(Qt::Unchecked);
}

void ClassCheckList::invertTicks()
{
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

QMenu *ClassCheckList::addMenu(const QList<QPair<QString, std::function<void()>>> &items)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("表格"));
    for (const auto &[text, command] : items)
        connect(menu->addAction(text), &QAction::triggered, this, command);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, hence the mapping through the viewport.
    // With the menu as context object, the connection ends when the menu is destroyed.
    connect(list_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &at) { menu->popup(list_->viewport()->mapToGlobal(at)); });
    return menu;
}

int ClassCheckList::listHeight() const
{
    return height_;
}

void ClassCheckList::setListHeight(int height)
{
    height_ = height;
    placeList();
}

void ClassCheckList::toggleHeight()
{
    setListHeight(height_ == ExpandedHeight ? CollapsedHeight : ExpandedHeight);
}

bool ClassCheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == list_)
        setListHeight(ExpandedHeight);
    else if (event->type() == QEvent::FocusOut && (watched == list_ || watched == button_))
        setListHeight(CollapsedHeight);
    // The base class returns false, so the list and the button still handle their own focus
    // events.
    return QWidget::eventFilter(watched, event);
}

// Qt does not move the list along with this widget, because the list is not its child.
void ClassCheckList::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placeList();
}

void ClassCheckList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeList();
}

void ClassCheckList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeList();
}

void ClassCheckList::placeList()
{
    // mapTo() requires the overlay to be an ancestor. Until this widget is placed inside it, the
    // list waits at the origin and a later event positions it.
    const QPoint at = overlay_->isAncestorOf(this) ? mapTo(overlay_, QPoint(0, 0)) : QPoint(0, 0);
    // Collapsed, the list shows exactly one whole row: no part of the next one below it.
    const bool collapsed = height_ == CollapsedHeight;
    int pixels = height_;
    // A row hint of 18 and a frame of 1 give 20 pixels instead of 22; an empty list has no row to
    // measure and keeps 22.
    if (collapsed && list_->count() > 0)
        pixels = list_->sizeHintForRow(0) + 2 * list_->frameWidth();
    list_->setVerticalScrollBarPolicy(collapsed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    list_->setGeometry(at.x(), at.y(), ListWidth, pixels);
    // Siblings created after the list would otherwise be stacked above it and cover the expanded
    // part.
    list_->raise();
}

} // namespace kelvor
