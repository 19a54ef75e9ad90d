// Asks for a test number: two digits. Gives 1 to 99, or none when the prompt
// is cancelled (Esc, the close box or the close command).
#pragma once

#include "editor/number_prompt.h"

class TTestNumberDialog : public TNumberPrompt {
 public:
  TTestNumberDialog();

  // Runs the prompt on `owner` and returns the number entered, or none.
  static std::optional<std::uint8_t> Ask(TGroup& owner);
};
