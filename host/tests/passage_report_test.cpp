// The passage checker's page for a whole course: what it shows first, and that every link and
// picture it names is there.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/passage_report.h"
#include "host/picture_marks.h"

namespace {

ReportedPassage Passage(const std::string& name, const std::string& bytes, bool picture = true) {
    ReportedPassage p;
    p.name = name;
    p.bytes = bytes;
    p.check = CheckPassage(bytes);
    if (picture) {
        p.picture = "report-pictures/" + name + ".png";
        p.width = 400;
        p.height = 56;
    }
    return p;
}

std::vector<std::string> All(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(PassageReport, FilesThatNeedTheAuthorComeFirst) {
    ReportedPassage unreadable;
    unreadable.name = "gone.txt";
    unreadable.unreadable = true;
    unreadable.problem = "cannot read gone.txt";
    const std::vector<ReportedPassage> passages = {
        Passage("clean1.txt", "|a| b\n"), Passage("odd.txt", "a|b|c|d\n"),
        Passage("clean2.txt", "|c| d\n"), unreadable};
    const std::string page = PassageReportHtml(passages, "400 by 56 pixels");
    // Sections in the order the author should read them; otherwise in the order given.
    EXPECT_EQ((std::vector<std::string>{"gone.txt", "odd.txt", "clean1.txt", "clean2.txt"}),
              All(page, "<h2>([^<]*)</h2>"));
    // The contents table lists them the same way, each with its summary.
    EXPECT_EQ((std::vector<std::string>{"p3", "p1", "p0", "p2"}),
              All(page, "<tr><td><a href=\"#(p\\d+)\">"));
    EXPECT_NE(std::string::npos,
              page.find("<td>1 answer spot, 0 insertion boxes, 0 underlined stretches, 0 bold "
                        "stretches, 0 shaded stretches, 0 arrow marks; 1 warning</td>"));
    EXPECT_NE(std::string::npos, page.find("4 passages, 2 with warnings"));
}

TEST(PassageReport, EveryWarningLinksToItsLineInTheListing) {
    const std::vector<ReportedPassage> passages = {
        Passage("a.txt", "first line\nA code ^} eats |a} bold}| one}.\n^"),
        Passage("b.txt", "no <markup> & \"spots\"\r\n")};
    const std::string page = PassageReportHtml(passages, "");
    const std::vector<std::string> links = All(page, "href=\"#(p\\d+-\\d+)\"");
    const std::vector<std::string> anchors = All(page, "<span id=\"(p\\d+-\\d+)\"");
    ASSERT_FALSE(links.empty());
    const std::set<std::string> known(anchors.begin(), anchors.end());
    for (const std::string& link : links)
        EXPECT_EQ(1u, known.count(link)) << link;
    // The warnings of a.txt: the "^" on line 2, the bold stretch never closed on line 2, the
    // "^" at the very end on line 3; each line is marked in the listing.
    EXPECT_NE(std::string::npos, page.find("<li><a href=\"#p0-2\">2:8</a>: '^' takes the marker"));
    EXPECT_NE(std::string::npos,
              page.find("<li><a href=\"#p0-3\">3:1</a>: '^' at the end of the passage is dropped"));
    EXPECT_NE(std::string::npos, page.find("<span id=\"p0-2\" class=\"warned\">2\tA code"));
    EXPECT_NE(std::string::npos, page.find("<span id=\"p0-1\">1\tfirst line</span>"));
    // The file's own text is escaped, its CR dropped; a final line end adds no line.
    EXPECT_NE(std::string::npos,
              page.find("<span id=\"p1-1\" class=\"warned\">1\tno &lt;markup&gt; &amp; "
                        "&quot;spots&quot;</span>\n</pre>"));
}

TEST(PassageReport, PicturesTablesAndPlainness) {
    ReportedPassage failed = Passage("nopicture.txt", "|x|", false);
    failed.problem = "cannot find edit.dll";
    const std::vector<ReportedPassage> passages = {
        Passage("answers.txt", "The |old| ]cliff] ^7 x\n"), failed};
    const std::string page = PassageReportHtml(passages, "");
    EXPECT_EQ(std::vector<std::string>{"report-pictures/answers.txt.png"},
              All(page, "<img src=\"([^\"]+)\" width=\"400\" height=\"56\" alt=\"[^\"]+\">"
                        "<figcaption>[^<]+</figcaption>"));
    EXPECT_NE(std::string::npos, page.find("<p>No picture: cannot find edit.dll</p>"));
    // Its tables: each entry with its place linked to the line and the words it covers.
    EXPECT_NE(std::string::npos,
              page.find("<tr><td>1</td><td>4</td><td>7</td><td><a href=\"#p0-1\">1:5</a></td>"
                        "<td><code>&quot;old&quot;</code></td></tr>"));
    EXPECT_NE(std::string::npos, page.find("<caption>1 arrow mark ('^')</caption>"));
    for (const char* outside : {"<script", "http:", "https:", "<link", "<iframe", "url("})
        EXPECT_EQ(std::string::npos, page.find(outside)) << outside;
}

// The listing marks the character each warning points at, so that "1:473" is found at a
// glance, and wraps long lines.
TEST(PassageReport, ListingMarksTheWarnedCharacter) {
    const std::vector<ReportedPassage> passages = {
        Passage("marks.txt", "no spot, a \xE2\x80\x9Cquote\xE2\x80\x9D\r\nodd | bar ^\n")};
    const std::string page = PassageReportHtml(passages, "");
    // The UTF-8 sequences whole; the bar; a "^" at the very end; the passage without an answer
    // spot is warned of at 1:1, but no character there is to blame.
    EXPECT_NE(std::string::npos,
              page.find("<span id=\"p0-1\" class=\"warned\">1\tno spot, a <mark>\xE2\x80\x9C</mark>"
                        "quote<mark>\xE2\x80\x9D</mark></span>"))
        << page;
    EXPECT_NE(std::string::npos,
              page.find("<span id=\"p0-2\" class=\"warned\">2\todd <mark>|</mark> bar "
                        "<mark>^</mark></span>"))
        << page;
    // A warning past a line's last character is marked at its end.
    ReportedPassage ends = Passage("ends.txt", "|a| x\n");
    ends.check.warnings.push_back({SourcePlace{1, 6}, "at the line end"});
    const std::string endPage = PassageReportHtml({ends}, "");
    EXPECT_NE(std::string::npos,
              endPage.find("1\t|a| x<mark title=\"the line's end\">&#8629;</mark></span>"))
        << endPage;
    EXPECT_NE(std::string::npos, page.find("white-space:pre-wrap"));
}

// The frames drawn over a whole passage's picture: one per line of the box a stretch covers.
TEST(PassageReport, PictureFramesOnePerLine) {
    const std::vector<Cell> cells = {
        {10, 0, 17, 16}, {17, 0, 21, 16}, {21, 0, 21, 16},  // two characters and a line break
        {0, 16, 0, 16},                                     // the break's LF, no width
        {1, 16, 8, 32},  {8, 16, 15, 32},                   // two on the next line
        {3, 48, 9, 64}};                                    // one further down
    const std::vector<Cell> frames = FramesByLine(cells);
    ASSERT_EQ(3u, frames.size());
    const long expected[3][4] = {{10, 0, 21, 16}, {1, 16, 15, 32}, {3, 48, 9, 64}};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(expected[i][0], frames[i].left) << i;
        EXPECT_EQ(expected[i][1], frames[i].top) << i;
        EXPECT_EQ(expected[i][2], frames[i].right) << i;
        EXPECT_EQ(expected[i][3], frames[i].bottom) << i;
    }
    EXPECT_TRUE(FramesByLine({}).empty());
}

// What a whole passage's picture marks, in characters of the box's text.
TEST(PassageReport, PictureMarksAnswersAndWarnedPlaces) {
    // The box shows "x \xE2\x80\x9Cab cd": the UTF-8 quote is three characters (2 to 4), the
    // answer "ab" 5 to 7, and the odd bar is dropped before "d" (9).
    const ReportedPassage p = Passage("m.txt", "x \xE2\x80\x9C|ab| c|d");
    const PassageMarks marks = MarksOf(p);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 7}}), marks.answers);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 5}, {9, 10}}), marks.warned);
    // A passage without an answer spot is told so at 1:1, but no character there is marked.
    EXPECT_TRUE(MarksOf(Passage("n.txt", "no spot")).warned.empty());
}

}  // namespace
