#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kelvor {

// Pieces shared by the pages of the conditions window.

// A caption label and a drop-down list after it in an editor row; returns the list.
QComboBox *AddCaptionedBox(QHBoxLayout *row, const QString &caption, const QString &name,
                           QWidget *parent);

// A push button with its control name and caption, never a default button, at the end of
// a row.
QPushButton *AddNamedButton(QHBoxLayout *row, const QString &name, const QString &caption,
                            QWidget *parent);

// Fills a list with its fixed first item and the names after it, nothing chosen.
void FillChoiceBox(QComboBox *box, const QString &firstItem, const QStringList &names);

// Makes a drop-down list a pick list that the program can still put any text into (a stored
// row may hold a text that the list does not offer): the user picks, never types, and a
// click on the text opens the list.
void MakePickList(QComboBox *box);
// Shows a text in a pick list: its item when the list has one, else the text alone.
void ShowInBox(QComboBox *box, const QString &text);
// Replaces the items of a pick list; it shows nothing afterwards.
void SetBoxItems(QComboBox *box, const QStringList &items);

} // namespace kelvor
