/*
 * Normalises cp866 text byte by byte, without a locale. CompareLoose builds on the other routines:
 * it squeezes copies of both texts and folds case while it compares.
 */
#include "text/text_utils.h"

#include <algorithm>

namespace kit {

char UpCase866(char c) {
  // Unsigned, because where char is signed the Cyrillic codes would be negative and miss every
  // range below.
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x61 && code <= 0x7A) return static_cast<char>(code - 0x20);  // a-z
  if (code >= 0xA0 && code <= 0xAF) return static_cast<char>(code - 0x20);  // а-п
  if (code >= 0xE0 && code <= 0xEF) return static_cast<char>(code - 0x50);  // р-я
  if (code == 0xF1) return static_cast<char>(0xF0);                         // ё
  return c;
}

void UpCaseStr866(std::string& text) {
  for (char& c : text) c = UpCase866(c);
}

void SqueezeSpaces(std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // Cannot fail: a non-space was found above.
  const auto last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  // Both ends now hold a non-space, so keeping only the first space of each
  // run leaves single spaces between words.
  const auto runEnd =
      std::unique(text.begin(), text.end(), [](char left, char right) { return left == ' ' && right == ' '; });
  // std::unique only moves the kept characters forward; the leftover tail has to be cut off here.
  text.erase(runEnd, text.end());
}

int CompareLoose(std::string_view a, std::string_view b) {
  std::string left(a);
  std::string right(b);
  SqueezeSpaces(left);
  SqueezeSpaces(right);
  // The lengths decide only if the common part is equal: "ab" against "ABC" stays -1, while "b"
  // against "abc" becomes 1 at the first byte.
  int result = left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto leftByte = static_cast<unsigned char>(UpCase866(left[i]));
    const auto rightByte = static_cast<unsigned char>(UpCase866(right[i]));
    if (leftByte != rightByte) {
      result = leftByte < rightByte ? -1 : 1;
      break;
    }
  }
  return result;
}

}  // namespace kit
