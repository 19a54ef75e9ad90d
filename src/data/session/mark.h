// The mark of a session on the school scale 1 to 5, from the difficulty
// points of its right and wrong answers, and the text of the result box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace session {

// Line break and centring control of the toolkit's static text.
inline constexpr char kTextLineBreak = '\r';
inline constexpr char kTextCentred = '\x03';
// What the mark record holds when a session has no mark: a digit no mark has.
inline constexpr char kNoMarkDigit = '0';

// The points of a session's right and of its wrong answers: sums of up to 99
// points for each item of a test, which the index allows 2^24 of.
using TPointSum = std::uint32_t;

// 5 * right / total rounded to the nearest whole number, an exact half
// upward, at least 1. Nothing when no answered item carried any points.
std::optional<int> ComputeMark(TPointSum rightPoints, TPointSum wrongPoints);

// The text of the mark record after its kind: the mark's digit, or
// kNoMarkDigit for no mark.
std::string MarkRecordText(std::optional<int> mark);

// The result box's five lines in cp866, separated by kTextLineBreak: the
// centred title, the points scored, the points possible, an empty line and
// the mark (or that no mark is given).
std::string MarkResultText(TPointSum rightPoints, TPointSum wrongPoints);
// The same for `earned` of `possible` points and the mark given (by the
// rounded rule, or by a test's thresholds); when the time ran out, a centred
// line that says so follows the title.
std::string MarkResultText(std::uint64_t earned, std::uint64_t possible, std::optional<int> mark, bool timeRanOut);
// The same for points earned in thousandths of a point (partial credit
// earns shares of an item's points).
std::string MarkResultTextOfThousandths(std::uint64_t earnedThousandths, std::uint64_t possible,
                                        std::optional<int> mark, bool timeRanOut);

// Points given in thousandths, as the pupil reads them: "3", "2,5", "0,667".
std::string PointsText(std::uint64_t thousandths);

}  // namespace session
