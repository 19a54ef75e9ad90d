// The HTML and Markdown texts of GIFT questions ("[html]", "[markdown]") as
// the plain text an item holds. UTF-8 in, UTF-8 out.
//
// HTML: tags are removed, <br> gives a line break and the blocks (<p>, <div>,
// <li>, headings, table rows) each begin on a line of their own; blanks and
// line breaks of the source are blanks, a run of them one; the character
// references (&amp;, &laquo;, &#8212;, &#x2014;) are decoded; the contents of
// <script> and <style> are dropped.
//
// Markdown: the emphasis marks (*, **, ***, _, __, ___) and the backticks of
// code are dropped, a backslash before a punctuation character is dropped,
// the rest stays as written, line breaks included.
//
// Neither trims the text: a blank at either end stays one blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatool {

std::string HtmlToPlainText(std::string_view html);
// The "src" of every <img> of an HTML text, in order, its character
// references decoded; an <img> without one gives nothing.
std::vector<std::string> HtmlImageSources(std::string_view html);
// A plain text as HTML that HtmlToPlainText reads back to the same text:
// "&", "<" and ">" as references, every line break (CR LF, CR or LF) as
// <br>, and each blank that HTML would drop or merge (at the start of a
// line, after another blank) and each tab as a numeric reference.
std::string PlainTextToHtml(std::string_view text);
std::string MarkdownToPlainText(std::string_view markdown);

}  // namespace datatool
