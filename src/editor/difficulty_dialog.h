// Asks for an item's difficulty points: two digits, 1 to 99. It can only be
// left by entering such a number: Esc does nothing and there is no close box.
#pragma once

#include "editor/number_prompt.h"

class TDifficultyDialog : public TNumberPrompt {
 public:
  TDifficultyDialog();

  // Runs the prompt on `owner` and returns the points entered; none only
  // when something other than Enter ended the run.
  static std::optional<std::uint8_t> Ask(TGroup& owner);

 protected:
  void OnEscape() override {}
};
