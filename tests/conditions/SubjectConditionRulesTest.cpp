/*
 * Checks the rules behind the subject editors as plain functions on rows and drafts, without a
 * window or a document. Existing rows and the user's draft go in; out come the decision to skip,
 * the rows to add, the first problem with its message and editor, or the choices for a reference.
 * Rows are passed as lists of five texts in grid order, without the header, so indexes here start
 * at 0 with the first condition.
 */
#include "conditions/SubjectConditionRules.h"

#include <gtest/gtest.h>

using namespace kelvor;

namespace {

// An existing row with a fixed adopt flag and priority, because the rules under test look at
// subject, kind and reference.
QStringList row(const char *subject, const char *kind, const char *reference)
{
    return {QString::fromUtf8(subject), QString::fromUtf8(kind), QString::fromUtf8(reference),
            QStringLiteral("是"), QStringLiteral("0")};
}

// The priority is 1 where row() uses 0, so a test can see that an added row takes its priority
// from the draft.
SubjectConditionDraft draft(const char *subject, const char *kind, const char *reference,
                            const char *adopt = "是")
{
    return {QString::fromUtf8(subject), QString::fromUtf8(kind), QString::fromUtf8(reference),
            QString::fromUtf8(adopt), QStringLiteral("1")};
}

// One existing condition of a subject, a new one for the same subject, and whether the add must be
// skipped.
struct SkipCase {
    const char *existingKind;
    const char *existingReference;
    const char *newKind;
    const char *newReference;
    bool skipped;
};

// GoogleTest finds this by its name and prints the case in a failure, in place of the raw bytes of
// the struct.
void PrintTo(const SkipCase &c, std::ostream *os)
{
    *os << c.existingKind << c.existingReference << " then " << c.newKind << c.newReference;
}

class SubjectSkipRuleTest : public testing::TestWithParam<SkipCase> {};

TEST_P(SubjectSkipRuleTest, AnExistingRowOfTheSubjectDecides)
{
    const SkipCase c = GetParam();
    // The row of 数学 comes first to show that other subjects are passed over. The row that decides
    // is at index 1, the index handed over below as the one being rewritten.
    const QList<QStringList> rows = {row("数学", "一天不超过", "1"), row("语文", c.existingKind, c.existingReference)};
    EXPECT_EQ(SubjectAddIsSkipped(rows, QStringLiteral("语文"), QString::fromUtf8(c.newKind),
                                  QString::fromUtf8(c.newReference)),
              c.skipped);
    // Rows of another subject never stop it.
    EXPECT_FALSE(SubjectAddIsSkipped(rows, QStringLiteral("英语"), QString::fromUtf8(c.newKind),
                                     QString::fromUtf8(c.newReference)));
    // Nor does the row that a modify rewrites.
    EXPECT_FALSE(SubjectAddIsSkipped(rows, QStringLiteral("语文"), QString::fromUtf8(c.newKind),
                                     QString::fromUtf8(c.newReference), 1));
}

// For example, 一天不超过 3 followed by 一天不超过 2 is skipped because the kind already has its number,
// while 星期一 followed by 星期一上午 is added because 不排在 compares the exact text. The contradicting
// pairs are listed in both directions, since either one may be there first.
INSTANTIATE_TEST_SUITE_P(
    Rules, SubjectSkipRuleTest,
    testing::Values(
        // 1: exact duplicate
        SkipCase{"不排在", "星期一", "不排在", "星期一", true},
        SkipCase{"同节课内错开", "数学", "同节课内错开", "数学", true},
        SkipCase{"不连排", "无", "不连排", "无", true},
        // only exact duplicates of a non-numeric kind
        SkipCase{"不排在", "星期一", "不排在", "星期一上午", false},
        SkipCase{"同一班一天内错开", "数学", "同一班一天内错开", "英语", false},
        // 2: a numeric kind takes one value per subject
        SkipCase{"一天不超过", "3", "一天不超过", "2", true},
        SkipCase{"排在前", "3", "排在前", "5", true},
        SkipCase{"一节课不超过", "4", "一节课不超过", "4", true},
        SkipCase{"一天不超过", "3", "一节课不超过", "2", false},
        // 3 and 4: 不连排 against 尽量连排
        SkipCase{"不连排", "无", "尽量连排", "2", true},
        SkipCase{"尽量连排", "2", "不连排", "无", true},
        // 5 and 6: 排在前 against 排在后
        SkipCase{"排在前", "3", "排在后", "5", true},
        SkipCase{"排在后", "2", "排在前", "4", true},
        SkipCase{"排在前", "3", "尽量连排", "2", false},
        SkipCase{"不排在", "星期五下午", "排在后", "2", false}));

TEST(SubjectRowsToAddTest, AllSubjectsExpandsToEveryListedSubjectButTheStoppedOnes)
{
    const QStringList listed = {QStringLiteral("语文"), QStringLiteral("数学"), QStringLiteral("英语")};
    // 数学 already has a number for this kind, so the draft for all subjects yields rows for 语文 and
    // 英语, in the order of the list.
    const QList<QStringList> rows = {row("数学", "一天不超过", "3")};
    const QList<QStringList> added = SubjectRowsToAdd(rows, draft("所有科目", "一天不超过", "2"), listed);
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0], (QStringList{QStringLiteral("语文"), QStringLiteral("一天不超过"), QStringLiteral("2"),
                                     QStringLiteral("是"), QStringLiteral("1")}));
    EXPECT_EQ(added[1].value(0), QStringLiteral("英语"));

    // A single subject; a second add of the same condition adds nothing.
    EXPECT_EQ(SubjectRowsToAdd(rows, draft("语文", "不排在", "星期一"), listed).size(), 1);
    // A different number does not help: 5 is refused because 3 is there. The next line uses
    // another kind, which does not clash.
    EXPECT_TRUE(SubjectRowsToAdd(rows, draft("数学", "一天不超过", "5"), listed).isEmpty());
    EXPECT_EQ(SubjectRowsToAdd(rows, draft("数学", "排在前", "2"), listed).size(), 1);

    // Staggering every subject against one of them leaves that subject out.
    const QList<QStringList> staggered = SubjectRowsToAdd({}, draft("所有科目", "同节课内错开", "数学"), listed);
    ASSERT_EQ(staggered.size(), 2);
    EXPECT_EQ(staggered[0].value(0), QStringLiteral("语文"));
    EXPECT_EQ(staggered[1].value(0), QStringLiteral("英语"));
}

TEST(SubjectDraftCheckTest, AddTestsTheEditorsInOrder)
{
    using Editor = SubjectDraftProblem::Editor;
    // The first four drafts each fill one editor more than the one before, so each message names
    // the first editor still empty. The two staggering drafts are complete but name the subject as
    // its own partner, and that problem points at no editor.
    const struct {
        SubjectConditionDraft draft;
        const char *message;
        Editor focus;
    } cases[] = {
        {draft("", "", "", ""), "请选择设置条件的科目!", Editor::Subject},
        {draft("语文", "", "", ""), "请选择设置的条件!", Editor::Kind},
        {draft("语文", "不排在", "", ""), "请选择节数!", Editor::Reference},
        {draft("语文", "不排在", "星期一", ""), "请选择调整时是否按此条件!", Editor::Adopt},
        {draft("语文", "同节课内错开", "语文"), "错开的课程不能是同一科目!", Editor::None},
        {draft("语文", "同一班一天内错开", "语文"), "错开的课程不能是同一科目!", Editor::None},
    };
    for (const auto &c : cases) {
        const auto problem = CheckSubjectAdd(c.draft);
        ASSERT_TRUE(problem.has_value()) << c.message;
        EXPECT_EQ(problem->message, QString::fromUtf8(c.message));
        EXPECT_EQ(problem->focus, c.focus) << c.message;
    }
    // All subjects against one of them passes this check; leaving the partner out is the task of
    // SubjectRowsToAdd.
    EXPECT_FALSE(CheckSubjectAdd(draft("所有科目", "同节课内错开", "语文")).has_value());
    EXPECT_FALSE(CheckSubjectAdd(draft("语文", "不连排", "无", "否")).has_value());
}

TEST(SubjectDraftCheckTest, ModifyValidatesLikeAdd)
{
    const QList<QStringList> rows = {row("语文", "排在前", "3"), row("语文", "一天不超过", "2")};
    // Returns the message, or an empty text when the change is allowed. The index says which row
    // is being rewritten, by default the second.
    const auto check = [&](const SubjectConditionDraft &d, int at = 1) {
        const auto problem = CheckSubjectModify(rows, at, d);
        return problem ? problem->message : QString();
    };
    EXPECT_EQ(check(draft("语文", "一天不超过", "")), QStringLiteral("请选择节数!"));
    EXPECT_EQ(check(draft("所有科目", "一天不超过", "3")),
              QStringLiteral("修改条件时只能选择一个科目,不能选择“所有科目”!"));
    // Row 1 is to become 排在后, but row 0 holds 排在前 for the same subject, so the two would
    // contradict each other.
    EXPECT_EQ(check(draft("语文", "排在后", "2")),
              QStringLiteral("这个科目已经有相同的条件或相矛盾的条件,不能这样修改!"));
    // The row itself does not count: its own number may change, and so may its kind.
    EXPECT_EQ(check(draft("语文", "一天不超过", "3")), QString());
    // The same draft is allowed at index 0, because there it replaces the very 排在前 row that stood
    // against it.
    EXPECT_EQ(check(draft("语文", "排在后", "2"), 0), QString());
}

TEST(SubjectReferenceListTest, EachKindItsListAndUnit)
{
    using Unit = SubjectReferenceChoices::Unit;
    const QStringList subjects = {QStringLiteral("语文"), QStringLiteral("数学")};
    // The five numeric kinds share one list from 1 to 15 and show the unit label.
    for (const char *kind : {"一节课不超过", "一天不超过", "排在前", "排在后", "尽量连排"}) {
        const auto choices = SubjectReferenceList(QString::fromUtf8(kind), subjects);
        EXPECT_EQ(choices.items.size(), 15) << kind;
        EXPECT_EQ(choices.items.first(), QStringLiteral("1"));
        EXPECT_EQ(choices.items.last(), QStringLiteral("15"));
        EXPECT_EQ(choices.unit, Unit::Shown) << kind;
    }
    const auto single = SubjectReferenceList(QStringLiteral("不连排"), subjects);
    EXPECT_EQ(single.items, QStringList{QStringLiteral("无")});
    EXPECT_EQ(single.shown, QStringLiteral("无"));
    // With the single choice 无 the unit label is left as it was, which is a third state besides
    // shown and hidden.
    EXPECT_EQ(single.unit, Unit::Unchanged);
    EXPECT_EQ(SubjectReferenceList(QStringLiteral("同一班一天内错开"), subjects).items, subjects);
    EXPECT_EQ(SubjectReferenceList(QStringLiteral("同节课内错开"), subjects).unit, Unit::Hidden);

    const QStringList days = SubjectReferenceList(QStringLiteral("不排在"), subjects).items;
    // Seven days with four entries each, the whole day, morning, afternoon and evening, make 28.
    // The last day therefore starts at index 6 × 4 = 24.
    ASSERT_EQ(days.size(), 28);
    EXPECT_EQ(days.mid(0, 5), (QStringList{QStringLiteral("星期一"), QStringLiteral("星期一上午"),
                                           QStringLiteral("星期一下午"), QStringLiteral("星期一晚上"),
                                           QStringLiteral("星期二")}));
    EXPECT_EQ(days.mid(24), (QStringList{QStringLiteral("星期日"), QStringLiteral("星期日上午"),
                                         QStringLiteral("星期日下午"), QStringLiteral("星期日晚上")}));
    // A kind that the subject page does not offer gives an empty list.
    EXPECT_TRUE(SubjectReferenceList(QStringLiteral("指定排在"), subjects).items.isEmpty());
}

} // namespace
