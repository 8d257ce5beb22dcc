#pragma once

#include <QDate>
#include <QString>

class QBoxLayout;
class QComboBox;
class QWidget;

namespace kelvor {

// The year, month and day choosers of the attendance windows: not editable, years 2011 to
// 2060, months 1 to 12, days 1 to 31.
struct DateChoosers {
    QComboBox *year = nullptr;
    QComboBox *month = nullptr;
    QComboBox *day = nullptr;

    // Makes the three choosers named by the three names.
    static DateChoosers make(QWidget *parent, const char *yearName, const char *monthName, const char *dayName);

    // Puts the three choosers into the layout, each followed by its label 年, 月 or 日.
    void addTo(QBoxLayout *layout, QWidget *parent) const;
    // Shows the date without running any handler.
    void show(const QDate &date) const;
    // The chosen day; a day past the month's end moves to the month's last day, on the
    // chooser too. An invalid date when the texts give none.
    QDate chosen() const;
    bool anyEmpty() const;
};

} // namespace kelvor
