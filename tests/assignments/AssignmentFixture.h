#pragma once

#include "document/AppState.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "document/LessonCell.h"
#include "document/ScheduleRecord.h"
#include "platform/ProgramFolder.h"
#include "support/RecordingHost.h"
#include "support/TestHome.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kelvor::test {

inline QString u8(const char *text) { return QString::fromUtf8(text); }

// 张三 teaches 语文 in 一年级(1)班 and part-time 书法; 李四 数学 in 一年级(1)班; 王五 nothing.
// Open for a teacher: 书法 in 一年级(1)班, everything in 一年级(2)班, 语文 and 数学 in 二年级(1)班.
inline const QString FewAssignments = QStringLiteral(
    "[教师任课设置]\r\n"
    "张三=9|一年级(1)班 语文 6 节,兼职 书法 3 节,\r\n"
    "李四=5|一年级(1)班 数学 5 节,\r\n"
    "王五=0|\r\n"
    "教师数=3\r\n"
    "教师名单=张三,李四,王五,\r\n");

// A small school: 一年级 with two classes, 二年级 with one; subjects 语文, 数学 and 书法
// (part-time in 一年级, and 3 part-time periods for the whole school); teachers 张三, 李四,
// 王五 with head teachers for 一年级; a document of this program (its creation section).
inline const QString SchoolSections = QStringLiteral(
    "[排课文件创建信息]\r\n"
    "软件名=Kelvor排课系统\r\n"
    "版本号=5.8\r\n"
    "[年级数]\r\n"
    "数量=2\r\n"
    "[班级设置]\r\n"
    "年级名称=一年级;二年级;\r\n"
    "一年级班级数=2\r\n"
    "二年级班级数=1\r\n"
    "[每天节数设置]\r\n"
    "一年级每天节数=3+3+0\r\n"
    "二年级每天节数=3+3+0\r\n"
    "每天最高节数=3+3+0\r\n"
    "[科目设置]\r\n"
    "科目数=3\r\n"
    "科目1=语文\r\n"
    "科目2=数学\r\n"
    "科目3=书法\r\n"
    "课时总数=40\r\n"
    "[各科周课时设置]\r\n"
    "一年级语文节数=6\r\n"
    "一年级数学节数=5\r\n"
    "一年级书法节数=2\r\n"
    "二年级语文节数=7\r\n"
    "二年级数学节数=5\r\n"
    "兼职书法节数=3\r\n"
    "[兼职科目]\r\n"
    "兼职=书法,\r\n"
    "[科目条件优先级]\r\n"
    "语文=3\r\n");

inline const QString HeadTeacherSection = QStringLiteral(
    "[班级任课]\r\n"
    "一年级(1)班班主任教师=张三\r\n"
    "一年级(2)班班主任教师=李四\r\n"
    "一年级(1)班语文教师=张三\r\n");

// 张三 teaches 语文 in 一年级 and 书法 part-time; 李四 数学 in both grades; 王五 nothing.
inline const QString TeacherSectionText = QStringLiteral(
    "[教师任课设置]\r\n"
    "张三=14|一年级(1)班 语文 6 节,一年级(2)班 语文 6 节,一年级(1)班 书法 2 节,\r\n"
    "李四=15|一年级(1)班 数学 5 节,一年级(2)班 数学 5 节,二年级(1)班 数学 5 节\r\n"
    "王五=0|\r\n"
    "教师数=3\r\n"
    "教师名单=张三,李四,王五,\r\n");

// A document of the given text in the timetable folder; an existing one is replaced.
inline QString WriteDocument(const QString &name, const QString &text)
{
    QDir().mkpath(timetableFolder());
    const QString path = joinPath(timetableFolder(), name + QStringLiteral(".QKT"));
    EXPECT_TRUE(WriteDocumentText(path, ProgramDocumentPassword(), text));
    return path;
}

inline QString DocumentText(const QString &path)
{
    return ReadDocumentText(path, ProgramDocumentPassword());
}

inline QString DocumentValue(const QString &path, const QString &section, const QString &key)
{
    return ReadDocumentValue(path, ProgramDocumentPassword(), section, key);
}

// The lines of one section, without its header; empty when the section is missing.
inline QStringList SectionLines(const QString &path, const QString &section)
{
    QStringList lines;
    bool inside = false;
    for (const QString &line : DocumentText(path).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// A state with the document open and its school structure loaded.
inline void OpenDocumentIn(AppState &state, const QString &path)
{
    state.document.gDocumentPath = path;
    LoadSchoolStructure(state.document, state.structure);
}

// The state of a school whose master grid (DayColumnsLayout: 6 periods, 5 days, classes
// 一年级(1)班, 一年级(2)班, 二年级(1)班 in columns 1 to 3 of each day) can hold lessons.
class GridLessonsTest : public HomeTest {
protected:
    // A lesson of the master grid: period p (1..6), day d (1..5), class k (1..3).
    void place(int p, int d, int k, const char *subject, const char *teacher, bool counted = true)
    {
        state.grid.gMasterGrid.setText(p + 1, (d - 1) * 3 + k, LessonCellText(u8(subject), u8(teacher)));
        if (counted)
            ++state.scheduler.gPlacedLessonCount;
    }
    QString lesson(int p, int d, int k) const { return state.grid.gMasterGrid.text(p + 1, (d - 1) * 3 + k); }
    // The unplaced entry of a teacher; "-" when the teacher has no record.
    QString unplaced(const char *teacher) const
    {
        for (const ScheduleRecord &record : state.scheduler.gUnplacedLessonBuffer)
            if (record.Teacher == u8(teacher))
                return record.Subject;
        return QStringLiteral("-");
    }

    AppState state;
    RecordingHost host;
    QString path;
};

} // namespace kelvor::test
