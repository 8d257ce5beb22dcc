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

} // namespace kelvor
