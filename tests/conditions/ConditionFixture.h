#pragma once

#include "conditions/ConditionCommands.h"
#include "conditions/ConditionRecords.h"
#include "document/AppState.h"
#include "document/DocumentCommands.h"
#include "document/DocumentLoader.h"
#include "document/DocumentStore.h"
#include "support/RecordingHost.h"
#include "support/SchoolFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/StateGates.h"
#include "support/TestHome.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace kelvor::test {

// Records what the conditions asked to open.
class RecordingOpeners final : public ConditionsOpeners {
public:
    void openTeacherSettings() override { opened << QStringLiteral("教师信息"); }
    void openSubjectSettings() override { opened << QStringLiteral("科目信息"); }
    void openConditionTutorial(QWidget *) override { opened << QStringLiteral("视频教程"); }
    void placeFixedLessonWindow() override { opened << QStringLiteral("人工排固定的课"); }
    QStringList opened;
};

// A small school (一年级 with 3 classes, 二年级 with 1; 语文, 数学, 英语) as the open document.
class ConditionTest : public HomeTest {
protected:
    void SetUp() override
    {
        school = WriteSchoolDocument(QStringLiteral("学校"), SmallSchoolSpec());
        state.document.gDocumentPath = school.path;
        LoadSchoolStructure(state.document, state.structure);
    }

    QString read(const QString &section, const QString &key, const QString &fallback = {}) const
    {
        return ReadDocumentValue(school.path, ProgramDocumentPassword(), section, key, fallback);
    }
    void write(const QString &section, const QString &key, const QString &value) const
    {
        ASSERT_EQ(WriteDocumentValue(school.path, ProgramDocumentPassword(), section, key, value), 1);
    }
    QString readCondition(const QString &key) const { return read(conditions::Section, key); }
    void writeCondition(const QString &key, const QString &value) const
    {
        write(conditions::Section, key, value);
    }
    QString sectionText(const QString &section) const { return SectionTextOf(school.path, section); }

    SchoolDocument school;
    AppState state;
    ScriptedPrompts prompts;
    RecordingHost host;
    RecordingOpeners openers;
    StateGates gates{state, prompts, host};
};

} // namespace kelvor::test
