/*
 * Compares byte strings with A to Z folded; the prefix and suffix tests cut out a piece of equal
 * length for the full comparison.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace platform {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool StartsIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool EndsIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  // The size check comes first: the subtraction would wrap around for a longer suffix.
  return text.size() >= suffix.size() && SameIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace platform
