/*
 * Builds the HTML texts of the timetable site from one WebPageInputs record. ReadWebPageInputs
 * copies the grid and the names once, then BuildWebSite calls the page functions, which share
 * helpers for week tables, links and styles. Document text enters a page through WebText and a
 * link through WebLinkValue; finished markup must not pass through them again, or its tags would
 * be turned into entities. Class and teacher pages look lessons up by period, day and class, which
 * works only on a grid in day columns, while the master page walks the grid cell by cell.
 */
#include "output/WebPages.h"

#include "assignments/TeacherListReader.h"
#include "document/AppState.h"
#include "document/DocumentStore.h"
#include "document/GridLayouts.h"
#include "document/LessonRules.h"
#include "document/MasterGrid.h"
#include "document/SchoolStructure.h"
#include "platform/Gbk.h"

#include <algorithm>

namespace kelvor {

namespace {

// The literals are decoded as UTF-8, so the Chinese ones must reach the program as UTF-8 bytes.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

const QString Crlf = QStringLiteral("\r\n");
const QString Br = QStringLiteral("<br>");

// Appends the text with entities for the characters HTML reserves and, when `checkGbk`, for
// those GBK cannot hold.
void AppendSafe(QString &out, QStringView text, bool checkGbk)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Each `continue` belongs to the for loop, not the switch, so a reserved character is
        // finished here and skips the GBK test.
        switch (ch.unicode()) {
        case '&': out += QStringLiteral("&amp;"); continue;
        case '<': out += QStringLiteral("&lt;"); continue;
        case '>': out += QStringLiteral("&gt;"); continue;
        case '"': out += QStringLiteral("&quot;"); continue;
        default: break;
        }
        if (!checkGbk || ch.unicode() < 0x80) {
            out += ch;
            continue;
        }
        // A surrogate pair is tested and written as one character. U+1F600, if GBK cannot hold it,
        // becomes the single entity "&#128512;" rather than two halves that mean nothing.
        const qsizetype length =
            ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView one = text.mid(i, length);
        if (gbkCanHold(one))
            out += one;
        else
            out += QStringLiteral("&#%1;").arg(one.toUcs4().value(0));
        // The loop's own increment covers one unit, so only the low half of a pair is left to skip
        // here.
        i += length - 1;
    }
}

// Entities only, without the line breaks.
QString Safe(const QString &text)
{
    // Most of the work is avoided for plain ASCII: without a reserved character and with nothing
    // from 0x80 up, the text is returned as it is.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar ch) {
        return ch == u'&' || ch == u'<' || ch == u'>' || ch == u'"' || ch.unicode() >= 0x80;
    });
    if (plain)
        return text;
    QString out;
    out.reserve(text.size() + 8);
    // GBK is asked about the whole text first; the costly test of single characters runs only when
    // that fails.
    AppendSafe(out, text, !gbkCanHold(text));
    return out;
}

// The arguments follow LinkStyleBlock: link, visited, active, hover.
QString StyleColours(const char *c1, const char *c2, const char *c3, const char *c4)
{
    return LinkStyleBlock(u8(c1), u8(c2), u8(c3), u8(c4));
}

// The style of the master, class and teacher pages.
QString TimetableStyle()
{
    return StyleColours("red", "red", "yellow", "yellow");
}

QString TermLine(const QString &term)
{
    return u8(R"(<div style="text-align:center;border:solid 0px">)") + WebText(term) + u8("</div>");
}

// The link to the server page of a class (key "banji") or a teacher (key "jiaoshi").
QString ServerLink(const char *key, const QString &name, const QString &term, const QString &shown)
{
    // `name` and `term` are encoded here, but `shown` goes in as it stands, so callers must pass
    // finished page text. For teacher 张三 the query begins "index.asp?jiaoshi=张三&xueqi=" and ends
    // with the term.
    return u8(R"(<a href=")") + webtext::SitePath + u8("index.asp?") + u8(key) + u8("=")
           + WebLinkValue(name) + u8("&xueqi=") + WebLinkValue(term) + u8(R"("><font color="#96FED1" size="2" >)")
           + shown + u8("</font></a>");
}

QString TeacherLink(const QString &teacher, const QString &term)
{
    return ServerLink("jiaoshi", teacher, term, WebText(teacher));
}

QString ClassLink(const QString &className, const QString &term)
{
    return ServerLink("banji", className, term, WebText(className));
}

// `content` is inserted unchanged, because callers pass markup such as line breaks along with text
// already made safe.
QString SubjectFont(const QString &content)
{
    return u8(R"(<font face="黑体"size="4" color="#FFDC35">)") + content + u8("</font>");
}

// The content of a class page's cell: a lesson shows its subject and one link per teacher;
// a closed period shows an empty line; anything else shows as it stands.
QString ClassCellContent(const QString &text, const QString &term)
{
    // Tested before the lesson is parsed, so that the marker itself never shows on a class page.
    // The master page does print it.
    if (text == lessoncell::NoLesson)
        return Br;
    const std::optional<LessonParts> lesson = ReadLessonCell(text);
    if (!lesson)
        return WebText(text);
    QStringList names = TeacherPartNames(lesson->teacher);
    // When no single names can be read from the teacher part, the whole part serves as one name,
    // so the cell still gets a link.
    if (names.isEmpty())
        names << lesson->teacher;
    QStringList links;
    for (const QString &name : names)
        links << TeacherLink(name, term);
    return SubjectFont(WebText(lesson->subject)) + Br + Br + links.join(lessoncell::TeacherJoin);
}

// The content of a teacher page's cell for period p of day d.
QString TeacherCellContent(const WebPageInputs &inputs, const QString &teacher, int period, int day)
{
    // The search runs over the classes of the day block and stops at the first match, so a teacher
    // listed for two classes in one period shows only the lower class number.
    for (int k = 1; k <= inputs.blockWidth; ++k) {
        const QString text = inputs.lesson(period, day, k);
        // A cheap filter before parsing. It also lets longer names through, as 张三 is contained in
        // 张三丰; NamesTeacher below makes the real decision.
        if (!text.contains(teacher))
            continue;
        const std::optional<LessonParts> lesson = ReadLessonCell(text);
        if (!lesson || !NamesTeacher(lesson->teacher, teacher))
            continue;
        const QString partner = PartnerOf(lesson->teacher, teacher);
        return SubjectFont(WebText(lesson->subject) + Br + Br + WebText(partner))
               + ClassLink(inputs.className(k), inputs.term);
    }
    // Reached when no class of the block has a lesson naming the teacher in this period, and also
    // when the block width is 0.
    return Br + Br + Br;
}

// Selects nothing but the cell width in WeekTable.
enum class WeekPage { Class, Teacher };

// The week table of a class or teacher page; `content` gives the cell of period p, day d.
template <typename Content>
QString WeekTable(const WebPageInputs &inputs, WeekPage kind, Content content)
{
    const QString width = kind == WeekPage::Class ? u8("800px") : u8("600px");
    const QString labelStart = u8(R"(<td align="center"style=" width: )") + width
                               + u8(R"(;color:#FFF7FB" height="10" >)");
    const QString dayStart = u8(R"(<td align="center"style=" width: )") + width + u8(";color:");
    // The noon row spans the label column and all days: with 5 days the colspan is 6.
    const QString noonRow = u8("\r\n<tr>\r\n") + u8(R"(<td align="center" colspan=")")
                            + QString::number(inputs.days + 1)
                            + u8(R"(" style="color:#FFF7FB" height="20" >午)")
                            + u8("&nbsp;").repeated(20) + u8("休</td>") + u8("\r\n</tr>\r\n");

    // The table's size follows its content, counting the label column and the header row: 5 days
    // and 8 periods give width 600 and height 720.
    QString out = u8("\r\n") + u8(R"(<div style="text-align:center;border:solid 0px">)")
                  + u8("\r\n") + u8(R"(<table border="2px" width=")")
                  + QString::number((inputs.days + 1) * 100)
                  + u8(R"(" cellspacing="1" cellpadding="0" id="table4" height=")")
                  + QString::number((inputs.periods + 1) * 80)
                  + u8(R"(" bordercolorlight="red" bordercolordark="#FFFFFF">)") + u8("\r\n");
    // Row n = 1 is the header and row n stands for period n - 1, so `content` is called with
    // periods from 1 and never for the header.
    for (int n = 1; n <= inputs.periods + 1; ++n) {
        out += u8("\r\n<tr>\r\n");
        out += labelStart + (n == 1 ? u8("星期/节次") : u8("第") + QString::number(n - 1) + u8("节"))
               + u8("</td>\r\n");
        for (int d = 1; d <= inputs.days; ++d) {
            out += dayStart + (n == 1 ? u8("#FFF7FB") : u8("#000000")) + u8(R"(" height="10" >)");
            out += n == 1 ? Br + DayName(d) + Br + Br : content(n - 1, d);
            out += u8("</td>\r\n");
        }
        out += u8("\r\n</tr>\r\n");
        // With 4 morning periods this holds at n = 5, right after period 4. With 0 the noon row
        // directly follows the header, and with more morning periods than periods it does not
        // appear.
        if (n == inputs.morningPeriods + 1)
            out += noonRow;
    }
    out += u8("</table>\r\n</div>");
    return out;
}

// "<br><br>" after every sixth entry, four blanks after the others.
QString EntrySeparator(int position)
{
    // Positions count from 1, so the breaks come after entries 6, 12, 18 and so on.
    return position % 6 == 0 ? Br + Br : u8("&nbsp;").repeated(4);
}

// As in ServerLink, `shown` must already be page text, while `name` and `term` are encoded here.
// The separator is part of the entry, so the last one carries it too.
QString IndexEntry(const char *key, const QString &name, const QString &term, const QString &shown,
                   int position)
{
    return u8(R"(<a href=")") + webtext::SitePath + u8("index.asp?") + u8(key) + u8("=")
           + WebLinkValue(name) + u8("&xueqi=") + WebLinkValue(term)
           + u8(R"("><font face=黑体 size=4>)") + shown + u8("</font></a>") + EntrySeparator(position);
}

// Ends with a div and a font element still open: IndexPage writes the heading into them and closes
// both.
QString IndexBodyOpening()
{
    return u8(R"(<BODY style="background:url(../back/0.jpg);background-repeat : repeat" > )")
           + u8("\r\n&nbsp;&nbsp;&nbsp;")
           + u8(R"(<a href="../index.html"><font color=red>进入首页</font></a>&nbsp;&nbsp;&nbsp;)")
           + u8("\r\n") + u8(R"(<a href="banjiindex.html"><font color=red>班级课表</font></a>)")
           + u8("\r\n&nbsp;&nbsp;&nbsp;")
           + u8(R"(<a href="jiaoshiindex.html"><font color=red>教师课表</font></a>)")
           + u8("\r\n&nbsp;&nbsp;&nbsp;")
           + u8(R"(<a href="zongbiaoindex.html"><font color=red>总课表</font></a><br>)") + u8("\r\n")
           + u8(R"(<div style="text-align:center;border:solid 0px"><font face=黑体 color=yellow size=6>)");
}

// `afterTerm` starts with the bracket that closes the one opened before the term, and goes on with
// the tags that lead to the entries. `entries` is finished markup.
QString IndexPage(const WebPageInputs &inputs, const char *word, const char *afterTerm,
                  const QString &entries)
{
    const QString school = WebText(inputs.schoolName);
    const QString term = WebText(inputs.term);
    return u8("<html><head><title>") + school + term + u8(word) + u8("</title>\r\n")
           + StyleColours("white", "#ffa6ff", "red", "red") + u8("<head>") + IndexBodyOpening()
           + school + u8(word) + u8("</font><br><br><font color=yellow size=4>(") + term
           + u8(afterTerm) + entries + u8("\r\n</div>\r\n</BODY>") + u8("</html>");
}

// The link group of one term on the navigation page.
QString TermLinks(const QString &term)
{
    // `path` is an opening tag cut off inside its href; each use below completes it with a file
    // name and the closing quote.
    const QString path = u8(R"(<a href=")") + webtext::SitePath + WebLinkValue(term) + u8("\\");
    // The closing font tag here belongs to a font element that NavigationPage opens before each
    // call.
    return WebText(term) + u8(":</font>") + path
           + u8(R"(zongbiaoindex.html"><font face=黑体 size=4>总课表页面</font></a>&nbsp;&nbsp;)") + path
           + u8(R"(banjiindex.html"><font face=黑体 size=4>班级课表页面</font></a>&nbsp;&nbsp;)") + path
           + u8(R"(jiaoshiindex.html"><font face=黑体 size=4>老师课表页面</font></a>)");
}

// The heading of a class or teacher page, and its week table.
QString WeekPageBody(const WebPageInputs &inputs, const char *indexFile, const QString &heading,
                     const QString &table)
{
    // The link back goes down into the term's folder, whereas the index pages link to each other
    // without a folder. `heading` and `table` are inserted as finished markup.
    return u8(R"(<BODY style="background:url(back/0.jpg);background-repeat : repeat" >)")
           + u8("\r\n") + u8(R"(<a href=")") + WebLinkValue(inputs.term) + u8("\\") + u8(indexFile)
           + u8(R"(">返回主页</a>)")
           + u8(R"(<font face="黑体" color="Yellow" size="6" style="text-align:center;">)") + u8("\r\n")
           + u8(R"(<div style="text-align:center;border:solid 0px">)") + heading
           + u8("</div></font><br>") + u8(R"(<font  size="4" style="text-align:center;">)")
           + TermLine(inputs.term) + u8("</font><br>") + table + u8("\r\n</BODY>");
}

} // namespace

QString WebPageInputs::className(int k) const
{
    // QList::value gives an empty text for a row or column outside the grid, so a wrong k yields
    // an empty name instead of a failed access.
    return grid.value(1).value(k);
}

QString WebPageInputs::lesson(int period, int day, int k) const
{
    // Rows 0 and 1 hold the days and class names, and column 0 the labels. With 10 classes per
    // day, period 3 of day 2 for class 4 is row 4, column (2 - 1) * 10 + 4 = 14. Positions outside
    // the grid give an empty text.
    return grid.value(period + 1).value((day - 1) * blockWidth + k);
}

WebPageInputs ReadWebPageInputs(const MasterGridState &shown, const SchoolStructureState &structure,
                                const DocumentSnapshot &document)
{
    WebPageInputs inputs;
    inputs.term = document.read(school::TermSection, school::TermKey);
    inputs.schoolName = document.read(school::SchoolNameSection, school::SchoolNameKey);
    const MasterGrid &grid = shown.gMasterGrid;
    inputs.days = EffectiveDaysPerWeek(structure);
    // The label column is taken off first: 51 columns over 5 days give 10 classes. A grid without
    // columns gives 0, and the loops over classes then do nothing.
    inputs.blockWidth = grid.columnCount() > 0 ? (grid.columnCount() - 1) / inputs.days : 0;
    // Two header rows are taken off, so 10 rows give 8 periods; a grid with fewer than two rows
    // counts as 0 periods.
    inputs.periods = std::max(0, grid.rowCount() - 2);
    inputs.morningPeriods = structure.gMaxDailyPeriods.MorningPeriods;
    inputs.grid.reserve(grid.rowCount());
    // The header rows and the label column are copied too, so the indexes in `inputs.grid` are
    // those of the grid and MasterPage can show it whole.
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        row.reserve(grid.columnCount());
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.text(r, c);
        inputs.grid << row;
    }
    // List order is kept, since it decides the order of the teacher index and the database rows.
    // Repeated names are not filtered here.
    for (const QString &name : ReadTeacherNames(document))
        if (!name.isEmpty())
            inputs.teachers << name;
    return inputs;
}

QString WebText(const QString &text)
{
    QString safe = Safe(text);
    // The breaks are put in after Safe has run; done earlier, their angle brackets would become
    // entities. A CR or LF standing alone stays unchanged.
    if (safe.contains(Crlf))
        safe.replace(Crlf, Br);
    return safe;
}

QString WebLinkValue(const QString &text)
{
    // "%" is in the set so that a value which already looks encoded survives the trip: "a%20b"
    // becomes "a%2520b" and decodes to the original text.
    static const QString encoded = QStringLiteral("%&#+=;? ");
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x20 || code == 0x7F || encoded.contains(ch))
            out += QStringLiteral("%%1").arg(int(code), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += ch;
    }
    // Safe is enough here, because CR and LF are already percent-encoded and no line break can be
    // left. The remaining < > and quotes become entities, which a browser resolves before it
    // follows the link.
    return Safe(out);
}

QString LinkStyleBlock(const QString &link, const QString &visited, const QString &active,
                       const QString &hover)
{
    // Shared by link, visited and hover; active is written out separately because it is
    // underlined. The hover rule comes last, so by CSS order it wins over active while the pointer
    // is on the link.
    const QString rest = u8(";TEXT-DECORATION:none;font-weight:bold;font-size:18px}\r\n");
    return u8("<style>a:link{COLOR:") + link + rest + u8("a:visited{COLOR:") + visited + rest
           + u8("a:active{COLOR:") + active
           + u8(";TEXT-DECORATION:underline;font-weight:bold;font-size:18px}\r\n")
           + u8("a:hover{COLOR: ") + hover + rest + u8("</style>\r\n");
}

QString MasterPage(const WebPageInputs &inputs)
{
    const QString school = WebText(inputs.schoolName);
    QString out = u8("<html><head>\r\n<title>") + school + WebText(inputs.term) + u8("总课表</title>\r\n")
                  + TimetableStyle()
                  + u8(R"(<head><BODY style="background:url(../back/0.jpg);background-repeat : repeat" >)")
                  + u8(R"(<a href="../index.html">进入首页</a>&nbsp;&nbsp;&nbsp;)") + u8("\r\n")
                  + u8(R"(<a href="banjiindex.html">班级课表</a>)") + u8("\r\n&nbsp;&nbsp;&nbsp;")
                  + u8(R"(<a href="jiaoshiindex.html">教师课表</a>)") + u8("\r\n&nbsp;&nbsp;&nbsp;")
                  + u8(R"(<a href="zongbiaoindex.html">总课表</a><br>)") + u8("\r\n")
                  + u8(R"(<div style="text-align:center;border:solid 0px"><font face="黑体" color="yellow" size="10" style="text-align:center;">)")
                  + school + u8("总课表</font></div>")
                  + u8(R"(<font  size="6" style="text-align:center;">)") + TermLine(inputs.term)
                  + u8("</font><br>");

    out += u8(R"(<table border="2px" cellspacing="1" cellpadding="0" id="table4" height="900" bordercolorlight="red" bordercolordark="#FFFFFF">)");
    const QString headerStart = u8(R"(<td align="center"style=" width: 600px" height="10" ><font color=white>)");
    const QString labelStart = u8(R"(<td align="center" style="color:white"style=" width: 600px" height="10" >)");
    const QString closedStart = u8(R"(<td align="center" style="color:white;" bgcolor="9D9D9D"style=" width: 600px" height="10" >)");
    const QString lessonStart = u8(R"(<td align="center" style="color:black;" bgcolor="#80FFFF"style=" width: 600px" height="10" >)");
    // One day cell in the top row spans all classes of its block.
    const QString dayStart = u8(R"(<td align="center" colspan=")") + QString::number(inputs.blockWidth)
                             + u8(R"(" height="20" ><font color=white>)");
    for (int r = 0; r < inputs.grid.size(); ++r) {
        const QStringList &row = inputs.grid.at(r);
        out += u8("\r\n<tr>\r\n");
        for (int c = 0; c < row.size(); ++c) {
            const QString &t = row.at(c);
            if (r == 0) {
                // In the top row only the first column of each block writes a cell, since its
                // colspan covers the rest: with 10 classes these are columns 1, 11 and 21. The
                // test for a positive width also keeps the remainder from dividing by zero.
                if (c == 0)
                    out += u8(R"(<td align="center" height="10" ><font color=white>星期</font></td>)");
                else if (inputs.blockWidth > 0 && (c - 1) % inputs.blockWidth == 0)
                    out += dayStart + WebText(t) + u8("</font></td>");
            } else if (r == 1) {
                // The corner of the class row gets a fixed label instead of the grid's text.
                out += headerStart + (c == 0 ? u8("节次") : WebText(t)) + u8("</font></td>");
            } else if (c == 0) {
                out += labelStart + WebText(t) + u8("</td>");
            } else {
                // The closed background needs an exact match with NoLesson; any other text gets
                // the lesson background. The text itself is printed in both cases.
                out += (t == lessoncell::NoLesson ? closedStart : lessonStart) + WebText(t) + u8("</td>");
            }
        }
        out += u8("\r\n</tr>");
    }
    out += u8("</table>") + u8("<BODY></html>");
    return out;
}

QString ClassPage(const WebPageInputs &inputs, int k)
{
    const QString name = inputs.className(k);
    // The lambda holds k fixed, so WeekTable asks only for a period and a day and needs to know
    // nothing about classes.
    const QString table = WeekTable(inputs, WeekPage::Class, [&](int period, int day) {
        return ClassCellContent(inputs.lesson(period, day, k), inputs.term);
    });
    return u8("<html><head><title>") + WebText(name) + u8("课程表</title>\r\n") + TimetableStyle()
           + u8("<head>") + WeekPageBody(inputs, "banjiindex.html", WebText(name) + u8("课程表"), table);
}

QString TeacherPage(const WebPageInputs &inputs, const QString &teacher)
{
    // Each cell searches the whole day block again, so the cost of one page grows with periods
    // times days times classes, and BuildWebSite repeats that for every teacher.
    const QString table = WeekTable(inputs, WeekPage::Teacher, [&](int period, int day) {
        return TeacherCellContent(inputs, teacher, period, day);
    });
    return u8("<html><head><title>") + WebText(teacher) + u8("老师课表</title>\r\n") + TimetableStyle()
           + u8("<head>")
           + WeekPageBody(inputs, "jiaoshiindex.html", WebText(teacher) + u8("老师课程表"), table);
}

QStringList WebTermList()
{
    QStringList terms;
    for (int i = 1; i <= 20; ++i) {
        // i = 1 gives 2014-2015 and i = 20 gives 2033-2034. The two terms of a year are added side
        // by side, which NavigationPage relies on. TermLinks uses this text as a path piece, so
        // its spelling has to match the term that names the export folder.
        const QString years = QStringLiteral("%1-%2").arg(2013 + i).arg(2014 + i);
        terms << years + u8("学年度第一学期") << years + u8("学年度第二学期");
    }
    return terms;
}

QString NavigationPage(const WebPageInputs &inputs)
{
    const QString school = WebText(inputs.schoolName);
    QString out = u8("<html><head><title>") + school + u8("课表导航</title>\r\n")
                  + StyleColours("red", "#ffa6ff", "white", "white")
                  + u8(R"(<head><BODY style="background:url(back/0.jpg);background-repeat : repeat" > <div style="text-align:center;border:solid 0px"><div style="text-align:center;border:solid 0px"><font face=黑体 color=yellow size=6>)")
                  + school + u8("各学期课表导航</font></div><br><br><br>");
    const QStringList terms = WebTermList();
    // Steps by two to put both terms of a year on one line; the condition keeps at(i + 1) inside
    // the list.
    for (int i = 0; i + 1 < terms.size(); i += 2)
        out += u8("<font face=黑体 color=white size=4>") + TermLinks(terms.at(i))
               + u8("<font face=黑体 color=white size=4>&nbsp;&nbsp;&nbsp;") + TermLinks(terms.at(i + 1))
               + u8("<br><br>\r\n");
    out += u8("</div></BODY></html>");
    return out;
}

QString IndexShownName(const QString &name)
{
    // Two Chinese characters count as 4 in GBK, so 张三 passes and a name of three such characters
    // does not.
    if (gbkLength(name) != 4)
        return WebText(name);
    for (qsizetype split = 1; split < name.size(); ++split) {
        const QString first = name.left(split);
        // Looks for the point where the first part fills exactly one double-byte character, for 张三
        // at split 1. The surrogate test keeps a pair from being cut in half.
        if (gbkLength(first) == 2 && !name.at(split).isLowSurrogate())
            return WebText(first) + u8("&nbsp;&nbsp;") + WebText(name.mid(split));
    }
    // Reached when no split fits: "A张B" also has length 4, but its first parts measure 1 and 3.
    return WebText(name);
}

QString ClassIndexPage(const WebPageInputs &inputs)
{
    QString entries;
    // k serves both as the class number and as the entry's position, as both count from 1.
    for (int k = 1; k <= inputs.blockWidth; ++k)
        entries += IndexEntry("banji", inputs.className(k), inputs.term, WebText(inputs.className(k)), k);
    return IndexPage(inputs, "班级课表", ")</font><br><hr><br><br>\r\n", entries);
}

QString TeacherIndexPage(const WebPageInputs &inputs)
{
    QString entries;
    for (int i = 0; i < inputs.teachers.size(); ++i) {
        const QString &name = inputs.teachers.at(i);
        // The link carries the name as stored and only the shown text is spaced out, so the server
        // is asked for the real name. The position is i + 1 because the list counts from 0.
        entries += IndexEntry("jiaoshi", name, inputs.term, IndexShownName(name), i + 1);
    }
    return IndexPage(inputs, "教师课表", ")</font><br><br><hr><br>\r\n", entries);
}

WebSite BuildWebSite(const WebPageInputs &inputs)
{
    WebSite site;
    site.navigation = NavigationPage(inputs);
    site.master = MasterPage(inputs);
    // The plain class name is stored beside its page, not the form with entities, and
    // WriteWebDatabase puts it into the row as it is. The teacher pages below follow the same
    // rule.
    for (int k = 1; k <= inputs.blockWidth; ++k)
        site.classPages.append({inputs.className(k), ClassPage(inputs, k)});
    site.classIndex = ClassIndexPage(inputs);
    for (const QString &teacher : inputs.teachers)
        site.teacherPages.append({teacher, TeacherPage(inputs, teacher)});
    site.teacherIndex = TeacherIndexPage(inputs);
    return site;
}

} // namespace kelvor
