/*
 * Converts UTF-8 to cp866 in one pass, a code point at a time, and records what was lost on the
 * way; the two naming functions turn recorded code points into text for messages.
 */
#include "datatool/text_encoding.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp866.h"

namespace datatool {
namespace {

// A message names this many of the characters at most.
constexpr std::size_t kMostNamed = 4;

}  // namespace

TConversion Utf8ToCp866(std::string_view utf8) {
  TConversion result;
  result.Text.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = cp866::DecodeUtf8(utf8, pos);
    // The decoder gives U+FFFD for bytes it cannot read, so a real U+FFFD in the text is told
    // apart by its source bytes, EF BF BD.
    if (cp == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD") result.Malformed = true;
    if (cp866::AppendEntered(result.Text, cp)) continue;
    ++result.UnknownCount;
    if (result.Unknown.size() < kMostNamed &&
        std::find(result.Unknown.begin(), result.Unknown.end(), cp) == result.Unknown.end())
      result.Unknown.push_back(cp);
  }
  return result;
}

std::string CodePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

std::string CodePointNames(const std::vector<char32_t>& codePoints) {
  std::string names;
  for (const char32_t cp : codePoints) {
    if (!names.empty()) names.append(", ");
    names.append(CodePointName(cp));
  }
  return names;
}

}  // namespace datatool
