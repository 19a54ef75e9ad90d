/*
 * Writes the help texts of the screens as one roff section, and finds or replaces that section in
 * a manual page. ManKeysSection walks Screens() and AppendScreen adds a subsection for each;
 * Russian texts are turned from cp866 into UTF-8 on the way, English ones are taken as they are.
 * KeysSectionOf and WithKeysSection both rely on SectionBounds, which goes by the heading line.
 */
#include "help/man_keys.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "help/screen_help.h"
#include "platform/cp866.h"

namespace help {
namespace {

// Text for a roff text line: a backslash printed as such, and a line that
// would begin like a request kept as text.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else
      out += c;
  }
  // roff takes a line that starts with a dot or an apostrophe for a request. The \& prints nothing
  // and moves it off the first place: ".bak" becomes "\&.bak".
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Russian(std::string_view cp866Text) { return cp866::ToUtf8(cp866Text); }

void AppendScreen(std::string& out, const TScreenHelp& screen, TManLanguage language) {
  const bool english = language == TManLanguage::kEnglish;
  const std::string title =
      english ? std::string(screen.TitleEnglish) + " (" + Russian(screen.Title) + ")" : Russian(screen.Title);
  // The title goes between double quotes unescaped, so a title must hold no double quote or
  // backslash.
  out += ".SS \"" + title + "\"\n";
  // A named string, because `rest` is a view into it and Russian returns a temporary.
  const std::string about = english ? screen.AboutEnglish : Russian(screen.About);
  std::string_view rest = about;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    // .br keeps the paragraphs on lines of their own; roff would otherwise fill them into one.
    if (!first) out += ".br\n";
    out += Escaped(rest.substr(0, end)) + "\n";
    first = false;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (const TKeyHelp& key : screen.Keys) {
    out += ".TP\n";
    out += "\\fB" + Escaped(english ? std::string(key.KeysEnglish) : Russian(key.Keys)) + "\\fR\n";
    out += Escaped(english ? std::string(key.ActionEnglish) : Russian(key.Action)) + "\n";
  }
}

}  // namespace

std::string ManKeysHeading(TManLanguage language) {
  return language == TManLanguage::kEnglish ? ".SH KEYS" : ".SH КЛАВИШИ";
}

std::string ManKeysSection(TManLanguage language) {
  std::string out = ManKeysHeading(language) + "\n";
  out += language == TManLanguage::kEnglish
             ? "The keys of each screen. F1 shows the same, in Russian, on the screen it is pressed on; the names "
               "in brackets are those the screens show.\n"
             : "Клавиши каждого экрана. F1 показывает то же самое на экране, где её нажали.\n";
  for (const TScreenHelp& screen : Screens()) AppendScreen(out, screen, language);
  return out;
}

namespace {

// Where the section headed `heading` begins and ends in `page`.
std::optional<std::pair<std::size_t, std::size_t>> SectionBounds(std::string_view page, std::string_view heading) {
  // With the line break in the search, ".SH KEYS" does not match a longer heading such as ".SH
  // KEYSTROKES".
  const std::string start = std::string(heading) + "\n";
  std::size_t at = 0;
  // A heading at the very start of the page has no '\n' in front of it, so the search below would
  // miss it.
  if (page.substr(0, start.size()) != start) {
    at = page.find("\n" + start);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  }
  const std::size_t next = page.find("\n.SH ", at);
  // The + 1 leaves the closing '\n' in this section, so its end is where the next heading begins.
  return std::pair{at, next == std::string_view::npos ? page.size() : next + 1};
}

}  // namespace

std::string KeysSectionOf(std::string_view page, std::string_view heading) {
  const auto bounds = SectionBounds(page, heading);
  return bounds ? std::string(page.substr(bounds->first, bounds->second - bounds->first)) : std::string();
}

std::string WithKeysSection(std::string_view page, std::string_view heading, std::string_view section,
                            std::string_view before) {
  std::string out(page);
  // Replacing wins over inserting, so running this again on its own result does not add a second
  // section.
  if (const auto bounds = SectionBounds(page, heading))
    return out.replace(bounds->first, bounds->second - bounds->first, section);
  if (const auto next = SectionBounds(page, before)) out.insert(next->first, section);
  return out;
}

}  // namespace help
