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
    return s("<style>a:link{COLOR:") + s(c1)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\na:visited{COLOR:") + s(c2)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\na:active{COLOR:") + s(c3)
           + s(";TEXT-DECORATION:underline;font-weight:bold;font-size:18px}\r\na:hover{COLOR: ") + s(c4)
           + s(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\n</style>\r\n");
}

QString TermLine()
{
    return s("<div style=\"text-align:center;border:solid 0px\">") + Term + s("</div>");
}

QString Subject(const char *subject, const QString &rest = {})
{
    return s("<font face=\"黑体\"size=\"4\" color=\"#FFDC35\">") + s(subject) + s("<br><br>") + rest
           + s("</font>");
}

// A lesson's subject on a class page, before its teacher links.
QString ClassSubject(const char *subject)
{
    return s("<font face=\"黑体\"size=\"4\" color=\"#FFDC35\">") + s(subject) + s("</font><br><br>");
}

QString TeacherLink(const char *name)
{
    return s("<a href=\"\\kelvor\\derez\\index.asp?jiaoshi=") + s(name) + s("&xueqi=") + Term
           + s("\"><font color=\"#96FED1\" size=\"2\" >") + s(name) + s("</font></a>");
}

QString ClassLink(const char *name)
{
    return s("<a href=\"\\kelvor\\derez\\index.asp?banji=") + s(name) + s("&xueqi=") + Term
           + s("\"><font color=\"#96FED1\" size=\"2\" >") + s(name) + s("</font></a>");
}

// The week table of 2 days and 3 periods with the noon row after period 1; cells[p][d].
QString WeekTable(const char *width, const QList<QStringList> &cells)
{
    const QString label = s("<td align=\"center\"style=\" width: ") + s(width)
                          + s(";color:#FFF7FB\" height=\"10\" >");
    const QString day = s("<td align=\"center\"style=\" width: ") + s(width) + s(";color:");
    QString out = s("\r\n<div style=\"text-align:center;border:solid 0px\">\r\n<table border=\"2px\" "
                    "width=\"300\" cellspacing=\"1\" cellpadding=\"0\" id=\"table4\" height=\"320\" "
                    "bordercolorlight=\"red\" bordercolordark=\"#FFFFFF\">\r\n");
    out += s("\r\n<tr>\r\n") + label + s("星期/节次</td>\r\n") + day
           + s("#FFF7FB\" height=\"10\" ><br>星期一<br><br></td>\r\n") + day
           + s("#FFF7FB\" height=\"10\" ><br>星期二<br><br></td>\r\n") + s("\r\n</tr>\r\n");
    for (int p = 1; p <= 3; ++p) {
        out += s("\r\n<tr>\r\n") + label + s("第%1节</td>\r\n").arg(p);
        for (int d = 0; d < 2; ++d)
            out += day + s("#000000\" height=\"10\" >") + cells[p - 1][d] + s("</td>\r\n");
        out += s("\r\n</tr>\r\n");
        if (p == 1)
            out += s("\r\n<tr>\r\n<td align=\"center\" colspan=\"3\" style=\"color:#FFF7FB\" "
                     "height=\"20\" >午&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                     "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;休</td>\r\n</tr>\r\n");
    }
    return out + s("</table>\r\n</div>");
}

TEST(WebPagesTest, ClassPageOfTheTinySchool)
{
    const QString expected =
        s("<html><head><title>1班课程表</title>\r\n") + Style("red", "red", "yellow", "yellow")
        + s("<head><BODY style=\"background:url(back/0.jpg);background-repeat : repeat\" >\r\n<a href=\"")
        + Term + s("\\banjiindex.html\">返回主页</a>")
        + s("<font face=\"黑体\" color=\"Yellow\" size=\"6\" style=\"text-align:center;\">\r\n<div "
            "style=\"text-align:center;border:solid 0px\">1班课程表</div></font><br>")
        + s("<font  size=\"4\" style=\"text-align:center;\">") + TermLine() + s("</font><br>")
        + WeekTable("800px", {{ClassSubject("语文") + TeacherLink("王五"), s("<br>")},
                              {ClassSubject("英语") + TeacherLink("甲"), ClassSubject("语文") + TeacherLink("王五")},
                              {QString(), QString()}})
        + s("\r\n</BODY>");
    EXPECT_EQ(ClassPage(TinySchool(), 1), expected);
}

TEST(WebPagesTest, ClassPageLinksEachTeacherOfATwoTeacherLesson)
{
    const QString page = ClassPage(TinySchool(), 2);
    EXPECT_TRUE(page.contains(s("#000000\" height=\"10\" >") + ClassSubject("数学") + TeacherLink("甲") + s("、")
                              + TeacherLink("乙") + s("</td>")));
    EXPECT_FALSE(page.contains(s("jiaoshi=甲、乙")));
}

TEST(WebPagesTest, TeacherPageOfTheTinySchool)
{
    const QString none = s("<br><br><br>");
    const QString expected =
        s("<html><head><title>甲老师课表</title>\r\n") + Style("red", "red", "yellow", "yellow")
        + s("<head><BODY style=\"background:url(back/0.jpg);background-repeat : repeat\" >\r\n<a href=\"")
        + Term + s("\\jiaoshiindex.html\">返回主页</a>")
        + s("<font face=\"黑体\" color=\"Yellow\" size=\"6\" style=\"text-align:center;\">\r\n<div "
            "style=\"text-align:center;border:solid 0px\">甲老师课程表</div></font><br>")
        + s("<font  size=\"4\" style=\"text-align:center;\">") + TermLine() + s("</font><br>")
        + WeekTable("600px", {{Subject("数学", s("乙")) + ClassLink("2班"), none},
                              {Subject("英语") + ClassLink("1班"), none},
                              {none, none}})
        + s("\r\n</BODY>");
    EXPECT_EQ(TeacherPage(TinySchool(), s("甲")), expected);
}

TEST(WebPagesTest, MasterPageOfTheTinySchool)
{
    const QString head = s("<td align=\"center\"style=\" width: 600px\" height=\"10\" ><font color=white>");
    const QString label = s("<td align=\"center\" style=\"color:white\"style=\" width: 600px\" height=\"10\" >");
    const QString lesson = s("<td align=\"center\" style=\"color:black;\" bgcolor=\"#80FFFF\"style=\" width: 600px\" height=\"10\" >");
    const QString closed = s("<td align=\"center\" style=\"color:white;\" bgcolor=\"9D9D9D\"style=\" width: 600px\" height=\"10\" >");
    const QString expected =
        s("<html><head>\r\n<title>示范中学") + Term + s("总课表</title>\r\n") + Style("red", "red", "yellow", "yellow")
        + s("<head><BODY style=\"background:url(../back/0.jpg);background-repeat : repeat\" >")
        + s("<a href=\"../index.html\">进入首页</a>&nbsp;&nbsp;&nbsp;\r\n<a href=\"banjiindex.html\">班级课表</a>\r\n"
            "&nbsp;&nbsp;&nbsp;<a href=\"jiaoshiindex.html\">教师课表</a>\r\n&nbsp;&nbsp;&nbsp;<a "
            "href=\"zongbiaoindex.html\">总课表</a><br>\r\n<div style=\"text-align:center;border:solid "
            "0px\"><font face=\"黑体\" color=\"yellow\" size=\"10\" style=\"text-align:center;\">示范中学总课表</font></div>")
        + s("<font  size=\"6\" style=\"text-align:center;\">") + TermLine() + s("</font><br>")
        + s("<table border=\"2px\" cellspacing=\"1\" cellpadding=\"0\" id=\"table4\" height=\"900\" "
            "bordercolorlight=\"red\" bordercolordark=\"#FFFFFF\">")
        + s("\r\n<tr>\r\n<td align=\"center\" height=\"10\" ><font color=white>星期</font></td>"
            "<td align=\"center\" colspan=\"2\" height=\"20\" ><font color=white>星期一</font></td>"
            "<td align=\"center\" colspan=\"2\" height=\"20\" ><font color=white>星期二</font></td>\r\n</tr>")
        + s("\r\n<tr>\r\n") + head + s("节次</font></td>") + head + s("1班</font></td>") + head
        + s("2班</font></td>") + head + s("1班</font></td>") + head + s("2班</font></td>\r\n</tr>")
        + s("\r\n<tr>\r\n") + label + s("第1节</td>") + lesson + s("语文<br><br>王五</td>") + lesson
        + s("数学<br><br>甲、乙</td>") + closed + s("不排</td>") + lesson + s("</td>\r\n</tr>")
        + s("\r\n<tr>\r\n") + label + s("第2节</td>") + lesson + s("英语<br><br>甲</td>") + lesson + s("</td>")
        + lesson + s("语文<br><br>王五</td>") + lesson + s("体育<br><br>乙</td>\r\n</tr>")
        + s("\r\n<tr>\r\n") + label + s("第3节</td>") + lesson + s("</td>") + lesson
        + s("语文<br><br>王五</td>") + lesson + s("</td>") + lesson + s("</td>\r\n</tr>")
        + s("</table><BODY></html>");
    EXPECT_EQ(MasterPage(TinySchool()), expected);
}

TEST(WebPagesTest, IndexPagesOfTheTinySchool)
{
    const QString opening =
        s("<head><BODY style=\"background:url(../back/0.jpg);background-repeat : repeat\" > \r\n"
          "&nbsp;&nbsp;&nbsp;<a href=\"../index.html\"><font color=red>进入首页</font></a>&nbsp;&nbsp;&nbsp;\r\n"
          "<a href=\"banjiindex.html\"><font color=red>班级课表</font></a>\r\n&nbsp;&nbsp;&nbsp;<a "
          "href=\"jiaoshiindex.html\"><font color=red>教师课表</font></a>\r\n&nbsp;&nbsp;&nbsp;<a "
          "href=\"zongbiaoindex.html\"><font color=red>总课表</font></a><br>\r\n<div "
          "style=\"text-align:center;border:solid 0px\"><font face=黑体 color=yellow size=6>");
    const QString blanks = s("&nbsp;&nbsp;&nbsp;&nbsp;");
    const auto entry = [&](const char *key, const char *name, const char *shown) {
        return s("<a href=\"\\kelvor\\derez\\index.asp?") + s(key) + s("=") + s(name) + s("&xueqi=") + Term
               + s("\"><font face=黑体 size=4>") + s(shown) + s("</font></a>") + blanks;
    };
    EXPECT_EQ(ClassIndexPage(TinySchool()),
              s("<html><head><title>示范中学") + Term + s("班级课表</title>\r\n")
                  + Style("white", "#ffa6ff", "red", "red") + opening
                  + s("示范中学班级课表</font><br><br><font color=yellow size=4>(") + Term
                  + s(")</font><br><hr><br><br>\r\n") + entry("banji", "1班", "1班")
                  + entry("banji", "2班", "2班") + s("\r\n</div>\r\n</BODY></html>"));
    EXPECT_EQ(TeacherIndexPage(TinySchool()),
              s("<html><head><title>示范中学") + Term + s("教师课表</title>\r\n")
                  + Style("white", "#ffa6ff", "red", "red") + opening
                  + s("示范中学教师课表</font><br><br><font color=yellow size=4>(") + Term
                  + s(")</font><br><br><hr><br>\r\n") + entry("jiaoshi", "甲", "甲")
                  + entry("jiaoshi", "乙", "乙") + entry("jiaoshi", "王五", "王&nbsp;&nbsp;五")
                  + s("\r\n</div>\r\n</BODY></html>"));
}

TEST(WebPagesTest, NavigationPageLinksFortyTerms)
{
    const QString page = NavigationPage(TinySchool());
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
    EXPECT_EQ(page.count(s("<br><br>\r\n")), 20);
    EXPECT_EQ(WebTermList().size(), 40);
}

// The rows of a class page's week table: "head", the period numbers and "noon".
QStringList WeekRows(const QString &page)
{
    QStringList rows;
    static const QRegularExpression row(s("\r\n<tr>\r\n(.*?)\r\n</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression period(s(">第(\\d+)节<"));
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const QString text = it.next().captured(1);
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
    in.grid = QList<QStringList>(c.periods + 2, QStringList(c.days + 1));
    const QString page = ClassPage(in, 1);
    EXPECT_EQ(WeekRows(page).join(u','), s(c.rows));
    EXPECT_TRUE(page.contains(s(c.size)));
    if (QString(s(c.rows)).contains(s("noon"))) {
        EXPECT_TRUE(page.contains(s("colspan=\"%1\" style=\"color:#FFF7FB\"").arg(c.days + 1)));
    }
}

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
    in.grid = {QStringList(50), QStringList(50), QStringList(50)};
    for (int k = 1; k <= 7; ++k)
        in.grid[1][k] = s("%1班").arg(k);
    const QString index = ClassIndexPage(in);
    static const QRegularExpression after(s("</font></a>(.*?)(?=<a |\r\n</div>)"));
    QStringList separators;
    for (auto it = after.globalMatch(index); it.hasNext();)
        separators << it.next().captured(1);
    const QString four = s("&nbsp;&nbsp;&nbsp;&nbsp;");
    EXPECT_EQ(separators, (QStringList{four, four, four, four, four, s("<br><br>"), four}));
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
    in.grid = {
        {QString(), s("星期一"), QString()},
        {QString(), s("1班"), s("2班")},
        {s("第1节"), s("语文\r\n\r\n王五"), s("王学\r\n\r\n李四")},
        {s("第2节"), s("数学\r\n\r\n甲、乙"), s("英语\r\n\r\n王")},
        {s("第3节"), s("不排"), s("王五")},
    };
    const QString none = s("<br><br><br>");
    struct Case {
        const char *teacher;
        QStringList cells; // periods 1 to 3
    };
    const QList<Case> cases = {
        {"王", {none, Subject("英语") + ClassLink("2班"), none}},
        {"王五", {Subject("语文") + ClassLink("1班"), none, none}},
        {"李四", {Subject("王学") + ClassLink("2班"), none, none}},
        {"甲", {none, Subject("数学", s("乙")) + ClassLink("1班"), none}},
        {"乙", {none, Subject("数学", s("甲")) + ClassLink("1班"), none}},
    };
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
    EXPECT_EQ(IndexShownName(s("ab张")), s("ab&nbsp;&nbsp;张"));
    EXPECT_EQ(IndexShownName(s("a张b")), s("a张b"));
    EXPECT_EQ(IndexShownName(s("欧阳修")), s("欧阳修"));
    EXPECT_EQ(IndexShownName(s("&<")), s("&amp;&lt;"));
}

TEST(WebPagesTest, TextsAreMadeSafe)
{
    EXPECT_EQ(WebText(s("a&b<c>\"d\r\ne")), s("a&amp;b&lt;c&gt;&quot;d<br>e"));
    EXPECT_EQ(WebText(s("张😀三")), s("张&#128512;三"));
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
    awkward.grid[1][1] = awkward.grid[1][3] = s("1&<班>\"%");
    for (int r = 2; r < awkward.grid.size(); ++r)
        for (QString &cell : awkward.grid[r])
            cell.replace(s("语文"), s("语&<文>\"%")).replace(s("王五"), s("张&<三>\"%😀"));
    awkward.teachers[2] = s("张&<三>\"%😀");
    const WebSite a = BuildWebSite(awkward);
    const WebSite b = BuildWebSite(plain);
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
    for (const WebSite *site : {&a, &b})
        for (const QString &page : {site->master, site->classPages[0].second, site->teacherPages[2].second,
                                    site->classIndex, site->teacherIndex, site->navigation})
            pages.append(page);
    file.write(QJsonDocument(pages).toJson());
    file.close();
    const ScriptRun run = runPythonScript(python, script, {pagesPath});
    ASSERT_TRUE(run.ok()) << run.describe().toStdString();
    const QJsonArray parsed = QJsonDocument::fromJson(run.output).array();
    ASSERT_EQ(parsed.size(), 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(parsed[i].toObject()["tags"], parsed[i + 6].toObject()["tags"]) << i;

    // Every link of the awkward class page and teacher index carries the names whole.
    QStringList values;
    for (int i : {1, 2, 4})
        for (const QJsonValue &link : parsed[i].toObject()["values"].toArray()) {
            const QJsonObject query = link.toObject();
            for (const QString &key : query.keys())
                values << key + s("=") + query[key].toArray().first().toString();
        }
    EXPECT_TRUE(values.contains(s("jiaoshi=张&<三>\"%😀")));
    EXPECT_TRUE(values.contains(s("banji=1&<班>\"%")));
    EXPECT_TRUE(values.contains(s("xueqi=2025&%学期")));
    QStringList texts;
    for (const QJsonValue &text : parsed[0].toObject()["texts"].toArray())
        texts << text.toString();
    EXPECT_TRUE(texts.contains(s("A&B<\"学>%总课表")));
    EXPECT_TRUE(texts.contains(s("语&<文>\"%")));
}

} // namespace
