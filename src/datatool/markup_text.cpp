#include "datatool/markup_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

struct TNamedCharacter {
  std::string_view Name;
  char32_t CodePoint;
};

// The character references that texts written in an HTML editor hold.
constexpr TNamedCharacter kNamedCharacters[] = {
    {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
    {"nbsp", 0x00A0},   {"laquo", 0x00AB},  {"raquo", 0x00BB},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
    {"bdquo", 0x201E},  {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ndash", 0x2013},
    {"mdash", 0x2014},  {"hellip", 0x2026}, {"minus", 0x2212},  {"times", 0x00D7},  {"divide", 0x00F7},
    {"deg", 0x00B0},    {"middot", 0x00B7}, {"bull", 0x2022},   {"shy", 0x00AD},    {"ensp", 0x2002},
    {"emsp", 0x2003},   {"thinsp", 0x2009}, {"plusmn", 0x00B1}, {"le", 0x2264},     {"ge", 0x2265},
    {"ne", 0x2260},     {"copy", 0x00A9},   {"reg", 0x00AE},    {"sup2", 0x00B2},   {"sup3", 0x00B3},
    {"frac12", 0x00BD}, {"radic", 0x221A},  {"infin", 0x221E},  {"numero", 0x2116}, {"euro", 0x20AC},
};

// The tags that begin a line of their own, closing or opening.
constexpr std::array<std::string_view, 16> kBlockTags = {"p",  "div", "li", "ul", "ol", "tr", "table",      "h1",
                                                         "h2", "h3",  "h4", "h5", "h6", "hr", "blockquote", "pre"};

// The HTML text as it is written out: blanks are gathered and written as one
// before the next character, never at the start of a line.
class THtmlText {
 public:
  void Character(char32_t cp) {
    WriteBlank();
    cp866::AppendUtf8(text_, cp);
  }
  void Byte(char c) {
    WriteBlank();
    text_.push_back(c);
  }
  void Blank() { blank_ = true; }
  void LineBreak() {
    blank_ = false;
    text_.push_back('\n');
  }
  // A block begins: on a new line unless the text is at the start of one.
  void Block() {
    blank_ = false;
    if (!text_.empty() && text_.back() != '\n') text_.push_back('\n');
  }
  std::string Take() {
    WriteBlank();
    return std::move(text_);
  }

 private:
  void WriteBlank() {
    if (blank_ && (text_.empty() || text_.back() != '\n')) text_.push_back(' ');
    blank_ = false;
  }

  std::string text_;
  bool blank_ = false;
};

// A character reference at html[at] ("&amp;", "&#8212;", "&#x2014;"): the
// code point and the length, or nothing when it is none.
std::optional<std::pair<char32_t, std::size_t>> CharacterReference(std::string_view html, std::size_t at) {
  constexpr std::size_t kLongest = 12;
  const std::size_t semicolon = html.substr(at, kLongest).find(';');
  if (semicolon == std::string_view::npos || semicolon < 2) return std::nullopt;
  const std::string_view name = html.substr(at + 1, semicolon - 1);
  const std::size_t length = semicolon + 1;
  if (name.front() != '#') {
    for (const TNamedCharacter& named : kNamedCharacters)
      if (named.Name == name) return std::make_pair(named.CodePoint, length);
    return std::nullopt;
  }
  const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const char lower = platform::AsciiLower(c);
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (hex && lower >= 'a' && lower <= 'f') digit = lower - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return std::make_pair(static_cast<char32_t>(value), length);
}

// The end of the tag that begins at html[at] (one past its ">"), quoted
// attribute values stepped over; npos when it never ends.
std::size_t TagEnd(std::string_view html, std::size_t at) {
  if (html.substr(at, 4) == "<!--") {
    const std::size_t end = html.find("-->", at + 4);
    return end == std::string_view::npos ? end : end + 3;
  }
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The lower-case name of the tag "<name ...>" or "</name>".
std::string TagName(std::string_view tag) {
  std::string name;
  for (std::size_t i = tag[1] == '/' ? 2 : 1; i < tag.size() && (IsAsciiLetter(tag[i]) || IsDigit(tag[i])); ++i)
    name.push_back(platform::AsciiLower(tag[i]));
  return name;
}

// Whether "<" at html[at] begins a tag, a closing tag or a comment, rather
// than standing for itself ("a < b").
bool BeginsTag(std::string_view html, std::size_t at) {
  if (at + 1 >= html.size()) return false;
  const char next = html[at + 1];
  return IsAsciiLetter(next) || next == '!' || next == '?' ||
         (next == '/' && at + 2 < html.size() && IsAsciiLetter(html[at + 2]));
}

// The value of the attribute `name` of a tag ("<img src=\"a.png\">"),
// quoted or not, its character references decoded; nothing when the tag
// has none.
std::optional<std::string> AttributeValue(std::string_view tag, std::string_view name) {
  std::size_t at = 1;
  while (at < tag.size() && (IsAsciiLetter(tag[at]) || IsDigit(tag[at]))) ++at;  // the tag's own name
  while (at < tag.size()) {
    while (at < tag.size() && (IsHtmlBlank(tag[at]) || tag[at] == '/')) ++at;
    const std::size_t nameStart = at;
    while (at < tag.size() && !IsHtmlBlank(tag[at]) && tag[at] != '=' && tag[at] != '>' && tag[at] != '/') ++at;
    const std::string_view attribute = tag.substr(nameStart, at - nameStart);
    if (attribute.empty()) return std::nullopt;
    while (at < tag.size() && IsHtmlBlank(tag[at])) ++at;
    std::string_view value;
    if (at < tag.size() && tag[at] == '=') {
      ++at;
      while (at < tag.size() && IsHtmlBlank(tag[at])) ++at;
      if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
        const std::size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = tag.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        const std::size_t start = at;
        while (at < tag.size() && !IsHtmlBlank(tag[at]) && tag[at] != '>') ++at;
        value = tag.substr(start, at - start);
      }
    }
    if (platform::SameIgnoringAsciiCase(attribute, name)) {
      std::string decoded;
      for (std::size_t i = 0; i < value.size();) {
        if (value[i] == '&')
          if (const auto reference = CharacterReference(value, i)) {
            cp866::AppendUtf8(decoded, reference->first);
            i += reference->second;
            continue;
          }
        decoded.push_back(value[i++]);
      }
      return decoded;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string HtmlToPlainText(std::string_view html) {
  THtmlText text;
  std::size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    if (c == '<' && BeginsTag(html, at)) {
      const std::size_t end = TagEnd(html, at);
      if (end == std::string_view::npos) {
        // Never closed: no tag, the text goes on as written.
        text.Byte(c);
        ++at;
        continue;
      }
      const std::string_view tag = html.substr(at, end - at);
      const std::string name = TagName(tag);
      at = end;
      if (name == "br") {
        text.LineBreak();
      } else if (std::find(kBlockTags.begin(), kBlockTags.end(), name) != kBlockTags.end()) {
        text.Block();
      } else if ((name == "script" || name == "style") && tag[1] != '/') {
        // Their contents are no text; they end at their closing tag.
        const std::string closing = "</" + name;
        std::size_t close = at;
        while (close < html.size() && !platform::StartsIgnoringAsciiCase(html.substr(close), closing)) ++close;
        at = close;
      }
      continue;
    }
    if (c == '&') {
      if (const auto reference = CharacterReference(html, at)) {
        text.Character(reference->first);
        at += reference->second;
        continue;
      }
    }
    if (IsHtmlBlank(c)) {
      text.Blank();
    } else {
      text.Byte(c);
    }
    ++at;
  }
  return text.Take();
}

std::vector<std::string> HtmlImageSources(std::string_view html) {
  std::vector<std::string> sources;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    if (!BeginsTag(html, at)) continue;
    const std::size_t end = TagEnd(html, at);
    if (end == std::string_view::npos) break;
    const std::string_view tag = html.substr(at, end - at);
    if (TagName(tag) == "img")
      if (std::optional<std::string> source = AttributeValue(tag, "src")) sources.push_back(std::move(*source));
    at = end - 1;
  }
  return sources;
}

std::string PlainTextToHtml(std::string_view text) {
  std::string html;
  // Whether HTML keeps a literal blank here: after a visible character only.
  bool blankKept = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      html.append("<br>");
      blankKept = false;
      continue;
    }
    if (c == ' ') {
      html.append(blankKept ? " " : "&#32;");
      blankKept = false;
      continue;
    }
    blankKept = true;
    switch (c) {
      case '&': html.append("&amp;"); break;
      case '<': html.append("&lt;"); break;
      case '>': html.append("&gt;"); break;
      case '\t': html.append("&#9;"); break;
      default: html.push_back(c); break;
    }
  }
  return html;
}

namespace {

bool IsAsciiPunctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}
bool IsMarkdownBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// A letter or digit for the rule that "_" inside a word marks nothing; any
// byte of a UTF-8 sequence counts, so Cyrillic words are words too.
bool IsWordByte(char c) { return IsAsciiLetter(c) || IsDigit(c) || static_cast<unsigned char>(c) >= 0x80; }

enum class TRole : std::uint8_t { kText, kDropped, kLiteral };

}  // namespace

std::string MarkdownToPlainText(std::string_view markdown) {
  const std::size_t size = markdown.size();
  std::vector<TRole> roles(size, TRole::kText);
  // Escapes first: what a backslash makes literal marks nothing.
  for (std::size_t i = 0; i + 1 < size; ++i)
    if (markdown[i] == '\\' && IsAsciiPunctuation(markdown[i + 1])) {
      roles[i] = TRole::kDropped;
      roles[i + 1] = TRole::kLiteral;
      ++i;
    }
  // Code spans: what stands between two backticks is literal.
  for (std::size_t i = 0; i < size; ++i) {
    if (markdown[i] != '`' || roles[i] != TRole::kText) continue;
    std::size_t close = i + 1;
    while (close < size && !(markdown[close] == '`' && roles[close] == TRole::kText)) ++close;
    if (close == size) break;
    roles[i] = roles[close] = TRole::kDropped;
    for (std::size_t j = i + 1; j < close; ++j)
      if (roles[j] == TRole::kText) roles[j] = TRole::kLiteral;
    i = close;
  }
  // Emphasis: a run of one to three "*" or "_" that opens (a non-blank after
  // it) pairs with the nearest later run of the same marks and length that
  // closes (a non-blank before it); "_" only outside a word.
  // The runs still open, for each mark and length.
  std::array<std::array<std::vector<std::size_t>, 3>, 2> openers;
  for (std::size_t i = 0; i < size;) {
    const char mark = markdown[i];
    if ((mark != '*' && mark != '_') || roles[i] != TRole::kText) {
      ++i;
      continue;
    }
    std::size_t length = 1;
    while (i + length < size && markdown[i + length] == mark && roles[i + length] == TRole::kText) ++length;
    const bool wordBefore = i > 0 && IsWordByte(markdown[i - 1]);
    const bool wordAfter = i + length < size && IsWordByte(markdown[i + length]);
    const bool opens = i + length < size && !IsMarkdownBlank(markdown[i + length]) && (mark == '*' || !wordBefore);
    const bool closes = i > 0 && !IsMarkdownBlank(markdown[i - 1]) && (mark == '*' || !wordAfter);
    if (length <= 3) {
      std::vector<std::size_t>& open = openers[mark == '*' ? 0 : 1][length - 1];
      if (closes && !open.empty()) {
        for (std::size_t j = 0; j < length; ++j) roles[open.back() + j] = roles[i + j] = TRole::kDropped;
        open.pop_back();
      } else if (opens) {
        open.push_back(i);
      }
    }
    i += length;
  }
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    if (roles[i] != TRole::kDropped) text.push_back(markdown[i]);
  return text;
}

}  // namespace datatool
