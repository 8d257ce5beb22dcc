#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kelvor {

class ConditionGrid;
class Prompts;

namespace conditiontext {
// The note on stored teacher conditions that the grid does not show.
QString KeptTeacherEntriesNote(int count);
QString DropKeptTeacherEntriesQuestion(int count);
} // namespace conditiontext

// The page "教师条件" of the conditions window: the teacher conditions grid 高级表格2 and the
// editors above it, starting with the teacher box 组合框5. Below the grid a note says how
// many stored teacher conditions the grid does not show (their teacher has left the
// teacher list, or they name "所有教师"); those are stored again as they are, unless the
// user drops them with the note's button.
class TeacherConditionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit TeacherConditionsPage(Prompts &prompts, QWidget *parent = nullptr);

    ConditionGrid *grid() const { return grid_; }
    QComboBox *teacherBox() const { return teacherBox_; }
    QHBoxLayout *editorRow() const { return editorRow_; }

    // 组合框5: "所有教师", then the teachers in list order; nothing chosen.
    void setTeachers(const QStringList &teachers);

    // The stored entries kept aside, shown in the note.
    void setKeptEntries(const QStringList &entries);
    const QStringList &keptEntries() const { return kept_; }

signals:
    // The user dropped the kept entries: the conditions changed.
    void keptEntriesDropped();

private:
    void dropKeptEntries();

    Prompts &prompts_;
    ConditionGrid *grid_ = nullptr;
    QComboBox *teacherBox_ = nullptr;
    QHBoxLayout *editorRow_ = nullptr;
    QLabel *keptNote_ = nullptr;
    QPushButton *dropKept_ = nullptr;
    QStringList kept_;
};

} // namespace kelvor
