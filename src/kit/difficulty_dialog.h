// Asks for an item's difficulty points: two digits, 1 to 99. It can only be
// left by entering such a number: Esc does nothing and there is no close box.
#pragma once

#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TDifficultyDialog : public TDialog {
 public:
  TDifficultyDialog();
  void HandleEvent(TEvent& event) override;

 private:
  TInputLine* line_;
};
