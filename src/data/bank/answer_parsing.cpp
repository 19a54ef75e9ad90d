/*
 * Splits the text in one pass, handing each finished line to the list, and asks the list for the
 * marked entry's position at the end.
 */
#include "data/bank/answer_parsing.h"

#include <cstdint>
#include <string>
#include <utility>

#include "data/bank/item_data.h"

namespace bank {

std::int16_t ParseAnswers(std::string_view answersText, TAnswerList& list) {
  constexpr char kCarriageReturn = 13;
  constexpr char kLineFeed = 10;
  std::string line;
  const std::string* right = nullptr;

  const auto endLine = [&] {
    const bool marked = !line.empty() && line.front() == '+';
    if (marked) line.erase(0, 1);
    if (!line.empty()) {
      const std::string* entry = list.Insert(std::move(line));
      if (marked) right = entry;
    }
    // The move leaves the string's content unspecified, so it is emptied before the next line.
    line.clear();
  };

  // The text comes from one text block, which holds at most 1024 bytes.
  for (const char byte : answersText.substr(0, kMaxTextLength)) {
    if (byte == kCarriageReturn) {
      endLine();
    } else if (byte != kLineFeed && line.size() < kMaxAnswerLineLength) {
      // The "+" counts towards the 255, so a marked line keeps at most 254 characters.
      line.push_back(byte);
    }
  }
  // Ends a last line that has no CR.
  endLine();

  if (!right) return -1;
  const auto position = list.IndexOf(right);
  if (!position || *position > static_cast<std::size_t>(INT16_MAX)) return -1;
  return static_cast<std::int16_t>(*position);
}

}  // namespace bank
