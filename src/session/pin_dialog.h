// The prompt for a pupil's PIN after the name was picked: digits only, shown
// as one asterisk each. Ends with cmOK on Enter (Text() then holds what was
// typed), with cmCancel on Esc or the close box.
#pragma once

#include <string>

#include "toolkit/input_line.h"
#include "toolkit/window.h"

class TPinDialog : public TDialog {
 public:
  // `pupil` (cp866) is named in the prompt; `triesLeft` is said when fewer
  // than all the tries are left.
  TPinDialog(const std::string& pupil, int triesLeft);

  const std::string& Text() const { return line_->Text(); }

 protected:
  bool OnEnter() override;

 private:
  TInputLine* line_;
};
