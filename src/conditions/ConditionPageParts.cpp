/*
 * Builds and fills the small controls of an editor row. A drop-down list starts out plain;
 * MakePickList makes it editable with a read-only text, and SetBoxItems and ShowInBox serve both
 * sorts, setting the free text only when the box is editable.
 */
#include "conditions/ConditionPageParts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvor {
namespace {

// Opens the list of a pick list when its read-only text is clicked.
class PickListOpener final : public QObject {
public:
    explicit PickListOpener(QComboBox *box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && box_->isEnabled()) {
            box_->showPopup();
            // Swallowed, so that the read-only line edit does not handle the press as well. A
            // press on a disabled box goes on as usual.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *box_;
};

} // namespace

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
    // Otherwise Enter in a dialog could press this button.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void FillChoiceBox(QComboBox *box, const QString &firstItem, const QStringList &names)
{
    SetBoxItems(box, QStringList{firstItem} + names);
}

void MakePickList(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // The line edit exists only once the box is editable, so setEditable has to come first. The
    // filter is a child of the box and is deleted with it.
    box->lineEdit()->setReadOnly(true);
    box->lineEdit()->installEventFilter(new PickListOpener(box));
}

void ShowInBox(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    // Index -1 also empties the text, so a text without an item is put in afterwards.
    box->setCurrentIndex(index);
    if (index < 0 && box->isEditable())
        box->setEditText(text);
}

void SetBoxItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    // Adding items to an empty box selects the first one; this takes that choice back.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

} // namespace kelvor
