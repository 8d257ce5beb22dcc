#include "conditions/ClassConditionsPage.h"

#include "conditions/ConditionGrid.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelvor {

ClassConditionsPage::ClassConditionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("班级条件"));
    auto *layout = new QVBoxLayout(this);
    editorRow_ = new QHBoxLayout;
    editorRow_->addWidget(new QLabel(QStringLiteral("班级"), this));
    classList_ = new QListWidget(this);
    classList_->setObjectName(QStringLiteral("选择列表框1"));
    classList_->setFixedSize(140, 150);
    editorRow_->addWidget(classList_, 0, Qt::AlignTop);
    subjectBox_ = AddCaptionedBox(editorRow_, QStringLiteral("科目"), QStringLiteral("组合框13"), this);
    for (int i = 0; i < editorRow_->count(); ++i)
        editorRow_->itemAt(i)->setAlignment(Qt::AlignTop);
    editorRow_->addStretch();
    layout->addLayout(editorRow_);
    grid_ = new ConditionGrid(QStringLiteral("高级表格3"), ClassGridHeader(), this);
    layout->addWidget(grid_, 1);
}

void ClassConditionsPage::setClasses(const QStringList &classLabels)
{
    classList_->clear();
    for (const QString &label : classLabels) {
        auto *item = new QListWidgetItem(label, classList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void ClassConditionsPage::setSubjects(const QStringList &subjects)
{
    FillChoiceBox(subjectBox_, conditions::AllSubjects, subjects);
}

} // namespace kelvor
