#pragma once

#include <QListWidget>
#include <QStringList>

namespace kelvor {

// List boxes whose items carry check boxes (the allocation windows' check lists).

enum class TickChange { Untick, Tick, Invert };

// Ticks every item, unticks every item or inverts every tick.
inline void ChangeTicks(QListWidget &list, TickChange change)
{
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem *item = list.item(i);
        const bool ticked = change == TickChange::Invert ? item->checkState() != Qt::Checked
                                                         : change == TickChange::Tick;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Appends an item with an empty check box.
inline QListWidgetItem *AddCheckItem(QListWidget &list, const QString &text, bool ticked = false)
{
    auto *item = new QListWidgetItem(text, &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The texts of the ticked items, in list order (CountTickedItems is their number).
inline QStringList TickedTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            texts << list.item(i)->text();
    return texts;
}

inline int CountTickedItems(const QListWidget &list)
{
    return int(TickedTexts(list).size());
}

// The texts of all items, in list order.
inline QStringList ListTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace kelvor
