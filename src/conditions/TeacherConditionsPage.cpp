#include "conditions/TeacherConditionsPage.h"

#include "conditions/ConditionGrid.h"
#include "conditions/ConditionPageParts.h"
#include "conditions/ConditionRecords.h"
#include "conditions/ConditionStore.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvor {

QString conditiontext::KeptTeacherEntriesNote(int count)
{
    return QStringLiteral("另有%1条教师条件未在表格中显示(其老师已不在教师名单中,或为“所有教师”),"
                          "保存时将原样保留。")
        .arg(count);
}

QString conditiontext::DropKeptTeacherEntriesQuestion(int count)
{
    return QStringLiteral("要删除这%1条未显示的教师条件吗?保存后将不能恢复。").arg(count);
}

TeacherConditionsPage::TeacherConditionsPage(Prompts &prompts, QWidget *parent)
    : QWidget(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("教师条件"));
    auto *layout = new QVBoxLayout(this);
    editorRow_ = new QHBoxLayout;
    teacherBox_ = AddCaptionedBox(editorRow_, QStringLiteral("教师"), QStringLiteral("组合框5"), this);
    editorRow_->addStretch();
    layout->addLayout(editorRow_);
    grid_ = new ConditionGrid(QStringLiteral("高级表格2"), TeacherGridHeader(), this);
    layout->addWidget(grid_, 1);

    auto *noteRow = new QHBoxLayout;
    keptNote_ = new QLabel(this);
    keptNote_->setObjectName(QStringLiteral("保留条件说明"));
    keptNote_->setWordWrap(true);
    dropKept_ = new QPushButton(QStringLiteral("删除这些条件"), this);
    dropKept_->setObjectName(QStringLiteral("删除保留条件"));
    dropKept_->setAutoDefault(false);
    connect(dropKept_, &QPushButton::clicked, this, &TeacherConditionsPage::dropKeptEntries);
    noteRow->addWidget(keptNote_, 1);
    noteRow->addWidget(dropKept_);
    layout->addLayout(noteRow);
    setKeptEntries({});
}

void TeacherConditionsPage::setTeachers(const QStringList &teachers)
{
    FillChoiceBox(teacherBox_, conditions::AllTeachers, teachers);
}

void TeacherConditionsPage::setKeptEntries(const QStringList &entries)
{
    kept_ = entries;
    const int count = int(kept_.size());
    keptNote_->setText(count > 0 ? conditiontext::KeptTeacherEntriesNote(count) : QString());
    keptNote_->setVisible(count > 0);
    dropKept_->setVisible(count > 0);
}

void TeacherConditionsPage::dropKeptEntries()
{
    if (!prompts_.ask(conditiontext::DropKeptTeacherEntriesQuestion(int(kept_.size())),
                      MessageIcon::Question))
        return;
    setKeptEntries({});
    emit keptEntriesDropped();
}

} // namespace kelvor
