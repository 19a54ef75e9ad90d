/*
 * Turns the help of a screen into plain lines for a window of a given width. HelpLines puts the
 * wrapped description first, then the screen's keys in two columns, then the keys of every screen;
 * WrapWords does the breaking for both parts. Widths are counted in bytes, which are characters
 * here because the texts are cp866.
 */
#include "help/help_text.h"

#include <algorithm>

#include "platform/cp866.h"

namespace help {
namespace {

// The paragraphs of `text`, separated by '\n'.
std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  while (!text.empty()) {
    // Without a '\n' find gives npos, and min makes that the end of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    paragraphs.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return paragraphs;
}

void AppendKeys(std::vector<std::string>& lines, const std::vector<TKeyHelp>& keys, std::size_t columns) {
  // In a narrow window the keys get half: 40 columns give 20, 80 give the full 23.
  const std::size_t keyColumn = std::min(kKeyColumn, columns / 2);
  const std::string indent(keyColumn, ' ');
  for (const TKeyHelp& key : keys) {
    const std::vector<std::string> action = WrapWords(key.Action, columns - keyColumn);
    std::size_t first = 0;
    // Fewer than keyColumn, so that a blank is left before the action: with 23 columns a key text
    // of 22 characters fits, one of 23 goes above.
    if (key.Keys.size() < keyColumn && !action.empty()) {
      lines.push_back(std::string(key.Keys) + std::string(keyColumn - key.Keys.size(), ' ') + action.front());
      first = 1;
    } else {
      for (const std::string& part : WrapWords(key.Keys, columns)) lines.push_back(part);
    }
    for (std::size_t i = first; i < action.size(); ++i) lines.push_back(indent + action[i]);
  }
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  const std::size_t width = std::max<std::size_t>(1, columns);
  while (!text.empty()) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    if (text.size() <= width) {
      lines.emplace_back(text);
      break;
    }
    // The search includes the position just past a full line, so a word of exactly `width`
    // characters before a blank is not cut.
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;  // no blank to break at: the word is cut
    std::string_view line = text.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    // The blank stays in front and is dropped by the next round. cut is at least 1, so the loop
    // ends.
    text.remove_prefix(cut);
  }
  return lines;
}

std::vector<std::string> HelpLines(const TScreenHelp& screen, std::size_t columns) {
  std::vector<std::string> lines;
  for (const std::string_view paragraph : Paragraphs(screen.About))
    for (std::string& line : WrapWords(paragraph, columns)) lines.push_back(std::move(line));
  if (!lines.empty()) lines.emplace_back();
  lines.emplace_back("Клавиши:"_cp);
  AppendKeys(lines, screen.Keys, columns);
  // Keeps the common keys from being listed twice on their own topic.
  if (screen.Topic != TTopic::kEveryScreen) {
    if (const TScreenHelp* every = ScreenHelpOf(TTopic::kEveryScreen)) {
      lines.emplace_back();
      lines.push_back(std::string(every->Title) + ":");
      AppendKeys(lines, every->Keys, columns);
    }
  }
  return lines;
}

}  // namespace help
