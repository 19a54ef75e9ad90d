// Asks for a test number: two digits. Gives 1 to 99, or none when the prompt
// is cancelled (Esc, the close box or the close command).
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/group.h"
#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TTestNumberDialog : public TDialog {
 public:
  TTestNumberDialog();

  // The number entered, 1 to 99, once Enter ended the prompt with cmOK.
  std::optional<std::uint8_t> Number() const { return number_; }

  // Runs the prompt on `owner` and returns the number entered, or none.
  static std::optional<std::uint8_t> Ask(TGroup& owner);

 protected:
  bool OnEnter() override;

 private:
  TInputLine* line_;
  std::optional<std::uint8_t> number_;
};
