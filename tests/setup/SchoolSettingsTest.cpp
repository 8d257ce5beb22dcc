/*
 * Checks the school settings from the proposed defaults through validation to saving, and what a
 * changed structure does to the stored week. A form is read from the document or built by hand,
 * passed through ValidateSchoolForm, which also fills in blank counts, and handed to
 * SaveSchoolSettings, which writes the sections and reloads the grid. Lessons are followed by
 * class label, day and period, because their row and column shift when classes, days or periods
 * change. The SetupTest cases share one loaded state, document and prompt script within a test.
 */
#include "SetupFixture.h"

#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/TimetableSections.h"
#include "document/LessonRules.h"
#include "platform/ProgramFolder.h"
#include "setup/SchoolSettings.h"
#include "setup/StructureChange.h"
#include "document/TimetableSave.h"
#include "document/LessonRules.h"
#include "document/LessonCell.h"

#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list)
        out << QString::fromUtf8(name);
    return out;
}

TEST(SchoolSettingsTest, DefaultGradeNamesByTypeAndCount)
{
    // The type decides where the numbering starts: 初中 at 七年级, 高中 at 高一年级, and 完全中学 runs through
    // both in turn. 小学(有学前班) puts 学前班 in front, so its seven names reach 六年级 as the six of
    // 小学(无学前班) do. An empty type is numbered from 一年级.
    const struct {
        const char *type;
        int count;
        QStringList expected;
    } cases[] = {
        {"完全中学", 6, names({"七年级", "八年级", "九年级", "高一年级", "高二年级", "高三年级"})},
        {"小学(有学前班)", 7, names({"学前班", "一年级", "二年级", "三年级", "四年级", "五年级", "六年级"})},
        {"小学(无学前班)", 6, names({"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"})},
        {"初中", 3, names({"七年级", "八年级", "九年级"})},
        {"高中", 3, names({"高一年级", "高二年级", "高三年级"})},
        {"高中", 4, names({"高一年级", "高二年级", "高三年级", "高一三年级"})},
        {"职业高中", 2, names({"高一年级", "高二年级"})},
        {"九年制学校", 9, names({"一年级", "二年级", "三年级", "四年级", "五年级", "六年级", "七年级", "八年级", "九年级"})},
        {"职业院校", 4, names({"一年级", "二年级", "三年级", "四年级"})},
        {"", 2, names({"一年级", "二年级"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.count));
        EXPECT_EQ(DefaultGradeNames(QString::fromUtf8(c.type), c.count), c.expected);
    }
    // The cells are name, classes, morning, afternoon and evening periods: one class with 3 + 3 +
    // 0 periods is proposed.
    EXPECT_EQ(DefaultGradeRow(QStringLiteral("七年级")).cells,
              (std::array<QString, 5>{QStringLiteral("七年级"), "1", "3", "3", "0"}));
}

TEST(SchoolSettingsTest, GradeCountListAndNumerals)
{
    const QList<int> counts = {7, 6, 3, 3, 6, 3, 9, 4};
    // ASSERT stops the test if the list has another length, since the loop below indexes both
    // lists up to 7.
    ASSERT_EQ(SchoolTypes().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GradeCountForType(SchoolTypes()[i]), counts[i]) << SchoolTypes()[i].toStdString();
    // A type that is not in the list falls back to 6 grades.
    EXPECT_EQ(GradeCountForType(QStringLiteral("大学")), 6);
    EXPECT_EQ(ChineseNumeral(9), QStringLiteral("九"));
    // The tens digit is written out even when it is 1, so 10 is 一十 and not the everyday 十.
    EXPECT_EQ(ChineseNumeral(10), QStringLiteral("一十"));
    EXPECT_EQ(ChineseNumeral(13), QStringLiteral("一十三"));
    EXPECT_EQ(ChineseNumeral(20), QStringLiteral("二十"));
}

TEST(SchoolSettingsTest, GradeKeysAndClassLabels)
{
    // 年级 is appended unless the name already ends with it. 高一 and 高一年级 therefore share one key,
    // which the form check below rejects as a duplicate.
    const struct {
        const char *name, *key;
    } cases[] = {{"一年级", "一年级"}, {"学前班", "学前班年级"}, {"高一年级", "高一年级"}, {"高一", "高一年级"}, {"年级", "年级"}};
    for (const auto &c : cases)
        EXPECT_EQ(GradeKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
    // Document keys are built from the grade key, so 学前班 is stored with 年级 in the middle.
    EXPECT_EQ(GradeKey(QStringLiteral("学前班")) + school::ClassCountSuffix, QStringLiteral("学前班年级班级数"));
    // The label shown for a class uses the plain name, without the 年级 of the key.
    EXPECT_EQ(ClassLabel(QStringLiteral("学前班"), 2), QStringLiteral("学前班(2)班"));
}

TEST(SchoolSettingsTest, TermProposedFromTheClock)
{
    // In March the school year that began the autumn before is still running, so 2025 gives 2024
    // and the second semester.
    EXPECT_EQ(DefaultTerm(QDate(2025, 3, 10)).startYear, QStringLiteral("2024"));
    EXPECT_EQ(DefaultTerm(QDate(2025, 3, 10)).semester, QStringLiteral("二"));
    // The change falls between 30 June and 1 July: from July on, the start year is the current
    // year.
    EXPECT_EQ(DefaultTerm(QDate(2025, 6, 30)).semester, QStringLiteral("二"));
    EXPECT_EQ(DefaultTerm(QDate(2025, 7, 1)).startYear, QStringLiteral("2025"));
    EXPECT_EQ(DefaultTerm(QDate(2025, 9, 1)).startYear, QStringLiteral("2025"));
    EXPECT_EQ(DefaultTerm(QDate(2025, 9, 1)).semester, QStringLiteral("一"));
    EXPECT_EQ(TermText("2024", "2025", QStringLiteral("一")), QStringLiteral("2024-2025学年度第一学期"));
}

// A form that passes every check.
SchoolForm goodForm()
{
    SchoolForm form;
    form.schoolType = QStringLiteral("初中");
    form.gradeCount = QStringLiteral("2");
    form.days = QStringLiteral("5");
    form.schoolName = QStringLiteral("城关中学");
    form.startYear = QStringLiteral("2024");
    form.endYear = QStringLiteral("2025");
    form.semester = QStringLiteral("一");
    // Two rows to match gradeCount. The tests below rely on the periods 4 + 2 + 0 and 3 + 4 + 0
    // and on the 3 + 2 classes.
    form.grades = {GradeRow{{QStringLiteral("七年级"), "3", "4", "2", "0"}},
                   GradeRow{{QStringLiteral("八年级"), "2", "3", "4", "0"}}};
    return form;
}

TEST(SchoolSettingsTest, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    using Edit = std::function<void(SchoolForm &)>;
    // Some cases break two fields at once, and the expected message shows which check comes first:
    // type before name, grade count before name, name before semester. Row and column are 0 unless
    // a grade cell is at fault; then the row is the grade's position counted from 1 and the column
    // its cell index, so grades[1].cells[1] is reported as 2, 1.
    const struct {
        const char *what;
        Edit edit;
        QString message;
        SchoolField field;
        int row, column;
    } cases[] = {
        {"type and name empty", [](SchoolForm &f) { f.schoolType.clear(); f.schoolName.clear(); },
         QStringLiteral("请选择学校类型!"), SchoolField::SchoolType, 0, 0},
        {"no grade count", [](SchoolForm &f) { f.gradeCount = QStringLiteral("abc"); f.schoolName.clear(); },
         QStringLiteral("请选择年级数!"), SchoolField::GradeCount, 0, 0},
        {"no days", [](SchoolForm &f) { f.days.clear(); }, QStringLiteral("请选择每周上课天数!"), SchoolField::Days, 0, 0},
        {"no name", [](SchoolForm &f) { f.schoolName.clear(); f.semester.clear(); },
         QStringLiteral("请填入校名!"), SchoolField::SchoolName, 0, 0},
        {"no start year", [](SchoolForm &f) { f.startYear.clear(); }, QStringLiteral("请选择学年度!"), SchoolField::StartYear, 0, 0},
        {"no end year", [](SchoolForm &f) { f.endYear.clear(); }, QStringLiteral("请选择学年度!"), SchoolField::EndYear, 0, 0},
        {"no semester", [](SchoolForm &f) { f.semester.clear(); }, QStringLiteral("请选择学期!"), SchoolField::Semester, 0, 0},
        {"21 grades", [](SchoolForm &f) { f.gradeCount = QStringLiteral("21"); },
         QStringLiteral("年级数只能是1到20!"), SchoolField::GradeCount, 0, 0},
        {"negative grades", [](SchoolForm &f) { f.gradeCount = QStringLiteral("-2"); },
         QStringLiteral("年级数只能是1到20!"), SchoolField::GradeCount, 0, 0},
        {"blank grade name", [](SchoolForm &f) { f.grades[1].cells[0] = QStringLiteral("  "); },
         QStringLiteral("请填入第2个年级的名称!"), SchoolField::GradeCell, 2, 0},
        {"grade name with ;", [](SchoolForm &f) { f.grades[0].cells[0] = QStringLiteral("七;八"); },
         QStringLiteral("年级名称不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行"),
         SchoolField::GradeCell, 1, 0},
        {"grade name with a line break", [](SchoolForm &f) { f.grades[0].cells[0] = QStringLiteral("七\n"); },
         QStringLiteral("年级名称不能含有这些标点符号:\"|\"\",\"\";\"\"@\"\"、\"\"=\"\"[\"\"]\"及换行"),
         SchoolField::GradeCell, 1, 0},
        {"same grade key", [](SchoolForm &f) { f.grades[0].cells[0] = QStringLiteral("高一"); f.grades[1].cells[0] = QStringLiteral("高一年级"); },
         QStringLiteral("年级名称有重复:高一年级"), SchoolField::GradeCell, 2, 0},
        {"100 classes", [](SchoolForm &f) { f.grades[1].cells[1] = QStringLiteral("100"); },
         QStringLiteral("八年级的班数只能是0到99!"), SchoolField::GradeCell, 2, 1},
        {"letters for classes", [](SchoolForm &f) { f.grades[1].cells[1] = QStringLiteral("abc"); },
         QStringLiteral("八年级的班数只能是0到99!"), SchoolField::GradeCell, 2, 1},
        {"a number with letters after it", [](SchoolForm &f) { f.grades[0].cells[1] = QStringLiteral("3班"); },
         QStringLiteral("七年级的班数只能是0到99!"), SchoolField::GradeCell, 1, 1},
        {"letters for afternoon periods", [](SchoolForm &f) { f.grades[0].cells[3] = QStringLiteral("x"); },
         QStringLiteral("七年级的下午节数只能是0到12!"), SchoolField::GradeCell, 1, 3},
        {"13 morning periods", [](SchoolForm &f) { f.grades[0].cells[2] = QStringLiteral("13"); },
         QStringLiteral("七年级的上午节数只能是0到12!"), SchoolField::GradeCell, 1, 2},
        {"negative evening periods", [](SchoolForm &f) { f.grades[0].cells[4] = QStringLiteral("-1"); },
         QStringLiteral("七年级的晚上节数只能是0到12!"), SchoolField::GradeCell, 1, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh valid form, so one edit cannot influence the next.
        SchoolForm form = goodForm();
        c.edit(form);
        const auto failure = ValidateSchoolForm(form);
        // ASSERT, because the failure is dereferenced on the following line.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, (SchoolCheckFailure{c.message, c.field, c.row, c.column}));
    }
    // Validation also changes the form: an empty count is accepted and becomes 0. Callers have to
    // pass on the same object they validated.
    SchoolForm form = goodForm();
    form.grades[0].cells[4].clear();
    form.grades[1].cells[1].clear();
    form.grades[1].cells[0] = QStringLiteral("八年级 "); // blanks around a name are kept
    EXPECT_FALSE(ValidateSchoolForm(form).has_value());
    EXPECT_EQ(form.grades[0].cells[4], QStringLiteral("0"));
    EXPECT_EQ(form.grades[1].cells[1], QStringLiteral("0"));
    EXPECT_EQ(form.grades[1].cells[0], QStringLiteral("八年级 "));
}

TEST_F(SetupTest, ReadsTheFormFromTheDocument)
{
    const SchoolDocument doc = loadSchool(SmallSchoolSpec());
    // The end year is deliberately two years after the start, to show that it is computed and not
    // read.
    EXPECT_TRUE(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::TermSection, school::TermKey,
                       QStringLiteral("2023-2025学年度第二学期")));
    // With no third part the evening cell is read as empty, not as 0; validation would turn it
    // into 0.
    EXPECT_TRUE(WriteDocumentValue(doc.path, ProgramDocumentPassword(), school::DailyPeriodsSection,
                       QStringLiteral("二年级每天节数"), QStringLiteral("2+2")));
    // The date would propose 2025, but the term stored in the document wins. It matters just for a
    // document without a term, as in the second half of this test.
    const SchoolForm form = ReadSchoolForm(doc.path, QDate(2025, 9, 1));
    EXPECT_EQ(form.schoolType, QStringLiteral("小学(无学前班)"));
    EXPECT_EQ(form.gradeCount, QStringLiteral("2"));
    EXPECT_EQ(form.days, QStringLiteral("5"));
    EXPECT_EQ(form.schoolName, QStringLiteral("Kelvor实验中学"));
    EXPECT_EQ(form.startYear, QStringLiteral("2023"));
    EXPECT_EQ(form.endYear, QStringLiteral("2024")) << "the end year is always the start year + 1";
    EXPECT_EQ(form.semester, QStringLiteral("二"));
    EXPECT_EQ(form.grades, (QList<GradeRow>{GradeRow{{QStringLiteral("一年级"), "3", "1", "1", "1"}},
                                            GradeRow{{QStringLiteral("二年级"), "1", "2", "2", ""}}}));

    // A document without school sections.
    const QString empty = joinPath(timetableFolder(), QStringLiteral("空.QKT"));
    // An empty file has no sections, so the form holds the defaults: 5 days and the term proposed
    // for March 2025. The other fields stay empty.
    writeBytes(empty, QByteArray());
    const SchoolForm blank = ReadSchoolForm(empty, QDate(2025, 3, 10));
    SchoolForm expected;
    expected.days = QStringLiteral("5");
    expected.startYear = QStringLiteral("2024");
    expected.endYear = QStringLiteral("2025");
    expected.semester = QStringLiteral("二");
    EXPECT_EQ(blank, expected);
}

// The lines of one section of a document, its header included.
QString sectionText(const QString &path, const QString &section)
{
    const QString text = DocumentTextOf(path);
    // Brackets and line break are part of the search, so a section whose name merely begins or
    // ends with this one does not match.
    const qsizetype start = text.indexOf(QLatin1Char('[') + section + QStringLiteral("]\r\n"));
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\r\n["), start);
    // `end` points at the line break before the next header; adding 2 keeps that break, so the
    // last line is returned complete. The last section runs to the end of the text.
    return end < 0 ? text.mid(start) : text.mid(start, end + 2 - start);
}

TEST_F(SetupTest, SaveWritesTheSchoolSectionsInOrderAndRebuildsTheGrid)
{
    const SchoolDocument doc = loadSchool(SmallSchoolSpec());
    SchoolForm form = goodForm();
    form.days = QStringLiteral("6");
    // Asserted first, so that a failing save cannot be caused by an invalid form.
    ASSERT_FALSE(ValidateSchoolForm(form).has_value());
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));

    EXPECT_EQ(sectionText(doc.path, school::ClassSection),
              QStringLiteral("[班级设置]\r\n七年级班级数=3\r\n七年级每天节数=6\r\n八年级班级数=2\r\n"
                             "八年级每天节数=7\r\n年级名称=七年级;八年级;\r\n"));
    // The maximum is taken for each part of the day: morning max(4, 3) = 4, afternoon max(2, 4) =
    // 4, evening 0. The sum is 8, more than either grade's own 6 or 7.
    EXPECT_EQ(sectionText(doc.path, school::DailyPeriodsSection),
              QStringLiteral("[每天节数设置]\r\n七年级每天节数=4+2+0\r\n八年级每天节数=3+4+0\r\n"
                             "每天最高节数=4+4+0\r\n"));
    const QString text = DocumentTextOf(doc.path);
    EXPECT_LT(text.indexOf(QStringLiteral("[班级设置]")), text.indexOf(QStringLiteral("[每天节数设置]")))
        << "both sections are written anew, 班级设置 first";
    const auto read = [&](const QString &section, const QString &key) {
        return ReadDocumentValue(doc.path, ProgramDocumentPassword(), section, key);
    };
    EXPECT_EQ(read(school::TermSection, school::TermKey), QStringLiteral("2024-2025学年度第一学期"));
    EXPECT_EQ(read(school::SchoolNameSection, school::SchoolNameKey), QStringLiteral("城关中学"));
    EXPECT_EQ(read(school::SchoolTypeSection, school::SchoolTypeKey), QStringLiteral("初中"));
    EXPECT_EQ(read(school::GradeCountSection, school::CountKey), QStringLiteral("2"));
    EXPECT_EQ(read(school::WorkDaysSection, school::CountKey), QStringLiteral("6"));

    // The third number is the day's total: 4 + 2 + 0 = 6 and 3 + 4 + 0 = 7.
    EXPECT_EQ(state.structure.gGradeTable, (QList<GradeInfo>{{3, 0, 6, 4, 2, 0}, {2, 0, 7, 3, 4, 0}}));
    EXPECT_EQ(state.structure.gMaxDailyPeriods, (GradeInfo{0, 0, 8, 4, 4, 0}));
    EXPECT_EQ(state.structure.gDaysPerWeek, 6);
    // 8 periods below two heading rows.
    EXPECT_EQ(state.grid.gMasterGrid.rowCount(), 8 + 2);
    // 6 days of 3 + 2 = 5 classes, plus the column of period labels.
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), 6 * 5 + 1);
    // The classes of 七年级 take columns 1 to 3, so 八年级 starts at 4. Column 30 = 5 * 5 + 5 is the
    // fifth class on day 6.
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 4), QStringLiteral("八年级(1)班"));
    EXPECT_EQ(state.grid.gMasterGrid.text(1, 30), QStringLiteral("八年级(2)班"));
    // Row 9 is period 8, since period 1 stands in row 2.
    EXPECT_EQ(state.grid.gMasterGrid.text(9, 0), QStringLiteral("第8节"));
    EXPECT_EQ(host.caption, QStringLiteral("Kelvor排课系统 - ") + doc.path);
    // Every class was renamed, so every placed lesson waits in the unplaced section.
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, 0);
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, doc.school.unplacedLessons + doc.school.placedLessons);
}

TEST_F(SetupTest, AFailedWriteSaysSoAndChangesNothing)
{
    loadSchool(SmallSchoolSpec());
    // A full copy, taken before the path is changed, to compare the structure and grid with
    // afterwards.
    const AppState before = state;
    // Points the loaded state at a file that does not exist, so the write must fail while
    // everything in memory is still valid.
    state.document.gDocumentPath = joinPath(timetableFolder(), QStringLiteral("不存在.QKT"));
    prompts.expectMessage(QStringLiteral("学校设置没有保存:课表文件不能写入,请检查文件是否存在、是否可写!"),
                          MessageIcon::Information);
    EXPECT_FALSE(SaveSchoolSettings(state, prompts, host, goodForm()));
    EXPECT_EQ(state.structure.gGradeTable, before.structure.gGradeTable);
    EXPECT_EQ(state.grid.gMasterGrid.columnCount(), before.grid.gMasterGrid.columnCount());
}

TEST_F(SetupTest, ASchoolSaveAsksAboutUnsavedHandMovesFirst)
{
    const SchoolDocument doc = loadSchool(SmallSchoolSpec());
    MasterGrid &grid = state.grid.gMasterGrid;
    int other = 3; // a period of the same class with another lesson
    while (other < grid.rowCount() && grid.text(other, 1) == grid.text(2, 1))
        ++other;
    // Without a second lesson in this column the swap would change nothing, so the test stops
    // here.
    ASSERT_LT(other, grid.rowCount());
    const QString first = grid.text(2, 1);
    const QString second = grid.text(other, 1);
    // Swaps the two texts as a move by hand would and sets the modified flag, which makes the save
    // ask its question. The texts were taken before the first move, so calling it again gives the
    // same arrangement.
    const auto handMove = [&] {
        grid.setText(2, 1, second);
        grid.setText(other, 1, first);
        state.document.gDocumentModified = true;
    };
    // Read from the document, so its structure is unchanged and the name is the one field edited
    // below.
    SchoolForm form = ReadSchoolForm(doc.path, QDate(2025, 9, 1));
    form.schoolName = QStringLiteral("新校名");
    ASSERT_FALSE(ValidateSchoolForm(form).has_value());

    // No: the school is saved and the week comes back as it was stored.
    handMove();
    prompts.expectQuestion(QStringLiteral("总课表有未保存的调整,要先保存吗?"), false, MessageIcon::Question);
    // Saving ends with a reload, which is why a declined question throws the swap away and the
    // stored order returns.
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));
    EXPECT_EQ(grid.text(2, 1), first);
    EXPECT_TRUE(DocumentTextOf(doc.path).contains(QStringLiteral("新校名")));

    // Yes: the week is saved first, so the reload keeps the move.
    handMove();
    prompts.expectQuestion(QStringLiteral("总课表有未保存的调整,要先保存吗?"), true, MessageIcon::Question);
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));
    // The stored week now holds the swapped order; the last part of the test starts from it.
    EXPECT_EQ(grid.text(2, 1), second);
    EXPECT_EQ(grid.text(other, 1), first);
    EXPECT_FALSE(state.document.gDocumentModified);

    // A timetable save that fails stops the school save: the document stays as it was.
    grid.setText(2, 1, LessonCellText(QStringLiteral("语文"), QStringLiteral("王伟😀"))); // not in GBK
    state.document.gDocumentModified = true;
    form.schoolName = QStringLiteral("另一个校名");
    // The text before the attempt, compared below to show that neither the lesson nor the new
    // school name was written.
    const QString before = DocumentTextOf(doc.path);
    // Two prompts in this order: the question is answered with yes, and then the timetable save
    // reports its failure.
    prompts.expectQuestion(QStringLiteral("总课表有未保存的调整,要先保存吗?"), true, MessageIcon::Question)
        .expectMessage(QStringLiteral("课表没有保存:课表文件不能写入,请检查文件是否存在、是否可写!\n有GBK不能表示的文字"), MessageIcon::Warning);
    EXPECT_FALSE(SaveSchoolSettings(state, prompts, host, form));
    EXPECT_EQ(DocumentTextOf(doc.path), before);
    // The flag stays set, so the unsaved change is still known as such after the failure.
    EXPECT_TRUE(state.document.gDocumentModified);
    EXPECT_TRUE(prompts.allShown());
}

TEST(StructureChangeTest, UnplacedItemsCountUp)
{
    // An empty entry gets its first item with a count of 1 and a closing comma.
    EXPECT_EQ(AddLessonToUnplacedEntry(QString(), QStringLiteral("一年级(1)班"), QStringLiteral("语文")),
              QStringLiteral("一年级(1)班 语文 1 节,"));
    // Class and subject must both match for the count to rise. Here 语文 goes from 1 to 2 and the 数学
    // item keeps its place and count.
    EXPECT_EQ(AddLessonToUnplacedEntry(QStringLiteral("一年级(1)班 数学 2 节,一年级(1)班 语文 1 节,"),
                                QStringLiteral("一年级(1)班"), QStringLiteral("语文")),
              QStringLiteral("一年级(1)班 数学 2 节,一年级(1)班 语文 2 节,"));
    // The same subject in another class is a different item, so a new one is appended. The missing
    // comma after the old item is supplied.
    EXPECT_EQ(AddLessonToUnplacedEntry(QStringLiteral("一年级(2)班 语文 3 节"), QStringLiteral("一年级(1)班"),
                                QStringLiteral("语文")),
              QStringLiteral("一年级(2)班 语文 3 节,一年级(1)班 语文 1 节,"));
}

TEST(StructureChangeTest, GeometryFindsClassDayAndPeriod)
{
    // Two grades with 2 + 1 classes, 5 days and 4 periods: lessons occupy rows 2 to 5 and columns
    // 1 to 5 * 3 = 15.
    const GridGeometry g({QStringLiteral("一年级"), QStringLiteral("二年级")},
                         {GradeInfo{2, 0, 0, 0, 0, 0}, GradeInfo{1, 0, 0, 0, 0, 0}}, 5, 4);
    // Row 3 - 1 gives period 2. Column 5 gives (5 - 1) / 3 = 1 full day before it, hence day 2,
    // and the rest 1 means the second class.
    const auto slot = g.slotAt(3, 5); // period 2, day 2, class 2 of 3
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->classLabel, QStringLiteral("一年级(2)班"));
    EXPECT_EQ(slot->day, 2);
    EXPECT_EQ(slot->period, 2);
    // The three misses are a heading row, row 6 below the last period and column 16 behind the
    // last day.
    EXPECT_FALSE(g.slotAt(1, 1).has_value());
    EXPECT_FALSE(g.slotAt(6, 1).has_value());
    EXPECT_FALSE(g.slotAt(2, 16).has_value());
    // The way back: row 4 + 1 = 5 and column (5 - 1) * 3 + 3 = 15, the last cell of the grid.
    const auto cell = g.cellOf({QStringLiteral("二年级(1)班"), 5, 4});
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->row, 5);
    EXPECT_EQ(cell->column, 15);
    // An unknown class or a day beyond the week gives no cell, which is how a lesson that has lost
    // its place is recognised.
    EXPECT_FALSE(g.cellOf({QStringLiteral("三年级(1)班"), 1, 1}).has_value());
    EXPECT_FALSE(g.cellOf({QStringLiteral("一年级(1)班"), 6, 1}).has_value());
}

// Each placed lesson of a dump by its class label, day and period in a geometry.
QMap<QString, QString> lessonsBySlot(const QString &dump, const GridGeometry &g)
{
    // Keyed by text such as "二年级(1)班 2 1", which can be compared between two geometries and split
    // again at its blanks.
    QMap<QString, QString> out;
    for (const QString &entry : dump.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // An entry is row, column, subject and teacher. All four fields are read without a length
        // check, so the dump must be well formed.
        const QStringList f = entry.split(QLatin1Char(','));
        // Entries outside the geometry are left out. A size comparison with the map therefore
        // covers just the lessons that have a cell.
        const auto slot = g.slotAt(f[0].toInt(), f[1].toInt());
        if (slot)
            out.insert(QStringLiteral("%1 %2 %3").arg(slot->classLabel).arg(slot->day).arg(slot->period),
                       f[2] + QLatin1Char(',') + f[3]);
    }
    return out;
}

TEST_F(SetupTest, StructureChangeKeepsLessonsWithTheirClassOrBuffersThem)
{
    SchoolSpec spec = SmallSchoolSpec();
    spec.fixedEvery = 5;
    // With 4 classes, column 4 on day 1 is the fourth class, and row 4 is period 3.
    spec.noLessonCells = {{4, 4}}; // 二年级(1)班, day 1, period 3
    spec.placeWeek = true;
    const SchoolDocument doc = loadSchool(spec);
    // The buffer starts empty, so what it holds after the save comes from the structure change
    // alone.
    ASSERT_EQ(doc.school.unplacedLessons, 0);
    // Must be read before the save, which stores a new structure; the old dump can be understood
    // only with the old geometry.
    const GridGeometry before = StoredGridGeometry(doc.path);
    ASSERT_EQ(before.classCount(), 4);
    const QMap<QString, QString> placedBefore = lessonsBySlot(doc.school.placedDump, before);

    // 一年级 loses its third class and its evening period; one day less.
    SchoolForm form = ReadSchoolForm(doc.path, QDate(2025, 9, 1));
    // The new week has 4 days, 2 + 1 classes and 2 periods, so lessons can lose their place
    // through the day, the class or the period.
    form.days = QStringLiteral("4");
    form.grades[0].cells[1] = QStringLiteral("2");
    form.grades[0].cells[4] = QStringLiteral("0");
    form.grades[1].cells[4] = QStringLiteral("0");
    ASSERT_FALSE(ValidateSchoolForm(form).has_value());
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));
    const GridGeometry after = StoredGridGeometry(doc.path);
    ASSERT_EQ(after.classCount(), 3);
    ASSERT_EQ(after.periods(), 2);
    ASSERT_EQ(after.days(), 4);

    // Every lesson whose class, day and period still exist stands there, in the grid too.
    const auto read = [&](const QString &section, const QString &key) {
        return ReadDocumentValue(doc.path, ProgramDocumentPassword(), section, key);
    };
    // The stored dump is read with the new geometry, so both maps use the same keys although rows
    // and columns have moved.
    const QMap<QString, QString> placedAfter = lessonsBySlot(read(sections::Timetable, sections::PlacedLessonsKey), after);
    int kept = 0;
    int lost = 0;
    for (auto it = placedBefore.cbegin(); it != placedBefore.cend(); ++it) {
        const QStringList slot = it.key().split(QLatin1Char(' '));
        // A lesson is kept exactly when its old class, day and period still have a cell; it must
        // then be found under the same key with the same subject and teacher.
        if (after.cellOf({slot[0], slot[1].toInt(), slot[2].toInt()})) {
            EXPECT_EQ(placedAfter.value(it.key()), it.value()) << it.key().toStdString();
            ++kept;
        } else {
            ++lost;
        }
    }
    // Equal sizes rule out extra lessons, which the loop over the old week could not notice.
    EXPECT_EQ(placedAfter.size(), kept);
    // Both groups must occur, or one half of this test would pass without checking anything.
    EXPECT_GT(kept, 0);
    EXPECT_GT(lost, 0);
    EXPECT_EQ(read(sections::Timetable, sections::PlacedCountKey), QString::number(kept));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, kept);
    // One lesson followed through the move: with 4 classes it stood in column (2 - 1) * 4 + 4 = 8,
    // with 3 it stands in (2 - 1) * 3 + 3 = 6.
    const auto cell = after.cellOf({QStringLiteral("二年级(1)班"), 2, 1});
    ASSERT_TRUE(cell.has_value());
    // Relies on the generated week having a lesson in this slot; an empty value would split into
    // one part and lesson[1] would be out of range.
    const QStringList lesson = placedBefore.value(QStringLiteral("二年级(1)班 2 1")).split(QLatin1Char(','));
    EXPECT_EQ(state.grid.gMasterGrid.text(cell->row, cell->column), LessonCellText(lesson[0], lesson[1]));

    // The others wait in the unplaced section, counted, under their teachers.
    EXPECT_EQ(read(sections::Unplaced, sections::UnplacedTotalKey), QString::number(lost));
    EXPECT_EQ(state.scheduler.gUnplacedLessonCount, lost);
    int buffered = 0;
    // Subject holds a whole list here, with items like 一年级(1)班 语文 2 节. The third part between
    // blanks is the count, so the counts are summed instead of the items.
    for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
        for (const QString &item : record.Subject.split(QLatin1Char(','), Qt::SkipEmptyParts))
            buffered += item.section(QLatin1Char(' '), 2, 2).toInt();
    EXPECT_EQ(buffered, lost);

    // Fixed marks and the closed cell follow their classes; the closed period 3 is gone.
    for (const QString &entry : read(sections::Timetable, sections::FixedLessonsKey).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Row and column are already those of the new grid, so they can be looked up without
        // converting.
        const QStringList f = entry.split(QLatin1Char(','));
        EXPECT_EQ(state.grid.gMasterGrid.background(f[0].toInt(), f[1].toInt()), colours::FixedLessonColour);
    }
    // The closed cell was in period 3 and the week now has two periods, so its entry is removed
    // instead of moving to another period.
    EXPECT_EQ(read(sections::NoLessonSlots, sections::NoLessonSlotsKey), QString());
}

TEST_F(SetupTest, AnUnchangedStructureLeavesTheStoredWeekAlone)
{
    SchoolSpec spec = SmallSchoolSpec();
    // One closed cell is included to show that closed periods are left alone as well as lessons.
    spec.noLessonCells = {{4, 4}};
    const SchoolDocument doc = loadSchool(spec);
    SchoolForm form = ReadSchoolForm(doc.path, QDate(2025, 9, 1));
    // The name is the single edit, so the save must find the structure equal and skip the
    // rearranging.
    form.schoolName = QStringLiteral("新校名");
    ASSERT_TRUE(SaveSchoolSettings(state, prompts, host, form));
    // Compared as one text, so even the order of the entries has to stay as the generator wrote
    // it.
    EXPECT_EQ(ReadDocumentValue(doc.path, ProgramDocumentPassword(), sections::Timetable, sections::PlacedLessonsKey),
              doc.school.placedDump);
    EXPECT_EQ(ReadDocumentValue(doc.path, ProgramDocumentPassword(), sections::NoLessonSlots, sections::NoLessonSlotsKey),
              QStringLiteral("4,4"));
    EXPECT_EQ(state.scheduler.gPlacedLessonCount, doc.school.placedLessons);
    // The closed period also has to reappear in the reloaded grid, not just in the document.
    EXPECT_EQ(state.grid.gMasterGrid.text(4, 4), QStringLiteral("不排"));
}

} // namespace
