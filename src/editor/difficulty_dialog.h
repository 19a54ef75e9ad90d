// Asks for an item's difficulty points: two digits, 1 to 99. It can only be
// left by entering such a number: Esc does nothing and there is no close box.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/group.h"
#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TDifficultyDialog : public TDialog {
 public:
  TDifficultyDialog();

  // The points entered, 1 to 99, once Enter ended the prompt with cmOK.
  std::optional<std::uint8_t> Points() const { return points_; }

  // Runs the prompt on `owner` and returns the points entered; none only
  // when something other than Enter ended the run.
  static std::optional<std::uint8_t> Ask(TGroup& owner);

 protected:
  bool OnEnter() override;
  void OnEscape() override {}

 private:
  TInputLine* line_;
  std::optional<std::uint8_t> points_;
};
