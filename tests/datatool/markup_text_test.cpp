/*
 * Runs the conversions between plain text, HTML and Markdown over tables of named inputs and exact
 * expected outputs. Each test walks its table in one loop with EXPECT_EQ, so a failing row is
 * reported and the rows after it still run. HTML is checked in both directions: what
 * PlainTextToHtml writes is also fed to HtmlToPlainText, so a change to either function can break
 * the round trip. The tests use no files and share no state, so their order does not matter.
 */
#include "datatool/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace datatool {
namespace {

// One row for the HTML and the Markdown tables. The views point at string literals, which outlive
// the table, and the name is printed when the row fails.
struct TMarkupCase {
  const char* name;
  std::string_view markup;
  std::string_view plain;
};

TEST(MarkupText, HtmlBecomesPlainText) {
  const TMarkupCase cases[] = {
      {"tags removed", "Who is <b>buried</b> in <i>Grant's</i> tomb?", "Who is buried in Grant's tomb?"},
      {"a line break", "one<br>two<BR/>three<br />four", "one\ntwo\nthree\nfour"},
      {"paragraphs on lines of their own", "<p>one</p><p>two</p>", "one\ntwo\n"},
      {"list items and headings", "<h1>Title</h1><ul><li>a</li><li>b</li></ul>", "Title\na\nb\n"},
      {"source blanks and line breaks are one blank", "a  \n\t b", "a b"},
      {"no blank at the start of a line", "<p>a</p>\n  <p>\n b</p>", "a\nb\n"},
      {"named references", "&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;", "<a> & \"b\" 'c'"},
      {"typographic references", "&laquo;a&raquo; &mdash; &hellip;&nbsp;b", "«a» — …\u00a0b"},
      {"numeric references", "&#1040;&#x416;&#X44f;", "АЖя"},
      {"an unknown reference stays", "&nosuch; &#0; &#xD800; & b", "&nosuch; &#0; &#xD800; & b"},
      {"a less-than sign that starts no tag", "a < b, 3<4", "a < b, 3<4"},
      {"a tag never closed stays text", "a <b never", "a <b never"},
      {"quoted attributes may hold >", "<a href=\"x>y\">link</a>", "link"},
      {"comments", "a<!-- note > here -->b", "ab"},
      {"script and style have no text", "a<script>var x = '<b>';</script>b<style>p{}</style>c", "abc"},
      {"blanks at the ends stay one", " a ", " a "},
  };
  for (const TMarkupCase& c : cases) EXPECT_EQ(HtmlToPlainText(c.markup), c.plain) << c.name;
}

// The sources are expected in document order, with references decoded but the path untouched. The
// row whose alt text contains "src=" guards against searching the tag for that word instead of
// parsing its attributes.
TEST(MarkupText, TheSourcesOfTheImagesOfAnHtmlText) {
  const struct {
    const char* name;
    std::string_view html;
    std::vector<std::string> sources;
  } cases[] = {
      {"double quotes", "<img src=\"a.png\">text", {"a.png"}},
      {"single quotes, other attributes, capitals", "<IMG alt='x' SRC='b c.jpg' width=3/>", {"b c.jpg"}},
      {"unquoted", "<img src=d.png>", {"d.png"}},
      {"references decoded", "<img src=\"a&amp;b.png\">", {"a&b.png"}},
      {"several, in order", "<p><img src=\"1.png\"></p>t<img src=\"2.png\">", {"1.png", "2.png"}},
      {"a path is kept as written", "<img src=\"../x/y.png\">", {"../x/y.png"}},
      {"no src", "<img alt=\"src=no.png\">", {}},
      {"not an image", "<a src=\"a.png\">x</a>", {}},
      {"a quote never closed", "<img src=\"a.png>", {}},
      {"a comment", "<!-- <img src=\"a.png\"> -->", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlImageSources(c.html), c.sources) << c.name;
}

TEST(MarkupText, PlainTextAsHtmlReadsBackTheSame) {
  const struct {
    std::string_view plain;
    std::string_view html;
  } cases[] = {
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
      {"one\r\ntwo\nthree\rfour", "one<br>two<br>three<br>four"},
      {"a  b", "a &#32;b"},
      {" lead\n indented", "&#32;lead<br>&#32;indented"},
      {"tab\there", "tab&#9;here"},
      {"<b>not a tag</b>", "&lt;b&gt;not a tag&lt;/b&gt;"},
      {"Кириллица «как есть»", "Кириллица «как есть»"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainTextToHtml(c.plain), c.html) << c.plain;
    std::string lineFeeds(c.plain);
    // Builds the text expected back, since CRLF, CR and LF all become <br> and return as one line
    // feed. In "one\r\ntwo\nthree\rfour" the CR at 3 is replaced together with its LF, the later
    // lone CR by itself. The size check covers a CR at the very end, and the loop ends because no
    // replacement contains a CR.
    for (std::size_t at = lineFeeds.find('\r'); at != std::string::npos; at = lineFeeds.find('\r', at))
      lineFeeds.replace(at, at + 1 < lineFeeds.size() && lineFeeds[at + 1] == '\n' ? 2 : 1, "\n");
    EXPECT_EQ(HtmlToPlainText(PlainTextToHtml(c.plain)), lineFeeds) << c.plain;
  }
}

// Stars and underscores follow different rules: an underscore between letters is text, as in
// snake_case_name. A mark that finds no partner has to stay in the output.
TEST(MarkdownText, EmphasisAndCodeMarksAreDropped) {
  const TMarkupCase cases[] = {
      {"emphasis", "*a* **b** ***c*** _d_ __e__ ___f___", "a b c d e f"},
      {"a code span", "use `x*y*z` here", "use x*y*z here"},
      {"a backslash before punctuation", "\\*not\\* 2\\_3 a\\b", "*not* 2_3 a\\b"},
      {"an underscore inside a word marks nothing", "snake_case_name", "snake_case_name"},
      {"a lone star stays", "2 * 3 = 6", "2 * 3 = 6"},
      {"an unclosed mark stays", "**open", "**open"},
      {"Cyrillic words", "_Волга_ и __Дон__", "Волга и Дон"},
      {"line breaks stay", "a\nb", "a\nb"},
  };
  for (const TMarkupCase& c : cases) EXPECT_EQ(MarkdownToPlainText(c.markup), c.plain) << c.name;
}

}  // namespace
}  // namespace datatool
