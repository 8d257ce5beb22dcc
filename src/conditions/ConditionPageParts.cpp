#include "conditions/ConditionPageParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvor {

QComboBox *AddCaptionedBox(QHBoxLayout *row, const QString &caption, const QString &name,
                           QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(110);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    return box;
}

QPushButton *AddNamedButton(QHBoxLayout *row, const QString &name, const QString &caption,
                            QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void FillChoiceBox(QComboBox *box, const QString &firstItem, const QStringList &names)
{
    box->clear();
    box->addItem(firstItem);
    box->addItems(names);
    box->setCurrentIndex(-1);
}

} // namespace kelvor
