// Texts that come from outside in UTF-8 (a GIFT file, a class name typed in a
// UTF-8 terminal) turned into cp866 as every entry point of the program turns
// them (cp866::AppendEntered), with every loss told: the characters that
// became the unknown sign, and bytes that are no UTF-8 at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

struct TConversion {
  std::string Text;  // cp866; a character without a cp866 form is cp866::kUnknownSign
  // The first few characters that became the unknown sign, each once, in
  // the order of their first place; a malformed byte counts as U+FFFD.
  std::vector<char32_t> Unknown;
  std::size_t UnknownCount = 0;  // how many signs stand in Text for them
  bool Malformed = false;        // some bytes are not UTF-8 at all

  bool Ok() const { return UnknownCount == 0; }
};

TConversion Utf8ToCp866(std::string_view utf8);

// "U+2014" for a code point.
std::string CodePointName(char32_t cp);

// "U+20AC, U+00A9" for the characters of a conversion.
std::string CodePointNames(const std::vector<char32_t>& codePoints);

}  // namespace datatool
