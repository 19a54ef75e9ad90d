// What an item view ends with: what the driver does next and, for an answer,
// the text the pupil gave. An answer is right only with full credit: a share
// of the points is a wrong answer in the log, its points in the side log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/side/item_scoring.h"

enum class TItemOutcome : std::uint8_t {
  kRead,          // a message read (or an item without answers): the next item
  kRight,         // answered right
  kWrong,         // answered wrong
  kPreviousItem,  // back to the item before, a message
  kLeave,         // the pupil chose to abandon the session
};

struct TItemAnswer {
  TItemOutcome Outcome = TItemOutcome::kRead;
  // Right or wrong: the answer as given, typed or the line chosen as shown
  // (the variants chosen, the order or the pairs given, for the new kinds).
  std::string Text;
  // The share of the item's points the answer earned, for an item scored
  // with partial credit; none: all when right, nothing when wrong.
  std::optional<side::TCredit> Credit;

  bool Answered() const { return Outcome == TItemOutcome::kRight || Outcome == TItemOutcome::kWrong; }
};
