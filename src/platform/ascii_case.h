// Letter case of the Latin letters A to Z alone, as file names, charset
// names and keywords are compared: every other byte (digits, punctuation, the
// cp866 letters) stands for itself.
#pragma once

#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The same bytes but for the letter case of A to Z.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// `text` begins with `prefix`, ignoring the letter case of A to Z.
bool StartsIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// `text` ends with `suffix`, ignoring the letter case of A to Z.
bool EndsIgnoringAsciiCase(std::string_view text, std::string_view suffix);

}  // namespace platform
