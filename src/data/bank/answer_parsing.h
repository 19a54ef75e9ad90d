// Turns the answers text of a choice item into the entries of an answer list
// and finds the right one.
//
// CR ends a line and LF is skipped, so a LF alone joins the text on both of
// its sides; a line keeps its first 255 characters. A line whose first
// character is "+" is marked right and loses the "+"; a line that is empty
// then adds nothing and marks nothing. The last marked line is the right
// answer, and the others are shown as wrong ones. The list decides where
// each entry goes, so the right answer's position is taken after all lines
// are in, from the very entry added for the marked line (another line with
// the same text does not count).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/bank/answer_list.h"

namespace bank {

inline constexpr std::size_t kMaxAnswerLineLength = 255;

// Inserts the lines of `answersText` into `list` and returns the right
// answer's position in it, or -1 when no line is marked.
std::int16_t ParseAnswers(std::string_view answersText, TAnswerList& list);

}  // namespace bank
