// The texts of one item as the editors and the item views exchange them with
// the item text file. One struct serves every caller; which fields a read
// fills depends on the read mode (item_text_file.h):
//
//   Text        the item text (the task, or the message), cp866, lines
//               separated by CR LF; at most 1024 bytes. `TextLen()` is its
//               length.
//   Answers     choice item editor: the answers text with its "+" marks,
//               at most 1024 bytes; `AnswersLen()` is its length.
//   Answer      fixed-answer editor and view: the expected answer, at most
//               74 characters.
//   ListData    choice item view: `List`, the answer list the view supplies
//               (not owned), and `Selection`, the position of the right
//               answer in it, -1 when no line is marked right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/bank/answer_list.h"

namespace bank {

// The most bytes a text block holds, and the most characters of an answer.
inline constexpr std::size_t kMaxTextLength = 1024;
inline constexpr std::size_t kMaxAnswerLength = 74;

struct TListData {
  TAnswerList* List = nullptr;
  std::int16_t Selection = 0;
};

struct ItemData {
  std::string Text;
  std::string Answers;
  std::string Answer;
  TListData ListData;

  std::uint16_t TextLen() const { return static_cast<std::uint16_t>(Text.size()); }
  std::uint16_t AnswersLen() const { return static_cast<std::uint16_t>(Answers.size()); }
};

}  // namespace bank
