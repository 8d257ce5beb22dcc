#pragma once

#include <QMap>
#include <QString>

namespace kelvor {

struct SchoolStructureState;
class Prompts;

// What the extraction takes from another document: all assignments, or those of the ticked
// teachers, subjects or classes.
enum class ExtractionBasis { All = 0, ByTeacher = 1, BySubject = 2, ByClass = 3 };

namespace extracttext {
inline const QString Finished = QStringLiteral(
    "老师任课分配信息提取完毕,但部分信息可能因为与当前的班级、老师、科目不符而未取出，请自行检查!");
// Followed by the count and GoneClassesEnd when items of classes that no longer exist were left out.
inline const QString GoneClassesStart = QStringLiteral("\r\n其中有 ");
inline const QString GoneClassesEnd = QStringLiteral(" 项任课所属的班级在当前课表中已不存在,未取出。");
inline const QString NotADocument = QStringLiteral("所选的文件不是课表文件,没有提取任何信息!");
inline const QString SameDocument =
    QStringLiteral("所选的是当前正在使用的课表文件,请选择另一个课表文件!");
inline const QString NoAssignments =
    QStringLiteral("所选的课表文件里没有当前老师的任课信息,没有提取任何信息!");
inline const QString ReplaceQuestion =
    QStringLiteral("当前课表已有老师任课信息,提取后原有的任课信息将被替换,确定要提取吗?");
inline const QString WriteFailed =
    QStringLiteral("任课信息没有提取:课表文件不能写入,请检查文件是否存在、是否可写!");
} // namespace extracttext

// The source document read before anything is written.
struct ExtractionSource {
    enum class Status { Usable, NotADocument, SameDocument, NoAssignments };
    Status status = Status::NotADocument;
    // TeacherAssignmentRecord of every current teacher that has one in the source.
    QMap<QString, QString> records;
};

// Reads the records of the current teachers from the source. A file that is not a timetable
// document, the current document itself and a source without a record for any current
// teacher are not usable.
ExtractionSource ReadExtractionSource(const QString &documentPath, const QString &sourcePath);

// True when a current teacher has at least one item in the current document.
bool DocumentHasAssignments(const QString &documentPath);

// Rebuilds the assignment sections of the current document from the source records in one
// rewrite: the items that fit the current classes, subjects and weekly periods (and the
// basis), each with the current weekly periods. Head teachers stay; the teacher list stays.
// `ticked` holds the ticked names each followed by ",".
struct ExtractionResult {
    bool written = false;
    int goneClassItems = 0; // items left out because their class no longer exists
};
ExtractionResult ExtractAssignments(const QString &documentPath, const SchoolStructureState &structure,
                                    ExtractionBasis basis, const QString &ticked,
                                    const ExtractionSource &source);

// The whole extraction after the source was chosen: checks the source (a refusal is shown
// and nothing changes), asks before replacing existing assignments, extracts and shows the
// closing message. Returns Extracted when the document was rewritten.
enum class ExtractionStep { Refused, Declined, Failed, Extracted };
ExtractionStep RunAssignmentExtraction(const QString &documentPath, const SchoolStructureState &structure,
                                       Prompts &prompts, ExtractionBasis basis, const QString &ticked,
                                       const QString &sourcePath);

} // namespace kelvor
