/*
 * Converts strings between UTF-8 and cp866 one code point at a time, using the header's table and
 * decoder.
 */
#include "platform/cp866.h"

namespace cp866 {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+0416 becomes 0xD0 0x96: the five high bits, then the six low ones.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Malformed bytes decode to U+FFFD, which cp866 lacks, so they are dropped too.
    if (const auto byte = FromUnicode(DecodeUtf8(utf8, pos))) out += static_cast<char>(*byte);
  }
  return out;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  // Two bytes suit Cyrillic letters; box-drawing characters take three, so the string may still
  // grow.
  out.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace cp866
