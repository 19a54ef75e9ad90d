/*
 * Checks setting values against the limits in the header and cuts a typed class list into names.
 * Each check returns the message for the first rule broken, or nothing, and changes nothing
 * itself. TReader in test_side_file.cpp runs them on values already turned into cp866. The names
 * from SplitClassNames are not checked yet: that is left to ClassesFault.
 */
#include "data/side/test_settings.h"

#include <algorithm>
#include <set>

#include "data/people/name_list.h"
#include "platform/cp866.h"

namespace side {
namespace {

// The cast matters where char is signed: cp866 letters start at 0x80 and would turn negative, so a
// Russian title would count as holding a control character.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<std::string> TitleFault(std::string_view title) {
  if (title.size() > kMaxTitleLength)
    return std::string("название длиннее "_cp) + std::to_string(kMaxTitleLength) + std::string(" знаков"_cp);
  if (HasControlCharacter(title)) return std::string("в названии есть управляющий знак (перевод строки?)"_cp);
  return std::nullopt;
}

std::optional<std::string> TimeLimitFault(std::uint32_t minutes) {
  if (minutes > kMaxTimeLimitMinutes)
    return std::string("время - от 0 (без ограничения) до "_cp) + std::to_string(kMaxTimeLimitMinutes) +
           std::string(" минут"_cp);
  return std::nullopt;
}

std::optional<std::string> MarksFault(const TMarkThresholds& marks) {
  // Equal thresholds fail too: 85, 65, 50 passes, 85, 65, 65 does not.
  if (marks.Five > 100 || marks.Three < 1 || !(marks.Five > marks.Four && marks.Four > marks.Three))
    return std::string("пороги отметок 5, 4 и 3 - проценты от 100 до 1, каждый следующий меньше предыдущего"_cp);
  return std::nullopt;
}

std::optional<std::string> ClassesFault(const std::vector<std::string>& classes) {
  // The views point into `classes`, which outlives the set. Names are compared byte by byte, so
  // two that differ only in letter case both pass.
  std::set<std::string_view> seen;
  for (const std::string& name : classes) {
    if (name.empty()) return std::string("пустое название класса"_cp);
    if (name.size() > people::kMaxNameLength)
      return std::string("название класса "_cp) + Quoted(name) + std::string(" длиннее "_cp) +
             std::to_string(people::kMaxNameLength) + std::string(" знаков"_cp);
    if (HasControlCharacter(name))
      return std::string("в названии класса "_cp) + Quoted(name) + std::string(" есть управляющий знак"_cp);
    if (!seen.insert(name).second) return std::string("класс "_cp) + Quoted(name) + std::string(" назван дважды"_cp);
  }
  return std::nullopt;
}

std::vector<std::string> SplitClassNames(std::string_view names) {
  std::vector<std::string> split;
  if (names.find_first_not_of(' ') == std::string_view::npos) return split;
  // Empty names are kept for ClassesFault to report: "5А,,5Б" gives three names, the middle one
  // empty, and a trailing comma adds an empty last one.
  while (true) {
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    while (name.starts_with(' ')) name.remove_prefix(1);
    while (name.ends_with(' ')) name.remove_suffix(1);
    split.emplace_back(name);
    if (comma == std::string_view::npos) return split;
    names.remove_prefix(comma + 1);
  }
}

}  // namespace side
