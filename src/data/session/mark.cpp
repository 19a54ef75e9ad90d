/*
 * Computes a mark from two sums of points and lays out the result box. Both MarkResultText
 * overloads end in MarkResultTextOfThousandths, so the layout exists once; it prints the mark it
 * is handed without comparing it to the points.
 */
#include "data/session/mark.h"

#include <cassert>

#include "platform/cp866.h"

namespace session {

std::optional<int> ComputeMark(TPointSum rightPoints, TPointSum wrongPoints) {
  // 64 bits: neither the total nor ten times the right points can overflow.
  const std::uint64_t total = std::uint64_t{rightPoints} + wrongPoints;
  if (total == 0) return std::nullopt;
  // Adding total before dividing by twice the total rounds a half upward: 1 right and 1 wrong
  // point give (10 + 2) / 4 = 3. With no wrong points it is 11 * total / (2 * total) = 5, the
  // highest mark.
  const std::uint64_t mark = (10 * std::uint64_t{rightPoints} + total) / (2 * total);
  // Below a tenth of the points the division gives 0, as for 1 of 11: 21 / 22.
  return mark == 0 ? 1 : static_cast<int>(mark);
}

std::string MarkRecordText(std::optional<int> mark) {
  if (!mark) return std::string(1, kNoMarkDigit);
  assert(*mark >= 1 && *mark <= 5);
  return std::string(1, static_cast<char>('0' + *mark));
}

std::string MarkResultText(TPointSum rightPoints, TPointSum wrongPoints) {
  const std::uint64_t total = std::uint64_t{rightPoints} + wrongPoints;
  return MarkResultText(rightPoints, total, ComputeMark(rightPoints, wrongPoints), false);
}

std::string MarkResultText(std::uint64_t earned, std::uint64_t possible, std::optional<int> mark, bool timeRanOut) {
  // The product fits 64 bits for any sum that fits TPointSum.
  return MarkResultTextOfThousandths(earned * 1000, possible, mark, timeRanOut);
}

std::string PointsText(std::uint64_t thousandths) {
  std::string text = std::to_string(thousandths / 1000);
  if (std::uint64_t part = thousandths % 1000; part != 0) {
    // The added 1000 keeps leading zeros: 50 becomes "1050", then "050", and without its trailing
    // zero "05".
    std::string digits = std::to_string(part + 1000).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text.append(",").append(digits);
  }
  return text;
}

std::string MarkResultTextOfThousandths(std::uint64_t earnedThousandths, std::uint64_t possible,
                                        std::optional<int> mark, bool timeRanOut) {
  std::string text;
  text.push_back(kTextCentred);
  text.append("РЕЗУЛЬТАТ"_cp);
  text.push_back(kTextLineBreak);
  if (timeRanOut) {
    text.push_back(kTextCentred);
    text.append("Время вышло!"_cp);
    text.push_back(kTextLineBreak);
  }
  text.append("Набрано баллов: "_cp).append(PointsText(earnedThousandths));
  text.push_back(kTextLineBreak);
  text.append("из возможных "_cp).append(std::to_string(possible));
  text.push_back(kTextLineBreak);
  text.push_back(kTextLineBreak);
  if (mark)
    text.append("Ваша отметка: "_cp).append(std::to_string(*mark));
  else
    text.append("Отметка не выставляется"_cp);
  return text;
}

}  // namespace session
