#pragma once

#include <QStringList>

class QWidget;

namespace kelvor {

struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
struct SessionState;
struct TeacherSettingsState;
class Clipboard;
class Clock;
class DocumentGates;
class DocumentHost;
class Prompts;

// The windows that the school and teacher windows lead to but do not own. The program's wiring
// gives the real ones (a forgotten one does not compile); tests use a recording double.
class SetupOpeners {
public:
    virtual ~SetupOpeners() = default;
    // The subject window 科目设置, next after the teacher window (modal).
    virtual void showSubjectSettingsModal(QWidget *parent) = 0;
    // True while the allocation window is open: the teacher window's 上一步 then only closes.
    virtual bool courseAllocationOpen() const = 0;
    // The tutorial video of the school settings.
    virtual void openSchoolTutorial() = 0;
};

// What the setup windows work with: the parts of the state they read and change, and the
// gates for the steps that take the whole of it (the document check, the school settings, the
// layout switch that brings the grid back to its days before the teachers' lessons are walked,
// the school save that loads the document again, and the timetable save with the renamed
// teachers).
struct SetupContext {
    DocumentState &document;
    const SessionState &session;
    TeacherSettingsState &teachers;
    const SchoolStructureState &structure;
    MasterGridState &grid;
    SchedulerState &scheduler;
    Prompts &prompts;
    DocumentHost &host;
    Clock &clock;
    Clipboard &clipboard;
    SetupOpeners &openers;
    DocumentGates &gates;
    QWidget *parent = nullptr;
};

// The steps of the set-up sequence that the school and teacher windows lead to.
enum class SetupStep { None, School, Teacher, Subject };

// Opens the school settings window modally and follows the set-up sequence from there
// (下一步 to the teacher window, 上一步 back, and on to the subject window). This is what the
// main window runs for DocumentHost::showSchoolSettingsWindow (menu 学校信息 through
// OpenSchoolSettings, toolbar button 5, a new document).
void ShowSchoolSettingsWindow(SetupContext &context);

// Menu 设置/教师信息 and the fallback of commands that need teachers: after RequireDocument,
// and with grade names stored, the teacher window; without grade names "请先设置好学校信息"
// and the school settings instead.
void OpenTeacherSettings(SetupContext &context);

// The teacher window without the checks (the subject window's 上一步), following the
// sequence from there.
void ShowTeacherSettingsWindow(SetupContext &context);

// Menu 设置/从文件提取/老师设置数据: takes the teacher list, groups and head teachers over
// from another document, then opens the teacher window.
void CopyTeacherSettingsFromDocument(SetupContext &context);

// Runs the set-up sequence from a step until a window leaves it.
void RunSetupSequence(SetupContext &context, SetupStep first);

} // namespace kelvor
