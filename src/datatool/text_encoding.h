// Texts that come from outside in UTF-8 (a GIFT file, a class name typed in a
// UTF-8 terminal) turned into cp866 with every refusal told: a character that
// cp866 lacks, or bytes that are no UTF-8, are not silently dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace datatool {

struct TConversion {
  std::string Text;  // cp866; complete only when Ok()
  // The first character that could not be converted, as the input held it,
  // and where it starts; empty when every character was converted.
  std::string Refused;
  std::size_t RefusedAt = 0;
  bool Malformed = false;  // the refused bytes are not UTF-8 at all

  bool Ok() const { return Refused.empty(); }
};

TConversion Utf8ToCp866(std::string_view utf8);

// "U+2014" for a code point.
std::string CodePointName(char32_t cp);

}  // namespace datatool
