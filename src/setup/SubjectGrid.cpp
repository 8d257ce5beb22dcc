/*
 * Holds the subject table as cells and applies the rules for editing it. Row 0 is the header and
 * the last row the totals, with the subjects between them, hence the loops from 1 to rowCount() -
 * 2. Colours are part of the data: green in a grade column marks a part-time row, and red text in
 * the totals row marks a grade over capacity. Cell edits and cursor moves both rebuild the totals,
 * and a cursor move also renews the capacity marks.
 */
#include "setup/SubjectGrid.h"

#include "document/SchoolStructure.h"
#include "setup/ListNames.h"

#include <cmath>

namespace kelvor {
namespace {

// cell() returns a reference, so reads outside the grid need an object that outlives the call.
const SubjectCell EmptyCell;

QList<SubjectCell> emptyRow(int columns)
{
    return QList<SubjectCell>(columns);
}

} // namespace

bool IsDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch.unicode() < '0' || ch.unicode() > '9')
            return false;
    return true;
}

// Takes out inner blanks too, the full-width space U+3000 included: "语 文" becomes "语文".
QString WithoutBlanks(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar ch : name)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QChar(0x3000))
            result += ch;
    return result;
}

QString SubjectNameRuleProblem(const QString &name)
{
    return ListNameRefusal(name, subjecttext::NameKind, subjecttext::NotStorableMessage);
}

QString CheckSubjectName(const SubjectGrid &grid, int row, const QString &name)
{
    // An empty result means accepted. Empty names pass before the repeat check, so several rows
    // may be unnamed.
    if (name.isEmpty())
        return {};
    if (const QString problem = SubjectNameRuleProblem(name); !problem.isEmpty())
        return problem;
    // RecomputeSubjectTotals recognises the totals row by this text, so a subject of that name
    // could be taken for it.
    if (name == subjecttext::TotalsLabel)
        return subjecttext::NameReservedMessage;
    for (int r = 1; r <= grid.rowCount() - 2; ++r)
        if (r != row && grid.text(r, 0) == name)
            return subjecttext::NameRepeatedMessage;
    return {};
}

SubjectGrid::SubjectGrid(const QStringList &gradeNames, const QList<int> &classCounts)
    : gradeNames_(gradeNames), classCounts_(classCounts)
{
    // The second row is not a totals row yet: the first RecomputeSubjectTotals finds no label in
    // it, appends the totals below and leaves it as an empty subject row.
    setRowCount(2);
    writeHeader();
}

const SubjectCell &SubjectGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return EmptyCell;
    return rows_.at(row).at(column);
}

// Null outside the grid, which makes the setters ignore such positions.
SubjectCell *SubjectGrid::at(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return &rows_[row][column];
}

int SubjectGrid::value(int row, int column) const
{
    return TextToInt(text(row, column));
}

void SubjectGrid::setText(int row, int column, const QString &text)
{
    if (SubjectCell *c = at(row, column))
        c->text = text;
}

void SubjectGrid::setBackground(int row, int column, ColorRef colour)
{
    if (SubjectCell *c = at(row, column))
        c->background = colour;
}

void SubjectGrid::setTextColour(int row, int column, ColorRef colour)
{
    if (SubjectCell *c = at(row, column))
        c->textColour = colour;
}

void SubjectGrid::setRowCount(int rows)
{
    rows = std::max(0, rows);
    while (rowCount() > rows)
        rows_.removeLast();
    while (rowCount() < rows)
        rows_.append(emptyRow(columnCount()));
}

void SubjectGrid::insertRow(int row)
{
    rows_.insert(std::clamp(row, 0, rowCount()), emptyRow(columnCount()));
}

void SubjectGrid::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        rows_.removeAt(row);
}

void SubjectGrid::writeHeader()
{
    if (rowCount() == 0)
        setRowCount(1);
    setText(0, 0, subjecttext::NameHeader);
    setText(0, 1, subjecttext::AliasHeader);
    setText(0, 2, subjecttext::PartTimeHeader);
    // Stops at the shorter of the two lists. A grade 高一 with 12 classes is headed 高一(12).
    for (int i = 0; i < gradeCount() && i < classCounts_.size(); ++i)
        setText(0, 3 + i,
                gradeNames_.at(i) + QLatin1Char('(') + QString::number(classCounts_.at(i))
                    + QLatin1Char(')'));
    setText(0, totalColumn(), subjecttext::TotalHeader);
}

QStringList SubjectGrid::headerTexts() const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << text(0, c);
    return texts;
}

bool SubjectGrid::isPartTimeRow(int row) const
{
    // Starts at 3 because colourPartTimeColumn paints column 2 green in ordinary rows as well. One
    // green cell is enough.
    for (int c = 3; c < columnCount(); ++c)
        if (background(row, c) == colours::Green)
            return true;
    return false;
}

QStringList SubjectGrid::subjectNames() const
{
    QStringList names;
    for (int r = 1; r <= rowCount() - 2; ++r)
        names << text(r, 0);
    return names;
}

void SubjectGrid::setCursor(int row, int column)
{
    // The inner max keeps the upper bound from falling below 0 in an empty grid, which std::clamp
    // does not allow.
    cursorRow_ = std::clamp(row, 0, std::max(0, rowCount() - 1));
    cursorColumn_ = std::clamp(column, 0, columnCount() - 1);
}

void SubjectGrid::RecomputeSubjectTotals()
{
    if (rowCount() == 0 || text(rowCount() - 1, 0) != subjecttext::TotalsLabel) {
        rows_.append(emptyRow(columnCount()));
        setText(totalsRow(), 0, subjecttext::TotalsLabel);
    }
    const int last = totalsRow();

    long long school = 0;
    for (int c = 2; c <= lastGradeColumn(); ++c) {
        long long sum = 0;
        for (int r = 1; r < last; ++r)
            sum += value(r, c);
        // Grade columns count once per class: 30 periods in 3 classes show as 30×3=90 and add 90
        // to the school total. Column 2 is school-wide and counts once. A grade without a class
        // count adds 0, though its own sum is still shown.
        const int classes = c >= 3 ? classCounts_.value(c - 3, 0) : 1;
        if (c >= 3 && classes >= 2) {
            setText(last, c, QStringLiteral("%1×%2=%3").arg(sum).arg(classes).arg(sum * classes));
            school += sum * classes;
        } else {
            setText(last, c, QString::number(sum));
            school += c >= 3 ? sum * classes : sum;
        }
    }
    // Row totals add the periods as entered, without the class counts, so they need not sum up to
    // the school total.
    for (int r = 1; r < last; ++r) {
        long long rowTotal = 0;
        for (int c = 2; c <= lastGradeColumn(); ++c)
            rowTotal += value(r, c);
        setText(r, totalColumn(), QString::number(rowTotal));
    }
    for (int c = 1; c < columnCount(); ++c)
        setBackground(last, c, colours::Yellow);
    schoolTotalText_ = QString::number(school);
    setText(last, totalColumn(), schoolTotalText_);
    if (teacherCount_ >= 1) {
        // Rounded to one decimal, which whole averages drop: 250 periods for 12 teachers give
        // 20.8, 240 give 20. Without teachers the text stays as it was.
        const double average = std::round(double(school) * 10.0 / teacherCount_) / 10.0;
        averageText_ = QString::number(average, 'f', std::fmod(average, 1.0) == 0.0 ? 0 : 1);
    }
}

bool SubjectGrid::CheckSubjectCapacity(int mode)
{
    const int last = totalsRow();
    // Mode 1 measures nothing: it reads the red marks left by the last run in another mode, so
    // that run has to come first.
    if (mode == 1) {
        for (int c = 3; c <= lastGradeColumn(); ++c)
            if (textColour(last, c) == colours::Red)
                return true;
        return false;
    }
    for (int c = 2; c <= lastGradeColumn(); ++c)
        setTextColour(last, c, colours::Black);
    bool marked = false;
    for (int c = 3; c <= lastGradeColumn(); ++c) {
        // Part-time cells do not count against the capacity. A sum equal to it passes: with a
        // capacity of 40, 41 is the first to turn red.
        long long sum = 0;
        for (int r = 1; r < last; ++r)
            if (background(r, c) != colours::Green)
                sum += value(r, c);
        if (sum > capacity_) {
            setTextColour(last, c, colours::Red);
            marked = true;
        }
    }
    return marked;
}

SubjectEditResult SubjectGrid::OnSubjectCellEdited(int row, int column, const QString &typed)
{
    SubjectEditResult result;
    if (!isSubjectRow(row) || column < 0 || column >= columnCount())
        return result; // the header and the totals row are not edited
    const QString before = text(row, column);
    QString entered = typed;

    if (column == 0) {
        entered = WithoutBlanks(typed);
        result.message = CheckSubjectName(*this, row, entered);
        // A refused name ends the edit with the old text back, before the modified flag and the
        // totals are touched.
        if (!result.message.isEmpty()) {
            setText(row, column, before);
            return result;
        }
    }
    setText(row, column, entered);

    // Anything but digits empties the cell instead of restoring it, and the edit still goes on to
    // the modified flag and the totals.
    if (column >= 2 && !entered.isEmpty() && !IsDigitsOnly(entered)) {
        setText(row, column, QString());
        result.message = subjecttext::DigitsOnlyMessage;
    } else if (column >= 2 && value(row, column) >= 1 && text(0, 2) == subjecttext::PartTimeHeader) {
        // A subject row has either school-wide part-time periods or periods per class.
        if (column >= 3) {
            // A 4 entered for a grade empties a 2 in column 2, and the other way round; a 0 clears
            // nothing.
            if (value(row, 2) >= 1)
                setText(row, 2, QString());
        } else {
            for (int c = 3; c < columnCount(); ++c)
                if (value(row, c) >= 1)
                    setText(row, c, QString());
        }
    }

    if (column == 0 && entered != before) {
        // Naming an unnamed row or emptying a name is not reported as a rename.
        if (!before.isEmpty() && !entered.isEmpty())
            result.rename = qMakePair(before, entered);
        result.fitColumns = true;
        gSubjectNameBeforeEdit = entered;
    } else if (column == 1 && entered != before) {
        result.fitColumns = true;
    }
    gSubjectSettingsModified = true;
    RecomputeSubjectTotals();
    return result;
}

void SubjectGrid::OnSubjectCursorMoved(int row, int column)
{
    setCursor(row, column);
    row = cursorRow_;
    column = cursorColumn_;
    const int last = totalsRow();
    if (column == 0)
        gSubjectNameBeforeEdit = text(row, 0);
    for (int r = 1; r < last; ++r)
        setBackground(r, 1, colours::White);
    insertAtEndEnabled_ = !(row == last && rowCount() >= 3);
    // Removes the former highlight. Green stays, since it is the only record of a part-time row.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 2; c <= lastGradeColumn(); ++c) {
            if (background(r, c) != colours::Green)
                setBackground(r, c, colours::White);
            setTextColour(r, c, colours::Black);
        }
    const bool red = column == 0 || column == totalColumn()
                     || background(row, column) == colours::Green || row == last;
    selectionColour_ = red ? colours::Red : colours::White;
    if (isSubjectRow(row)) {
        const bool partTime = isPartTimeRow(row);
        for (int c = 3; c <= lastGradeColumn(); ++c) {
            // A blue background would erase the part-time mark, so such a row is highlighted by
            // its text colour alone.
            if (partTime) {
                setTextColour(row, c, colours::Blue);
            } else {
                setBackground(row, c, colours::Blue);
                setTextColour(row, c, colours::White);
            }
        }
        setBackground(row, 1, colours::Blue);
    }
    // The loop above turned the totals row white with black text, so the yellow and then the red
    // marks have to be set again.
    RecomputeSubjectTotals();
    CheckSubjectCapacity(0);
}

void SubjectGrid::OnSubjectGridEnter()
{
    const int lastSubject = rowCount() - 2;
    // With rows 0 to 4 and the cursor on a named row 3, a row goes in at 4, the totals move to 5
    // and the cursor to 4. If row 3 is unnamed, nothing is added and the cursor stays.
    if (cursorRow_ == lastSubject && cursorRow_ >= 1 && !text(cursorRow_, 0).isEmpty()) {
        insertRow(totalsRow());
        colourPartTimeColumn();
    }
    if (cursorRow_ >= 1 && cursorRow_ < rowCount() - 2)
        OnSubjectCursorMoved(cursorRow_ + 1, cursorColumn_);
}

void SubjectGrid::InsertSubjectRowAbove()
{
    if (cursorRow_ < 1)
        return;
    // The cursor keeps its index and so stands on the new, nameless row.
    gSubjectNameBeforeEdit.clear();
    insertRow(cursorRow_);
    gSubjectSettingsModified = true;
    colourPartTimeColumn();
}

void SubjectGrid::InsertSubjectRowAtEnd()
{
    insertRow(totalsRow());
    gSubjectSettingsModified = true;
    colourPartTimeColumn();
    setCursor(totalsRow(), 0);
}

// nullopt means that no row was deleted, an empty string that an unnamed one was. The cursor keeps
// its index and so lands on the row that moved up.
std::optional<QString> SubjectGrid::DeleteSubjectRow()
{
    if (!isSubjectRow(cursorRow_))
        return std::nullopt;
    const QString name = text(cursorRow_, 0);
    removeRow(cursorRow_);
    RecomputeSubjectTotals();
    setCursor(cursorRow_, cursorColumn_);
    gSubjectSettingsModified = true;
    return name;
}

void SubjectGrid::FillSubjectCellRight()
{
    if (!isSubjectRow(cursorRow_) || cursorColumn_ < 1)
        return;
    const QString fill = text(cursorRow_, cursorColumn_);
    for (int c = cursorColumn_ + 1; c <= lastGradeColumn(); ++c)
        setText(cursorRow_, c, fill);
    RecomputeSubjectTotals();
    gSubjectSettingsModified = true;
}

void SubjectGrid::FillSubjectCellDown()
{
    // Column 0 is refused: copied names would break the uniqueness that CheckSubjectName keeps.
    if (!isSubjectRow(cursorRow_) || cursorColumn_ < 1)
        return;
    const QString fill = text(cursorRow_, cursorColumn_);
    for (int r = cursorRow_ + 1; r <= rowCount() - 2; ++r)
        setText(r, cursorColumn_, fill);
    RecomputeSubjectTotals();
    gSubjectSettingsModified = true;
}

void SubjectGrid::MarkRowPartTime()
{
    if (!isSubjectRow(cursorRow_))
        return;
    // Only sets the mark. The periods stay in the totals, which ignore colour, but the next
    // CheckSubjectCapacity(0) leaves the row out.
    for (int c = 3; c <= lastGradeColumn(); ++c)
        setBackground(cursorRow_, c, colours::Green);
    gSubjectSettingsModified = true;
}

void SubjectGrid::UnmarkRowPartTime()
{
    if (!isSubjectRow(cursorRow_))
        return;
    for (int c = 3; c < columnCount(); ++c)
        setBackground(cursorRow_, c, colours::White);
    gSubjectSettingsModified = true;
}

void SubjectGrid::ClearSubjectPeriods()
{
    // Names, aliases and part-time marks stay; the row totals are emptied too and come back as 0.
    for (int r = 1; r <= rowCount() - 2; ++r)
        for (int c = 2; c < columnCount(); ++c)
            setText(r, c, QString());
    RecomputeSubjectTotals();
    gSubjectSettingsModified = true;
}

void SubjectGrid::colourPartTimeColumn()
{
    // New rows come without green, so the methods that insert one repaint the column.
    for (int r = 1; r <= rowCount() - 2; ++r)
        setBackground(r, 2, colours::Green);
}

QStringList SubjectGrid::DropSubjectRowsWithoutPeriods()
{
    QStringList dropped;
    for (int r = 1; r <= rowCount() - 2;) {
        // Judges by the total text, so the totals must be current. After a removal the next row
        // slides into place r, hence no step forward.
        if (value(r, totalColumn()) == 0) {
            dropped << text(r, 0);
            removeRow(r);
        } else {
            ++r;
        }
    }
    if (!dropped.isEmpty())
        setCursor(cursorRow_, cursorColumn_);
    return dropped;
}

} // namespace kelvor
