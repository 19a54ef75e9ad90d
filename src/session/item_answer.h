// What an item view ends with: what the driver does next and, for an answer,
// the text the pupil gave.
#pragma once

#include <cstdint>
#include <string>

enum class TItemOutcome : std::uint8_t {
  kRead,          // a message read (or an item without answers): the next item
  kRight,         // answered right
  kWrong,         // answered wrong
  kPreviousItem,  // back to the item before, a message
  kLeave,         // the pupil chose to abandon the session
};

struct TItemAnswer {
  TItemOutcome Outcome = TItemOutcome::kRead;
  // Right or wrong: the answer as given, typed or the line chosen as shown.
  std::string Text;

  bool Answered() const { return Outcome == TItemOutcome::kRight || Outcome == TItemOutcome::kWrong; }
};
