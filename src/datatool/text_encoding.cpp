/*
 * Converts UTF-8 to cp866 one character at a time and stops at the first one it cannot convert,
 * returning the text so far with the refused bytes and their offset.
 */
#include "datatool/text_encoding.h"

#include <cstdio>

#include "platform/cp866.h"

namespace datatool {

TConversion Utf8ToCp866(std::string_view utf8) {
  TConversion result;
  result.Text.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = cp866::DecodeUtf8(utf8, pos);
    // A decoded U+FFFD may also stand in the input itself, as the bytes EF BF BD; that is valid
    // UTF-8 and not malformed.
    const bool malformed = cp == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD";
    const auto byte = malformed ? std::nullopt : cp866::FromUnicode(cp);
    if (!byte) {
      result.Refused = std::string(utf8.substr(start, pos - start));
      result.RefusedAt = start;
      result.Malformed = malformed;
      return result;
    }
    result.Text.push_back(static_cast<char>(*byte));
  }
  return result;
}

std::string CodePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

}  // namespace datatool
