/*
 * Moves a text position word by word with two scans each way, over separators and word characters
 * in opposite order.
 */
#include "toolkit/text_words.h"

namespace {

bool InWord(char c) { return c != ' ' && c != '\r' && c != '\n'; }

}  // namespace

std::size_t NextWordStart(std::string_view text, std::size_t pos) {
  while (pos < text.size() && InWord(text[pos])) ++pos;
  while (pos < text.size() && !InWord(text[pos])) ++pos;
  return pos;
}

std::size_t PreviousWordStart(std::string_view text, std::size_t pos) {
  // Without the clamp, text[pos - 1] could read past the view.
  if (pos > text.size()) pos = text.size();
  while (pos > 0 && !InWord(text[pos - 1])) --pos;
  while (pos > 0 && InWord(text[pos - 1])) --pos;
  return pos;
}
