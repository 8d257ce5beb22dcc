#pragma once

#include <QString>

class QWidget;

namespace kelvor {

struct DocumentState;
class DocumentGates;
class DocumentSnapshot;
class Prompts;

// Texts of the condition commands and of the conditions window.
namespace conditiontext {
inline const QString DeleteQuestion = QStringLiteral("注意:删除条件设置将不能恢复,确认要删除?");
inline const QString DeleteFailedMessage = QStringLiteral("条件设置未能删除,课表文件不能写入!");

inline const QString ImportDoneMessage = QStringLiteral("提取条件设置数据完毕!");
inline const QString ImportNothingMessage =
    QStringLiteral("所选课表文件里没有可以提取的条件设置,条件设置没有改变!");
inline const QString ImportForeignMessage =
    QStringLiteral("所选文件不是Kelvor排课系统的课表文件,不能提取条件设置!");
inline const QString ImportFailedMessage = QStringLiteral("条件设置未能提取,课表文件不能写入!");
} // namespace conditiontext

// The windows and commands of other parts that the conditions open (the school settings are a
// gate: DocumentGates::openSchoolSettings). The program's wiring implements every call (a
// forgotten one does not compile); tests use a recording double.
class ConditionsOpeners {
public:
    virtual ~ConditionsOpeners() = default;
    // Menu 教师信息 and 科目信息 with their checks.
    virtual void openTeacherSettings() = 0;
    virtual void openSubjectSettings() = 0;
    // The video tutorial of the conditions (the video "tjsz"), over the window.
    virtual void openConditionTutorial(QWidget *window) = 0;
    // Places the fixed-lesson window at the main window's top right (the conditions window
    // does this when it opens).
    virtual void placeFixedLessonWindow() = 0;
};

// The tests of opening the conditions window and of the import: school, teachers and
// subjects must be set up. The first one missing shows its message and opens the window
// that supplies it (the school settings through `gates`); false then.
bool CheckConditionSetup(const QString &documentPath, Prompts &prompts, ConditionsOpeners &openers,
                         DocumentGates &gates);

// Menu 删除 > 限制条件设置: after RequireDocument, the lock test and the question, empties
// 科目条件 and 教师条件; the class conditions and the side sections stay.
void DeleteConditionSettings(const DocumentState &document, Prompts &prompts, DocumentGates &gates);

// Whole-name lists of the open document that imported entries are tested against, each
// name followed by ",": the subjects 科目1 .. 科目<科目数>, the teacher list, and every
// class of the grades with the class counts of [班级设置].
struct ConditionNameLists {
    QString subjects;
    QString teachers;
    QString classes;
};
ConditionNameLists ReadConditionNameLists(const DocumentSnapshot &document);

enum class ConditionListKind { Subject, Teacher, Class };

// The entries of a stored list whose name is in the name list, in their order: the target
// of a subject or teacher entry, the class part of a class entry's target. Entries with
// fewer than three fields pass unchanged.
QString FilterConditionList(const QString &list, const QString &names, ConditionListKind kind);

struct ConditionImportResult {
    enum class Outcome { Imported, NothingFound, NotADocument, WriteFailed };
    Outcome outcome = Outcome::NothingFound;
    // Entries written into each list; 0 for a list left as it was.
    int subjectEntries = 0;
    int teacherEntries = 0;
    int classEntries = 0;
};

// Takes 科目条件, 教师条件 and 班级条件 from another document, keeps the entries whose
// names the open document knows, and writes each list that keeps an entry in place of
// the open document's own, in one rewrite.
ConditionImportResult ImportConditionLists(const QString &documentPath, const QString &sourcePath);

// What the import reports when it wrote something: the done message and what arrived.
QString ImportDoneText(const ConditionImportResult &result);

// Menu 从文件提取 > 条件设置信息, up to the opening of the conditions window: the lock test,
// the set-up tests, the file dialog and the import with its message. True when the
// conditions window is to open now.
bool ImportConditionsIntoDocument(const DocumentState &document, Prompts &prompts,
                                  ConditionsOpeners &openers, DocumentGates &gates);

} // namespace kelvor
