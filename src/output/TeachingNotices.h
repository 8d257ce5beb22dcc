#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvor {

struct AllocationTable;
class Printing;
class WordPrintRun;

// The teaching notices: one page per teacher of the allocation grid's teacher view, with the
// teacher's duties and weekly total, signed with a unit and a date.
namespace noticetext {
inline const QString Title = QStringLiteral("任 课 通 知 书");
inline const QString Address = QStringLiteral("老师：");
inline const QString Opening =
    QStringLiteral("    经学校研究，本学期你所担任的教育教学工作及工作量为：");
inline const QString TotalBefore = QStringLiteral("，每周总课时");
inline const QString TotalAfter = QStringLiteral("节。");
inline const QString Closing =
    QStringLiteral("请收到本通知后按教务处的课表开展教学工作和本通知上安排的其它工作。");
inline const QString JobName = QStringLiteral("任课通知");
inline const QString LineEnd = QStringLiteral("\r\n");
} // namespace noticetext

// Which teacher rows get a notice: every row, or positions first to last (grid rows, row 0
// being the header).
struct NoticeChoice {
    bool all = true;
    int first = 1;
    int last = 1;
    bool operator==(const NoticeChoice &) const = default;
    static NoticeChoice everyTeacher() { return {}; }
    static NoticeChoice range(int first, int last) { return {false, first, last}; }
};

// Everything one run reads, taken once at its start.
struct NoticeRun {
    NoticeChoice choice;
    QString unit;   // the signature's unit
    QString date;   // the signature's date
    bool a4 = true; // A4 portrait with 25 mm margins; otherwise the printer's own page
};

// The name as printed: a name of 4 GBK bytes whose first 2 bytes end on a character gets two
// blanks there (张三 → "张  三"); any other name unchanged.
QString NoticeName(const QString &name);

// One duty as printed, rewritten from the cell's four fields (class, subject, count, "节"):
// class, subject, count and "节"; a part-time subject ("(兼)") reads "任", class, subject,
// "(折合课时", count, "节)". The class "兼职" is left out. A cell of another shape prints
// with its blanks removed.
QString NoticeDutyItem(const QString &cell);

// The duties of a teacher row: the cells from column 2 up to the first empty one, rewritten
// and joined with "、".
QString NoticeDutyList(const QStringList &row);

// The white filler that moves the shorter signature line: nothing, "." or n blanks and ".".
QString SignatureFiller(int k);

// The grid rows the choice names, cut to the teacher rows present; rows with an empty name
// are left out.
QList<int> NoticeRows(const AllocationTable &teacherView, const NoticeChoice &choice);

// Appends the notice of one teacher row.
void WriteTeachingNotice(WordPrintRun &run, const QStringList &row, const QString &termLine,
                         const QString &unit, const QString &date);

// Writes the notices of the chosen rows, each after the first on a new page. Returns how
// many were written.
int WriteTeachingNotices(WordPrintRun &run, const AllocationTable &teacherView,
                         const NoticeRun &notices, const QString &term);

// Writes the notices and prints them as one job. Nothing is shown when no row is chosen.
// Returns how many notices there were.
int PrintTeachingNotices(const AllocationTable &teacherView, const NoticeRun &notices,
                         const QString &term, Printing &printing);

} // namespace kelvor
