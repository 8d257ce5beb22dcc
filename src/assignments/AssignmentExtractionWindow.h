#pragma once

#include "assignments/AllocationContext.h"
#include "assignments/AssignmentExtraction.h"

#include <QDialog>

class QListWidget;
class QMenu;
class QRadioButton;

namespace kelvor {

// The window 任课信息提取依据: the basis of an extraction of assignments from another
// document (all, by teacher, by subject, by class) and the ticked names. 确定 asks for the
// source document, extracts and opens the allocation window on the result.
class AssignmentExtractionWindow : public QDialog {
    Q_OBJECT

public:
    explicit AssignmentExtractionWindow(AllocationContext context, QWidget *parent = nullptr);

    // The marked basis (全部 also when none is marked) and the ticked names, each followed by ",".
    ExtractionBasis basis() const;
    QString tickedItems() const;
    QMenu *extractionMenu() const { return menu_; }

public slots:
    void onExtractBasisAll();
    void onExtractBasisTeacher();
    void onExtractBasisSubject();
    void onExtractBasisClass();
    void checkAllExtractionItems();
    void uncheckAllExtractionItems();
    void invertExtractionItems();
    // 确定: the source file, then the extraction.
    void onExtractionConfirmed();

private:
    // Marks one option and fills the list with the names, all ticked.
    void chooseBasis(QRadioButton *option, const QStringList &names);

    AllocationContext context_; // the allocation window opened on the result takes it too
    QRadioButton *options_[4] = {};
    QListWidget *list_ = nullptr;
    QMenu *menu_ = nullptr;
};

// Menu 设置 > 从文件提取 > 课程分配信息: refuses a locked timetable, checks the set-up, and
// with at least one teacher opens the extraction window modally. An open allocation window
// is closed first (with its save question), so that it cannot later overwrite the result.
void OpenAssignmentExtraction(const AllocationContext &context, QWidget *parent = nullptr);

} // namespace kelvor
