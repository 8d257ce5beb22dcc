#include "conditions/SubjectConditionsPage.h"

#include "conditions/ConditionGrid.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelvor {

SubjectConditionsPage::SubjectConditionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("课程条件"));
    auto *layout = new QVBoxLayout(this);
    editorRow_ = new QHBoxLayout;
    subjectBox_ = AddCaptionedBox(editorRow_, QStringLiteral("科目"), QStringLiteral("组合框1"), this);
    editorRow_->addStretch();
    layout->addLayout(editorRow_);
    grid_ = new ConditionGrid(QStringLiteral("高级表格1"), SubjectGridHeader(), this);
    layout->addWidget(grid_, 1);
}

void SubjectConditionsPage::setSubjects(const QStringList &subjects)
{
    FillChoiceBox(subjectBox_, conditions::AllSubjects, subjects);
}

} // namespace kelvor
