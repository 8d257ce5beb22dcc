/*
 * Moves the school settings between the document and the settings window, with a form of plain
 * texts in the middle. ReadSchoolForm fills the form from one snapshot of the document,
 * ValidateSchoolForm checks the edited form, and StructureOfForm turns its texts into the numbers
 * that both the stored sections and the program state are built from. SaveSchoolSettings does not
 * check the form itself, so the form must have passed ValidateSchoolForm first. It collects the
 * whole change in one batch and touches the school structure in memory after the commit has
 * succeeded. The small functions between them supply the defaults offered for grade names, counts
 * and terms.
 */
#include "setup/SchoolSettings.h"

#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentHost.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/TimetableSave.h"
#include "platform/Gbk.h"
#include "platform/Prompts.h"
#include "setup/ListNames.h"
#include "setup/StructureChange.h"
#include "setup/SubjectStore.h"

#include <QHash>
#include <cmath>

namespace kelvor {
namespace {

using namespace school;

QString numberText(int value) { return QString::number(value); }

SchoolCheckFailure cellFailure(const QString &message, int row, int column)
{
    // The row is a grid row, not an index into the form: row 0 holds the headers, so the first
    // grade is row 1.
    return {message, SchoolField::GradeCell, row, column};
}

// A count cell that is not a whole number from 0 to its limit: its message, or the empty text.
QString countProblem(const GradeRow &row, int column)
{
    // A text that is no number leaves `whole` false and is refused like a number out of range.
    // Blanks around a number are accepted, but a cell of blanks alone fails here, because
    // ValidateSchoolForm turns just truly empty cells into "0".
    bool whole = false;
    const int value = row.cells[column].trimmed().toInt(&whole);
    const int limit = column == 1 ? schoollimits::MaxClassesPerGrade : schoollimits::MaxPeriodsPerPart;
    if (whole && value >= 0 && value <= limit)
        return {};
    return row.name() + QStringLiteral("的") + schooltext::GridHeaders[column] +
           QStringLiteral("只能是0到%1!").arg(limit);
}

std::optional<SchoolCheckFailure> checkGradeRows(const SchoolForm &form)
{
    // Holds the keys of the grades already passed, so a duplicate is reported at the later of the
    // two rows.
    QHash<QString, int> keys;
    for (int i = 0; i < form.grades.size(); ++i) {
        const GradeRow &row = form.grades[i];
        const int gridRow = i + 1;
        switch (CheckListName(row.name())) {
        case ListNameProblem::None:
            break;
        case ListNameProblem::Empty:
            return cellFailure(QStringLiteral("请填入第%1个年级的名称!").arg(gridRow), gridRow, 0);
        case ListNameProblem::ForbiddenMark:
            return cellFailure(NameMarksMessage(QStringLiteral("年级名称")), gridRow, 0);
        case ListNameProblem::NotStorable:
            return cellFailure(QStringLiteral("年级名称“%1”含有不能保存的字符!").arg(row.name()),
                               gridRow, 0);
        }
        // Duplicates are compared by GradeKey, not by the name as typed, because the stored
        // entries are named by that key. Two grades with one key would overwrite each other's
        // class count and periods.
        const QString key = GradeKey(row.name());
        if (keys.contains(key))
            return cellFailure(QStringLiteral("年级名称有重复:") + row.name(), gridRow, 0);
        keys.insert(key, gridRow);
        for (int column = 1; column < 5; ++column)
            if (const QString problem = countProblem(row, column); !problem.isEmpty())
                return cellFailure(problem, gridRow, column);
    }
    return std::nullopt;
}

} // namespace

const QStringList &SchoolTypes()
{
    // The order matters beyond the display: GradeCountForType finds its number by the position in
    // this list, so a type added or moved here needs the same change there.
    static const QStringList types = {
        QStringLiteral("小学(有学前班)"), QStringLiteral("小学(无学前班)"), QStringLiteral("初中"),
        QStringLiteral("高中"),           QStringLiteral("完全中学"),       QStringLiteral("职业高中"),
        QStringLiteral("九年制学校"),     QStringLiteral("职业院校"),
    };
    return types;
}

int GradeCountForType(const QString &schoolType)
{
    // Runs parallel to SchoolTypes(). For example 九年制学校 stands at index 6 and gets counts[6],
    // which is 9.
    static const QList<int> counts = {7, 6, 3, 3, 6, 3, 9, 4};
    const qsizetype index = SchoolTypes().indexOf(schoolType);
    return index < 0 ? 6 : counts[index];
}

QString ChineseNumeral(int number)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    if (number <= 0)
        return digits.left(1);
    if (number < 10)
        return digits.mid(number, 1);
    // The tens are converted by a recursive call and the unit is added unless it is 0: 21 gives 二,
    // 十, 一, and 10 gives 一十. DefaultGradeNames relies on the leading 一 of 一十 for its replacements.
    QString text = ChineseNumeral(number / 10) + QStringLiteral("十");
    if (number % 10 != 0)
        text += digits.mid(number % 10, 1);
    return text;
}

QStringList DefaultGradeNames(const QString &schoolType, int count)
{
    static const QString Grade = QStringLiteral("年级");
    QStringList names;
    for (int r = 1; r <= count; ++r) {
        if (schoolType == QStringLiteral("小学(有学前班)")) {
            // The preschool class takes the first place, so the numbering lags by one: row 2
            // becomes 一年级.
            names << (r == 1 ? QStringLiteral("学前班") : ChineseNumeral(r - 1) + Grade);
            continue;
        }
        // The offset is the number of grades that come before this type of school. The first grade
        // of 初中 is therefore 1 + 6, 七年级, and the first of 高中 is 1 + 9, which the replacements
        // below turn into 高一年级.
        int offset = 0;
        if (schoolType == QStringLiteral("初中") || schoolType == QStringLiteral("完全中学"))
            offset = 6;
        else if (schoolType == QStringLiteral("高中") || schoolType == QStringLiteral("职业高中"))
            offset = 9;
        QString numeral = ChineseNumeral(r + offset);
        // The longer numerals must be replaced before 一十, which is the beginning of both. With 一十
        // first, 11 would turn into 高一一 instead of 高二.
        numeral.replace(QStringLiteral("一十一"), QStringLiteral("高二"));
        numeral.replace(QStringLiteral("一十二"), QStringLiteral("高三"));
        numeral.replace(QStringLiteral("一十"), QStringLiteral("高一"));
        names << numeral + Grade;
    }
    return names;
}

GradeRow DefaultGradeRow(const QString &name)
{
    return GradeRow{{name, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0")}};
}

TermChoice DefaultTerm(const QDate &today)
{
    // A day in March 2024 gives "2023" and 二, a day in September 2024 gives "2024" and 一.
    if (today.month() < 7)
        return {numberText(today.year() - 1), schooltext::SecondSemester};
    return {numberText(today.year()), schooltext::FirstSemester};
}

QString TermText(const QString &startYear, const QString &endYear, const QString &semester)
{
    // ReadSchoolForm takes this text apart again by the first "-" and the character after 第, so a
    // change of the format must be made in both places.
    return startYear + QLatin1Char('-') + endYear + QStringLiteral("学年度第") + semester +
           QStringLiteral("学期");
}

SchoolForm ReadSchoolForm(const QString &documentPath, const QDate &today)
{
    const DocumentSnapshot document(documentPath, ProgramDocumentPassword());
    SchoolForm form;
    form.schoolType = document.read(SchoolTypeSection, SchoolTypeKey);
    form.days = document.read(WorkDaysSection, CountKey, QStringLiteral("5"));
    form.gradeCount = document.read(GradeCountSection, CountKey);
    form.schoolName = document.read(SchoolNameSection, SchoolNameKey);

    const QString term = document.read(TermSection, TermKey);
    if (term.isEmpty()) {
        const TermChoice choice = DefaultTerm(today);
        form.startYear = choice.startYear;
        form.semester = choice.semester;
    } else {
        // From 2023-2024学年度第二学期 this takes "2023", the part before the first "-", and below it 二,
        // the one character after 第. A term without 第 leaves the semester empty, and
        // ValidateSchoolForm then asks for it.
        form.startYear = term.section(QLatin1Char('-'), 0, 0);
        const qsizetype mark = term.indexOf(QStringLiteral("第"));
        form.semester = mark < 0 ? QString() : term.mid(mark + 1, 1);
    }
    // The end year is worked out and not read from the term. It stays empty when the start year
    // gives no positive number.
    if (const int start = TextToInt(form.startYear); start > 0)
        form.endYear = numberText(start + 1);

    // The clamp bounds the rows whatever count the document holds. form.gradeCount keeps the
    // stored text, so a count beyond the limit still shows and is refused by ValidateSchoolForm.
    const int rows = std::clamp(TextToInt(form.gradeCount), 0, schoollimits::MaxGrades);
    const QStringList names = SplitGradeNames(document.read(ClassSection, GradeNamesKey));
    for (int i = 0; i < rows; ++i) {
        GradeRow row;
        // When fewer names are stored than the count says, the remaining rows stay blank, and the
        // check before a save asks for their names.
        if (i < names.size()) {
            const QString key = GradeKey(names[i]);
            // The three parts of the day come from one stored text per grade; without an entry
            // DefaultDayPeriods is parsed instead.
            const DayParts periods =
                ParseDayParts(document.read(DailyPeriodsSection, key + PeriodsPerDaySuffix, DefaultDayPeriods));
            row.cells = {names[i], document.read(ClassSection, key + ClassCountSuffix), periods.morning,
                         periods.afternoon, periods.evening};
        }
        form.grades << row;
    }
    return form;
}

std::optional<SchoolCheckFailure> ValidateSchoolForm(SchoolForm &form)
{
    // This changes the caller's form even when a later check fails. The window copies the zeros
    // back into its grid.
    for (GradeRow &row : form.grades)
        for (int column = 1; column < 5; ++column)
            if (row.cells[column].isEmpty())
                row.cells[column] = QStringLiteral("0");

    if (form.schoolType.isEmpty())
        return SchoolCheckFailure{schooltext::ChooseTypeMessage, SchoolField::SchoolType};
    // The first checks look for choices not made yet, so the count is tested for 0 here. Its
    // bounds and its agreement with the number of rows are tested after them, since the rows are
    // what gets stored.
    const int grades = TextToInt(form.gradeCount);
    if (grades == 0)
        return SchoolCheckFailure{schooltext::ChooseGradeCountMessage, SchoolField::GradeCount};
    if (TextToInt(form.days) == 0)
        return SchoolCheckFailure{schooltext::ChooseDaysMessage, SchoolField::Days};
    if (form.schoolName.isEmpty())
        return SchoolCheckFailure{schooltext::EnterNameMessage, SchoolField::SchoolName};
    if (form.startYear.isEmpty())
        return SchoolCheckFailure{schooltext::ChooseYearMessage, SchoolField::StartYear};
    if (form.endYear.isEmpty())
        return SchoolCheckFailure{schooltext::ChooseYearMessage, SchoolField::EndYear};
    if (form.semester.isEmpty())
        return SchoolCheckFailure{schooltext::ChooseSemesterMessage, SchoolField::Semester};

    // Checks of our own after the form's: counts in bounds, names fit for the stored lists.
    if (grades < 0 || grades > schoollimits::MaxGrades || grades != form.grades.size())
        return SchoolCheckFailure{
            QStringLiteral("年级数只能是1到%1!").arg(schoollimits::MaxGrades), SchoolField::GradeCount};
    if (!gbkCanHold(form.schoolName))
        return SchoolCheckFailure{QStringLiteral("校名含有不能保存的字符!"), SchoolField::SchoolName};
    return checkGradeRows(form);
}

SchoolStructure StructureOfForm(const SchoolForm &form)
{
    SchoolStructure structure;
    // The smaller of the typed count and the rows present is used, so the loop cannot run past the
    // end of form.grades.
    const int n = std::clamp<int>(TextToInt(form.gradeCount), 0, form.grades.size());
    for (int i = 0; i < n; ++i) {
        const GradeRow &row = form.grades[i];
        GradeInfo info;
        info.ClassCount = TextToInt(row.cells[1]);
        info.MorningPeriods = TextToInt(row.cells[2]);
        info.AfternoonPeriods = TextToInt(row.cells[3]);
        info.EveningPeriods = TextToInt(row.cells[4]);
        info.PeriodsPerDay = info.MorningPeriods + info.AfternoonPeriods + info.EveningPeriods;
        // Each part of the day has its own maximum, taken over all grades. With grades of 4, 3, 0
        // and 3, 4, 1 periods the maxima are 4, 4 and 1, so the longest day below counts 9
        // although the longer of the two grades has 8.
        structure.maxima.MorningPeriods = std::max(structure.maxima.MorningPeriods, info.MorningPeriods);
        structure.maxima.AfternoonPeriods = std::max(structure.maxima.AfternoonPeriods, info.AfternoonPeriods);
        structure.maxima.EveningPeriods = std::max(structure.maxima.EveningPeriods, info.EveningPeriods);
        structure.gradeNames << row.name();
        structure.gradeTable << info;
    }
    structure.maxima.PeriodsPerDay = structure.maxima.MorningPeriods +
                                     structure.maxima.AfternoonPeriods + structure.maxima.EveningPeriods;
    structure.days = TextToInt(form.days);
    return structure;
}

void WriteSchoolSections(DocumentBatch &batch, const SchoolForm &form)
{
    const SchoolStructure structure = StructureOfForm(form);
    // Both sections are emptied before they are written, because their entries are named after the
    // grades. Otherwise the entries of a renamed or deleted grade would stay behind.
    batch.removeSection(DailyPeriodsSection);
    batch.removeSection(ClassSection);
    QString nameList;
    for (int i = 0; i < structure.gradeTable.size(); ++i) {
        const GradeInfo &info = structure.gradeTable[i];
        const QString key = GradeKey(structure.gradeNames[i]);
        // A semicolon follows every name, the last one too, as in "一年级;二年级;". This is why
        // CheckListName has to refuse names that hold list marks.
        nameList += structure.gradeNames[i] + QLatin1Char(';');
        batch.write(ClassSection, key + ClassCountSuffix, numberText(info.ClassCount));
        batch.write(ClassSection, key + PeriodsPerDaySuffix, numberText(info.PeriodsPerDay));
        batch.write(DailyPeriodsSection, key + PeriodsPerDaySuffix,
                    DayPeriodsText(info.MorningPeriods, info.AfternoonPeriods, info.EveningPeriods));
    }
    batch.write(ClassSection, GradeNamesKey, nameList);
    const GradeInfo &m = structure.maxima;
    batch.write(DailyPeriodsSection, MaxDailyPeriodsKey,
                DayPeriodsText(m.MorningPeriods, m.AfternoonPeriods, m.EveningPeriods));
    batch.write(TermSection, TermKey, TermText(form.startYear, form.endYear, form.semester));
    batch.write(SchoolNameSection, SchoolNameKey, form.schoolName);
    batch.write(SchoolTypeSection, SchoolTypeKey, form.schoolType);
    batch.write(GradeCountSection, CountKey, numberText(form.grades.size()));
    batch.write(WorkDaysSection, CountKey, form.days);
}

bool SaveSchoolSettings(AppState &state, Prompts &prompts, DocumentHost &host, const SchoolForm &form)
{
    // Answering No goes on with the save, and the reload at the end then drops the unsaved
    // adjustments.
    if (state.document.gDocumentModified && prompts.ask(schooltext::UnsavedTimetableQuestion, MessageIcon::Question)
        && !SaveTimetable(state, prompts, host))
        return false;
    const SchoolStructure structure = StructureOfForm(form);
    // The old layout has to be read before the commit replaces it in the document.
    // RelocateStoredLessons needs both layouts to move the lessons from their old places to the
    // new ones.
    const GridGeometry before = StoredGridGeometry(state.document.gDocumentPath);

    DocumentBatch batch(state.document.gDocumentPath, ProgramDocumentPassword());
    WriteSchoolSections(batch, form);
    RelocateStoredLessons(batch, before,
                          GridGeometry(structure.gradeNames, structure.gradeTable, structure.days,
                                       structure.maxima.PeriodsPerDay));
    // The subjects' totals count the classes there are now.
    SchoolStructureState recounted;
    // The totals are counted on a local structure, because state.structure must keep its old
    // values until the commit has succeeded.
    recounted.gGradeTable = structure.gradeTable;
    recounted.gMaxDailyPeriods = structure.maxima;
    recounted.gDaysPerWeek = structure.days;
    RecountSubjectTotals(batch, recounted);
    if (!batch.commit()) {
        prompts.message(schooltext::SaveFailedMessage, MessageIcon::Information);
        return false;
    }

    // From here on the document holds the new settings, and the state follows it. The structure is
    // loaded before the grid is built, since BuildDayColumnsGrid takes it as input, and
    // LoadDocument comes last.
    state.structure.gGradeTable = structure.gradeTable;
    state.structure.gDaysPerWeek = structure.days;
    state.structure.gMaxDailyPeriods.MorningPeriods = structure.maxima.MorningPeriods;
    state.structure.gMaxDailyPeriods.AfternoonPeriods = structure.maxima.AfternoonPeriods;
    state.structure.gMaxDailyPeriods.EveningPeriods = structure.maxima.EveningPeriods;
    LoadSchoolStructure(state.document, state.structure);
    BuildDayColumnsGrid(state.document, state.structure, state.grid);
    host.setWindowCaption(documenttext::ProgramName + QStringLiteral(" - ") + state.document.gDocumentPath);
    LoadDocument(state, prompts, host);
    return true;
}

void FitGridRowHeightAfterSchoolSave(MasterGrid &grid, const QString &screenKind, const DocumentHost &host)
{
    const int rows = grid.rowCount();
    // Guards the division below, as an empty grid has no row to share the height.
    if (rows <= 0)
        return;
    const int height = screenKind == QStringLiteral("方屏") ? host.mainWindowHeight() : host.gridHeight();
    // Rounded to the nearest pixel: a height of 900 over 41 rows is 21.95 and gives rows of 22.
    grid.setDefaultRowHeight(static_cast<int>(std::lround(double(height) / rows)));
}

} // namespace kelvor
