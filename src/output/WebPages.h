#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

struct MasterGridState;
struct SchoolStructureState;
class DocumentSnapshot;

// The pages of the web export: the master, class and teacher timetables and the three index
// pages, each built in memory as one text from one input record. Nothing here reads a file.
//
// Every text that comes from the document or the grid is made safe on its way in: "&", "<",
// ">" and '"' become entities, characters that GBK cannot hold become "&#N;" and then CR LF
// becomes "<br>". Values inside links are percent-encoded first (WebLinkValue). Plain names
// and lessons therefore come out exactly as the site's server page expects them.

namespace webtext {
// The site lives on its server under this path, followed by the term.
inline const QString SitePath = QStringLiteral("\\kelvor\\derez\\");
inline const QString NavigationFile = QStringLiteral("index.html");
inline const QString MasterFile = QStringLiteral("zongbiaoindex.html");
inline const QString ClassIndexFile = QStringLiteral("banjiindex.html");
inline const QString TeacherIndexFile = QStringLiteral("jiaoshiindex.html");
} // namespace webtext

// What every page of one export is built from, read once.
struct WebPageInputs {
    QString term;
    QString schoolName;
    int days = 0;           // D
    int blockWidth = 0;     // W: the classes of one day block
    int periods = 0;        // P
    int morningPeriods = 0; // m: the noon row follows the m-th period
    QList<QStringList> grid; // the master grid's texts in DayColumnsLayout, row by row
    QStringList teachers;    // TeacherNameList, in list order, empty names left out

    // The text of grid row 1, column k (1 to W).
    QString className(int k) const;
    // The text of period p, day d, class k (all from 1).
    QString lesson(int period, int day, int k) const;
};

// The inputs from the grid (which must show DayColumnsLayout) and the document: D is the
// grid's own day count, W and P come from the grid, m from gMaxDailyPeriods.
WebPageInputs ReadWebPageInputs(const MasterGridState &shown, const SchoolStructureState &structure,
                                const DocumentSnapshot &document);

// A text of the document or the grid as page text: entities for & < > ", "&#N;" for what
// GBK cannot hold, then each CR LF as "<br>".
QString WebText(const QString &text);

// A value inside a link (a query value or a path piece): "%", "&", "#", "+", "=", ";", "?",
// blanks and control characters percent-encoded, then made safe as WebText. Other
// characters, Chinese included, stay as they are.
QString WebLinkValue(const QString &text);

// The style element of the links with the colours of link, visited, active and hover.
QString LinkStyleBlock(const QString &link, const QString &visited, const QString &active,
                       const QString &hover);

// The whole school's week as the grid shows it.
QString MasterPage(const WebPageInputs &inputs);

// The week of class k (1 to W), its teachers linked to their pages.
QString ClassPage(const WebPageInputs &inputs, int k);

// The week of a teacher: in each period the first class of the day block whose lesson names
// the teacher (a whole name of its teacher part), with the class linked to its page.
QString TeacherPage(const WebPageInputs &inputs, const QString &teacher);

// The forty terms from 2014-2015 to 2033-2034 that the navigation page links to.
QStringList WebTermList();

// index.html: links to the three pages of every term of WebTermList.
QString NavigationPage(const WebPageInputs &inputs);

// banjiindex.html: one link per class, in class order.
QString ClassIndexPage(const WebPageInputs &inputs);

// jiaoshiindex.html: one link per teacher, in list order.
QString TeacherIndexPage(const WebPageInputs &inputs);

// The name shown in the teacher index: a name of two GBK characters gets two blanks between
// them ("张&nbsp;&nbsp;三"); any other name is shown as it is.
QString IndexShownName(const QString &name);

// Every page of one export.
struct WebSite {
    QString navigation;
    QString master;
    QString classIndex;
    QString teacherIndex;
    QList<QPair<QString, QString>> classPages;   // class name, page, in class order
    QList<QPair<QString, QString>> teacherPages; // teacher name, page, in list order
};

WebSite BuildWebSite(const WebPageInputs &inputs);

} // namespace kelvor
