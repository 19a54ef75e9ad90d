// Asks for a test number: two digits. Gives 1 to 99, or -1 when the prompt is
// cancelled (Esc, the close box or the close command).
#pragma once

#include "toolkit/group.h"
#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TTestNumberDialog : public TDialog {
 public:
  TTestNumberDialog();

  // The number entered: 1 to 99 once Enter ended the prompt with cmOK, 0
  // before.
  int Number() const { return number_; }

  // Runs the prompt on `owner` and returns 1 to 99, or -1.
  static int Ask(TGroup& owner);

 protected:
  bool OnEnter() override;

 private:
  TInputLine* line_;
  int number_ = 0;
};
