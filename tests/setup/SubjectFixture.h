#pragma once

#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "setup/SubjectGrid.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kelvor::test {

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A school of three grades with 2, 2 and 3 classes, 5 days of 4+3+0 periods (35 a week)
// and three teachers.
inline const char *const SchoolText =
    "[班级设置]\r\n年级名称=一年级;二年级;三年级;\r\n一年级班级数=2\r\n二年级班级数=2\r\n三年级班级数=3\r\n"
    "[教师任课设置]\r\n教师名单=甲,乙,丙,\r\n教师数=3\r\n";

// A fixture with that school in a document of its own program folder.
class SubjectTest : public HomeTest {
protected:
    void SetUp() override
    {
        state.document.gDocumentPath = home.file(QStringLiteral("课表.QKT"));
        writeDocument(u(SchoolText));
        for (int classes : {2, 2, 3}) {
            GradeInfo grade;
            grade.ClassCount = classes;
            state.structure.gGradeTable << grade;
        }
        state.structure.gMaxDailyPeriods.MorningPeriods = 4;
        state.structure.gMaxDailyPeriods.AfternoonPeriods = 3;
        state.structure.gMaxDailyPeriods.PeriodsPerDay = 7;
        state.structure.gDaysPerWeek = 5;
    }

    void writeDocument(const QString &text)
    {
        ASSERT_TRUE(WriteDocumentText(state.document.gDocumentPath, ProgramDocumentPassword(), text));
    }
    QString documentText() const
    {
        return ReadDocumentText(state.document.gDocumentPath, ProgramDocumentPassword());
    }
    QString read(const char *section, const char *key) const
    {
        return ReadDocumentValue(state.document.gDocumentPath, ProgramDocumentPassword(), u(section), u(key));
    }

    AppState state;
};

// A grid over the three grades with subject rows of (name, alias, 兼职, grade 1, 2, 3).
inline SubjectGrid makeGrid(const QList<QStringList> &subjects, int capacity = 35)
{
    SubjectGrid grid({u("一年级"), u("二年级"), u("三年级")}, {2, 2, 3});
    grid.setCapacity(capacity);
    grid.setRowCount(int(subjects.size()) + 1);
    for (int r = 0; r < subjects.size(); ++r)
        for (int c = 0; c < subjects.at(r).size(); ++c)
            grid.setText(r + 1, c, subjects.at(r).at(c));
    grid.RecomputeSubjectTotals();
    grid.colourPartTimeColumn();
    grid.CheckSubjectCapacity(0);
    return grid;
}

// The texts of one row.
inline QStringList rowTexts(const SubjectGrid &grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c)
        texts << grid.text(row, c);
    return texts;
}

} // namespace kelvor::test
