#include "datatool/markup_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace datatool {
namespace {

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
