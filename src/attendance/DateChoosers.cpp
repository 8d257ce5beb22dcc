/*
 * Builds a date picker from three combo boxes and converts between their texts and a QDate. The
 * combo texts are the whole state: show() writes them, and chosen() reads them back, correcting
 * the day box if needed. make() has to come first, because the other methods use the three
 * pointers unchecked.
 */
#include "attendance/DateChoosers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace kelvor {

namespace {

constexpr int FirstYear = 2011;
constexpr int LastYear = 2060;

QComboBox *numberChooser(QWidget *parent, const char *name, int first, int last)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(false);
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i));
    return box;
}

// A value missing from the list is appended, so the year 2009 would become an entry after 2060 and
// stay there.
void setChooserText(QComboBox *box, const QString &value)
{
    // Without the blocker, a change handler that calls chosen() would be entered again by
    // chosen()'s own correction of the day.
    const QSignalBlocker blocker(box);
    int index = box->findText(value);
    if (index < 0) {
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

DateChoosers DateChoosers::make(QWidget *parent, const char *yearName, const char *monthName, const char *dayName)
{
    return {numberChooser(parent, yearName, FirstYear, LastYear), numberChooser(parent, monthName, 1, 12),
            numberChooser(parent, dayName, 1, 31)};
}

void DateChoosers::addTo(QBoxLayout *layout, QWidget *parent) const
{
    layout->addWidget(year);
    layout->addWidget(new QLabel(QStringLiteral("年"), parent));
    layout->addWidget(month);
    layout->addWidget(new QLabel(QStringLiteral("月"), parent));
    layout->addWidget(day);
    layout->addWidget(new QLabel(QStringLiteral("日"), parent));
}

void DateChoosers::show(const QDate &date) const
{
    setChooserText(year, QString::number(date.year()));
    setChooserText(month, QString::number(date.month()));
    setChooserText(day, QString::number(date.day()));
}

QDate DateChoosers::chosen() const
{
    // Day 1 exists in every month, so this tests year and month alone; an empty text converts to
    // 0, which is invalid.
    const QDate first(year->currentText().toInt(), month->currentText().toInt(), 1);
    if (!first.isValid())
        return {};
    int d = day->currentText().toInt();
    // For February 2023 with day 31, the day becomes 28 here and in the box.
    if (d > first.daysInMonth()) {
        d = first.daysInMonth();
        setChooserText(day, QString::number(d));
    }
    return QDate(first.year(), first.month(), d);
}

bool DateChoosers::anyEmpty() const
{
    return year->currentText().isEmpty() || month->currentText().isEmpty() || day->currentText().isEmpty();
}

} // namespace kelvor
