// Asks for an item's difficulty points: two digits, 1 to 99. It opens with
// the points stored before, which Enter keeps and typing replaces. It can
// only be left by entering such a number: Esc does nothing and there is no
// close box.
#pragma once

#include "editor/number_prompt.h"

class TDifficultyDialog : public TNumberPrompt {
 public:
  // `stored`: the item's points so far; 0 (a new item) leaves the line empty.
  explicit TDifficultyDialog(std::uint8_t stored = 0);

  // Runs the prompt on `owner` and returns the points entered; none only
  // when something other than Enter ended the run.
  static std::optional<std::uint8_t> Ask(TGroup& owner, std::uint8_t stored = 0);

 protected:
  void OnEscape() override {}
};
