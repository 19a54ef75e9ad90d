// Asks for a test number: two digits. Ends with 1 to 99, or with -1 when the
// prompt is cancelled (Esc, the close box or the close command).
#pragma once

#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TTestNumberDialog : public TDialog {
 public:
  static constexpr std::uint16_t kCancelled = 0xFFFF;  // -1 as a 16-bit result

  TTestNumberDialog();
  void HandleEvent(TEvent& event) override;
  void Close() override { EndModal(kCancelled); }

  // Runs the prompt on `owner` and returns 1 to 99, or -1.
  static int Ask(TGroup& owner);

 private:
  TInputLine* line_;
};
