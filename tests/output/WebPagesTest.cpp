/*
 * Checks the HTML that the pages module builds from a grid, a term, a school name and a list of
 * teachers, with inputs written by hand and no document behind them. The tiny school goes through
 * the page builders, and the results are compared with stored pages or with fragments put together
 * by small helpers. Other tests cut rows, cells or separators out of a page with regular
 * expressions to check layout rules. One test hands whole sites to Python's HTML parser to see
 * that special characters in names do not change the structure.
 */
#include "output/WebPages.h"
#include "support/PythonScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvor;
using namespace kelvor::test;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Shared by the tiny school and the link helpers, so the expected links carry the same term as the
// pages.
const QString Term = s("2025-2026学年度第一学期");

// The tiny school: 2 classes, 2 days, 3 periods (1 in the morning); day 2 period 1 of
// class 1 is closed and 数学 of class 2 is taught by 甲 and 乙 together.
WebPageInputs TinySchool()
{
    WebPageInputs in;
    in.term = Term;
    in.schoolName = s("示范中学");
    in.days = 2;
    in.blockWidth = 2;
    in.periods = 3;
    in.morningPeriods = 1;
    // Row 0 holds the days, row 1 the classes, and period p lies in row p + 1. Class k of day d is
    // in column (d - 1) * blockWidth + k: class 1 on day 2 is column 1 * 2 + 1 = 3. A lesson is
    // the subject, an empty line and the teachers, joined by 、 if there are several.
    in.grid = {
        {s("角"), s("星期一"), QString(), s("星期二"), QString()},
        {QString(), s("1班"), s("2班"), s("1班"), s("2班")},
        {s("第1节"), s("语文\r\n\r\n王五"), s("数学\r\n\r\n甲、乙"), s("不排"), QString()},
        {s("第2节"), s("英语\r\n\r\n甲"), QString(), s("语文\r\n\r\n王五"), s("体育\r\n\r\n乙")},
        {s("第3节"), QString(), s("语文\r\n\r\n王五"), QString(), QString()},
    };
    in.teachers = {s("甲"), s("乙"), s("王五")};
    return in;
}

// The fragments of the pages, as the site's server page knows them.
QString Style(const char *c1, const char *c2, const char *c3, const char *c4)
{
    // The four colours are those of link, visited, active and hover, in this order. The texts are
    // compared character for character, so the blank after the last COLOR: and the \r\n line ends
    // count.
    return s("<style>a:link{COLOR:") + s(c1)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\na:visited{COLOR:") + s(c2)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\na:active{COLOR:") + s(c3)
           + s(";TEXT-DECORATION:underline;font-weight:bold;font-size:18px}\r\na:hover{COLOR: ") + s(c4)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\n</style>\r\n");
}

// A lesson's subject on a teacher page. The names of the other teachers go into rest, inside the
// same font element; the class link follows outside it.
QString Subject(const char *subject, const QString &rest = {})
{
    return s("<font face=\"黑体\"size=\"4\" color=\"#FFDC35\">") + s(subject) + s("<br><br>") + rest
           + s("</font>");
}

// A lesson's subject on a class page, before its teacher links.
QString ClassSubject(const char *subject)
{
    // Here the font element closes before the line breaks, while Subject closes it after them.
    return s("<font face=\"黑体\"size=\"4\" color=\"#FFDC35\">") + s(subject) + s("</font><br><br>");
}

// Puts the name in as it is, without escaping, so it suits only names without special characters.
QString TeacherLink(const char *name)
{
    return s("<a href=\"\\kelvor\\derez\\index.asp?jiaoshi=") + s(name) + s("&xueqi=") + Term
           + s("\"><font color=\"#96FED1\" size=\"2\" >") + s(name) + s("</font></a>");
}

// Differs from TeacherLink in the query key: banji for a class, jiaoshi for a teacher.
QString ClassLink(const char *name)
{
    return s("<a href=\"\\kelvor\\derez\\index.asp?banji=") + s(name) + s("&xueqi=") + Term
           + s("\"><font color=\"#96FED1\" size=\"2\" >") + s(name) + s("</font></a>");
}

// A page the program wrote for the tiny school and that was read and found right, kept
// byte for byte in the folder pages/ beside this test.
QString GoldenPage(const char *name)
{
    QFile file(QStringLiteral(KELVOR_GOLDEN_PAGES) + QLatin1Char('/') + s(name));
    // A missing file is reported by name, and the empty text returned makes the comparison fail as
    // well.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no golden page " << name;
        return {};
    }
    // The file is opened without QIODevice::Text, so the \r\n line ends stay as they are in the
    // page.
    return QString::fromUtf8(file.readAll());
}

TEST(WebPagesTest, ClassPageOfTheTinySchool)
{
    // Classes are counted from 1, as are the columns of a day block in the grid.
    EXPECT_EQ(ClassPage(TinySchool(), 1), GoldenPage("class_1.html"));
}

TEST(WebPagesTest, ClassPageLinksEachTeacherOfATwoTeacherLesson)
{
    const QString page = ClassPage(TinySchool(), 2);
    // The expected text runs from the opening of the cell to its end, so nothing else may stand in
    // the cell. Each teacher has a link of their own, with 、 between the links as plain text.
    EXPECT_TRUE(page.contains(s("#000000\" height=\"10\" >") + ClassSubject("数学") + TeacherLink("甲") + s("、")
                              + TeacherLink("乙") + s("</td>")));
    // The joined names must not become one link value, as no teacher is called that.
    EXPECT_FALSE(page.contains(s("jiaoshi=甲、乙")));
}

TEST(WebPagesTest, TeacherPageOfTheTinySchool)
{
    // 甲 has one lesson shared with 乙 in class 2 and one alone in class 1, so the page shows both
    // forms.
    EXPECT_EQ(TeacherPage(TinySchool(), s("甲")), GoldenPage("teacher.html"));
}

TEST(WebPagesTest, MasterPageOfTheTinySchool)
{
    EXPECT_EQ(MasterPage(TinySchool()), GoldenPage("master.html"));
}

TEST(WebPagesTest, IndexPagesOfTheTinySchool)
{
    EXPECT_EQ(ClassIndexPage(TinySchool()), GoldenPage("class_index.html"));
    EXPECT_EQ(TeacherIndexPage(TinySchool()), GoldenPage("teacher_index.html"));
}

TEST(WebPagesTest, NavigationPageLinksFortyTerms)
{
    // The list of terms does not depend on the school's own term: it runs from 2014-2015 to
    // 2033-2034, which is 20 years of two terms, 40 in all.
    const QString page = NavigationPage(TinySchool());
    // The entry of the first term with its three links, starting inside the font element that the
    // page opens before it.
    const QString group = s("2014-2015学年度第一学期:</font><a href=\"\\kelvor\\derez\\2014-2015学年度第一学期"
                            "\\zongbiaoindex.html\"><font face=黑体 size=4>总课表页面</font></a>&nbsp;&nbsp;<a "
                            "href=\"\\kelvor\\derez\\2014-2015学年度第一学期\\banjiindex.html\"><font face=黑体 "
                            "size=4>班级课表页面</font></a>&nbsp;&nbsp;<a href=\"\\kelvor\\derez\\2014-2015学年度第一学期"
                            "\\jiaoshiindex.html\"><font face=黑体 size=4>老师课表页面</font></a>");
    EXPECT_TRUE(page.startsWith(
        s("<html><head><title>示范中学课表导航</title>\r\n") + Style("red", "#ffa6ff", "white", "white")
        + s("<head><BODY style=\"background:url(back/0.jpg);background-repeat : repeat\" > <div "
            "style=\"text-align:center;border:solid 0px\"><div style=\"text-align:center;border:solid "
            "0px\"><font face=黑体 color=yellow size=6>示范中学各学期课表导航</font></div><br><br><br>"
            "<font face=黑体 color=white size=4>")
        + group + s("<font face=黑体 color=white size=4>&nbsp;&nbsp;&nbsp;2014-2015学年度第二学期:")));
    EXPECT_TRUE(page.endsWith(s("2033-2034学年度第二学期\\jiaoshiindex.html\"><font face=黑体 size=4>老师课表页面"
                                "</font></a><br><br>\r\n</div></BODY></html>")));
    // The two terms of a school year share a line, so the line break comes 20 times for 40 terms.
    EXPECT_EQ(page.count(s("<br><br>\r\n")), 20);
    EXPECT_EQ(WebTermList().size(), 40);
}

// The rows of a class page's week table: "head", the period numbers and "noon".
QStringList WeekRows(const QString &page)
{
    QStringList rows;
    // A row spreads over several lines, so the dot has to match line breaks. The lazy (.*?) stops
    // at the first </tr> instead of running on to the last one.
    static const QRegularExpression row(s("\r\n<tr>\r\n(.*?)\r\n</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression period(s(">第(\\d+)节<"));
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const QString text = it.next().captured(1);
        // The head row and the noon row are recognized by their text. What is left counts as a
        // period row and gives its number, or an empty string if it has none.
        if (text.contains(s("星期/节次")))
            rows << s("head");
        else if (text.contains(s("午")))
            rows << s("noon");
        else
            rows << period.match(text).captured(1);
    }
    return rows;
}

struct NoonCase {
    const char *name;
    int days, periods, morning;
    const char *rows;
    const char *size; // the table's width and height
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoonCase. Without it a failure would print the bytes of the struct.
void PrintTo(const NoonCase &c, std::ostream *out)
{
    *out << c.name;
}

class NoonRowTest : public testing::TestWithParam<NoonCase> {};

TEST_P(NoonRowTest, TheNoonRowFollowsTheLastMorningPeriod)
{
    const NoonCase &c = GetParam();
    WebPageInputs in;
    in.days = c.days;
    in.blockWidth = 1;
    in.periods = c.periods;
    in.morningPeriods = c.morning;
    // Empty cells are enough here, as only the layout counts: two header rows above the periods,
    // and one column for the period beside those of the days.
    in.grid = QList<QStringList>(c.periods + 2, QStringList(c.days + 1));
    const QString page = ClassPage(in, 1);
    EXPECT_EQ(WeekRows(page).join(u','), s(c.rows));
    EXPECT_TRUE(page.contains(s(c.size)));
    // The noon row spans the period column and the days, so two days give a colspan of 3. The case
    // without a noon row has nothing to check here.
    if (QString(s(c.rows)).contains(s("noon"))) {
        EXPECT_TRUE(page.contains(s("colspan=\"%1\" style=\"color:#FFF7FB\"").arg(c.days + 1)));
    }
}

// The noon row comes first for 0 morning periods and last when all 3 are in the morning, but 4 of
// 3 gives none. The sizes grow by 100 in width per day and 80 in height per period: 2 days and 3
// periods make 300 by 320, 5 days and 8 periods 600 by 720. The case names become parts of test
// names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Weeks, NoonRowTest,
    testing::Values(
        NoonCase{"no_morning", 2, 3, 0, "head,noon,1,2,3", "width=\"300\" cellspacing=\"1\" cellpadding=\"0\" id=\"table4\" height=\"320\""},
        NoonCase{"all_morning", 2, 3, 3, "head,1,2,3,noon", "height=\"320\""},
        NoonCase{"more_morning_than_periods", 2, 3, 4, "head,1,2,3", "height=\"320\""},
        NoonCase{"five_days_of_eight", 5, 8, 4, "head,1,2,3,4,noon,5,6,7,8",
                 "width=\"600\" cellspacing=\"1\" cellpadding=\"0\" id=\"table4\" height=\"720\""}),
    [](const testing::TestParamInfo<NoonCase> &info) { return std::string(info.param.name); });

TEST(WebPagesTest, SevenClassesSevenDaysAndASingleClass)
{
    WebPageInputs in;
    in.days = 7;
    in.blockWidth = 7;
    in.periods = 1;
    // Seven days of seven classes and the period column make 7 * 7 + 1 = 50 columns. The three
    // rows are the days, the classes and the single period.
    in.grid = {QStringList(50), QStringList(50), QStringList(50)};
    for (int k = 1; k <= 7; ++k)
        in.grid[1][k] = s("%1班").arg(k);
    const QString index = ClassIndexPage(in);
    // Captures what follows a link up to the next link or the end of the block. The lookahead
    // leaves the next link unread, so that it can be matched in turn.
    static const QRegularExpression after(s("</font></a>(.*?)(?=<a |\r\n</div>)"));
    QStringList separators;
    for (auto it = after.globalMatch(index); it.hasNext();)
        separators << it.next().captured(1);
    const QString four = s("&nbsp;&nbsp;&nbsp;&nbsp;");
    // Six names stand on a line: after the sixth comes the line break, after the others the four
    // blanks, also behind the seventh and last.
    EXPECT_EQ(separators, (QStringList{four, four, four, four, four, s("<br><br>"), four}));
    // The day row of this grid is empty, so the heading of the seventh day cannot come from the
    // grid.
    EXPECT_TRUE(ClassPage(in, 1).contains(s("<br>星期日<br><br></td>")));

    // One class: every body column starts a day block and carries its own day heading.
    WebPageInputs single;
    single.days = 3;
    single.blockWidth = 1;
    single.periods = 1;
    single.grid = {{QString(), s("星期一"), s("星期二"), s("星期三")}, QStringList(4), QStringList(4)};
    const QString master = MasterPage(single);
    for (const char *day : {"星期一", "星期二", "星期三"})
        EXPECT_TRUE(master.contains(s("colspan=\"1\" height=\"20\" ><font color=white>") + s(day) + s("</font>")))
            << day;
}

// Teachers are found by whole names of the teacher part only.
TEST(WebPagesTest, TeacherPagesFindWholeNamesOnly)
{
    WebPageInputs in;
    in.term = Term;
    in.days = 1;
    in.blockWidth = 2;
    in.periods = 3;
    // Traps for a search by part of a name: 王 is also the start of 王五 and of the subject 王学. The
    // last row has a closed cell and a cell with 王五 in the subject's place, and neither counts as
    // a lesson of a teacher.
    in.grid = {
        {QString(), s("星期一"), QString()},
        {QString(), s("1班"), s("2班")},
        {s("第1节"), s("语文\r\n\r\n王五"), s("王学\r\n\r\n李四")},
        {s("第2节"), s("数学\r\n\r\n甲、乙"), s("英语\r\n\r\n王")},
        {s("第3节"), s("不排"), s("王五")},
    };
    // What a cell without a lesson holds.
    const QString none = s("<br><br><br>");
    struct Case {
        const char *teacher;
        QStringList cells; // periods 1 to 3
    };
    // For a shared lesson the page names the other teacher: 乙 on the page of 甲, and 甲 on the page
    // of 乙.
    const QList<Case> cases = {
        {"王", {none, Subject("英语") + ClassLink("2班"), none}},
        {"王五", {Subject("语文") + ClassLink("1班"), none, none}},
        {"李四", {Subject("王学") + ClassLink("2班"), none, none}},
        {"甲", {none, Subject("数学", s("乙")) + ClassLink("1班"), none}},
        {"乙", {none, Subject("数学", s("甲")) + ClassLink("1班"), none}},
    };
    // With one day each period has a single cell, so the matches are the periods 1 to 3 in order.
    static const QRegularExpression cell(s("color:#000000\" height=\"10\" >(.*?)</td>"));
    for (const Case &c : cases) {
        QStringList cells;
        for (auto it = cell.globalMatch(TeacherPage(in, s(c.teacher))); it.hasNext();)
            cells << it.next().captured(1);
        EXPECT_EQ(cells, c.cells) << c.teacher;
    }
}

TEST(WebPagesTest, ShownIndexNamesSplitTwoCharactersOnly)
{
    EXPECT_EQ(IndexShownName(s("张三")), s("张&nbsp;&nbsp;三"));
    // Two Latin letters count like one Chinese character here, so the name splits behind ab. In
    // a张b the middle falls inside 张, and the name stays whole.
    EXPECT_EQ(IndexShownName(s("ab张")), s("ab&nbsp;&nbsp;张"));
    EXPECT_EQ(IndexShownName(s("a张b")), s("a张b"));
    EXPECT_EQ(IndexShownName(s("欧阳修")), s("欧阳修"));
    // Two narrow characters are not split, but they are escaped.
    EXPECT_EQ(IndexShownName(s("&<")), s("&amp;&lt;"));
}

TEST(WebPagesTest, TextsAreMadeSafe)
{
    EXPECT_EQ(WebText(s("a&b<c>\"d\r\ne")), s("a&amp;b&lt;c&gt;&quot;d<br>e"));
    // The emoji does not exist in GBK, the encoding of the written pages, so it becomes a numeric
    // reference: U+1F600 is 128512 in decimal.
    EXPECT_EQ(WebText(s("张😀三")), s("张&#128512;三"));
    // A link value stands in a query inside a quoted attribute. Characters with a meaning in the
    // query get percent codes, the quote and < get HTML entities, and Chinese characters stay as
    // they are.
    EXPECT_EQ(WebLinkValue(s("1 2%&#+=;?\"<张")), s("1%202%25%26%23%2B%3D%3B%3F&quot;&lt;张"));
    EXPECT_EQ(WebLinkValue(s("a\tb")), s("a%09b"));
}

// Python's html.parser reads a page of awkward names with exactly the tags of the plain page,
// and the link values decode to the names.
TEST(WebPagesTest, AwkwardNamesKeepThePageStructure)
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    WebPageInputs plain = TinySchool();
    WebPageInputs awkward = plain;
    awkward.schoolName = s("A&B<\"学>%");
    awkward.term = s("2025&%学期");
    // Class 1 heads a column on both days, columns 1 and 3, so the name has to change in both.
    awkward.grid[1][1] = awkward.grid[1][3] = s("1&<班>\"%");
    for (int r = 2; r < awkward.grid.size(); ++r)
        for (QString &cell : awkward.grid[r])
            cell.replace(s("语文"), s("语&<文>\"%")).replace(s("王五"), s("张&<三>\"%😀"));
    // Must be the same name as the one put into the grid cells above. Otherwise this teacher's
    // page would find no lessons and its tags would differ from the plain page.
    awkward.teachers[2] = s("张&<三>\"%😀");
    const WebSite a = BuildWebSite(awkward);
    const WebSite b = BuildWebSite(plain);
    // For each page the parser records the tags with their attribute names but not the values, the
    // decoded queries of the index.asp links, and the texts. With convert_charrefs entities in
    // texts arrive decoded, and parse_qs undoes the percent codes.
    const QString script = s(R"(
import sys, json, urllib.parse
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.values = []
        self.texts = []
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag + ':' + ','.join(k for k, v in attrs))
        for k, v in attrs:
            if k == 'href' and 'index.asp?' in v:
                q = urllib.parse.parse_qs(v.split('?', 1)[1], keep_blank_values=True)
                self.values.append(q)
    def handle_endtag(self, tag):
        self.tags.append('/' + tag)
    def handle_data(self, data):
        self.texts.append(data)
pages = json.load(open(sys.argv[1], encoding='utf-8'))
out = []
for page in pages:
    p = P(); p.feed(page); p.close()
    out.append({'tags': p.tags, 'values': p.values, 'texts': p.texts})
print(json.dumps(out, ensure_ascii=False))
)");
    QTemporaryDir dir;
    const QString pagesPath = dir.filePath(s("pages.json"));
    QFile file(pagesPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QJsonArray pages;
    // Six pages of the awkward site come first and then the same six of the plain one, so page i
    // belongs with page i + 6. The order is master, class, teacher, class index, teacher index,
    // navigation.
    for (const WebSite *site : {&a, &b})
        for (const QString &page : {site->master, site->classPages[0].second, site->teacherPages[2].second,
                                    site->classIndex, site->teacherIndex, site->navigation})
            pages.append(page);
    file.write(QJsonDocument(pages).toJson());
    // Closing writes out what is still buffered, and it has to happen before Python opens the
    // file.
    file.close();
    const ScriptRun run = runPythonScript(python, script, {pagesPath});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
    const QJsonArray parsed = QJsonDocument::fromJson(run.output).array();
    ASSERT_EQ(parsed.size(), 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(parsed[i].toObject()["tags"], parsed[i + 6].toObject()["tags"]) << i;

    // Every link of the awkward class page and teacher index carries the names whole.
    QStringList values;
    // The class page (1) and the teacher index (4) link to teachers, the teacher page (2) links to
    // classes.
    for (int i : {1, 2, 4})
        for (const QJsonValue &link : parsed[i].toObject()["values"].toArray()) {
            const QJsonObject query = link.toObject();
            // parse_qs gives a list of values for each key, hence the first element. An unescaped
            // & in a name would cut the value short and show up here.
            for (const QString &key : query.keys())
                values << key + s("=") + query[key].toArray().first().toString();
        }
    EXPECT_TRUE(values.contains(s("jiaoshi=张&<三>\"%😀")));
    EXPECT_TRUE(values.contains(s("banji=1&<班>\"%")));
    EXPECT_TRUE(values.contains(s("xueqi=2025&%学期")));
    QStringList texts;
    // Entry 0 is the master page of the awkward school. Its texts must read like the names as they
    // were entered, with the entities resolved.
    for (const QJsonValue &text : parsed[0].toObject()["texts"].toArray())
        texts << text.toString();
    EXPECT_TRUE(texts.contains(s("A&B<\"学>%总课表")));
    EXPECT_TRUE(texts.contains(s("语&<文>\"%")));
}

} // namespace
