// The password input line: Latin small letters become capitals as they are
// typed (every other character stays as typed) and the text is shown as one
// asterisk per character.
#pragma once

#include "toolkit/input_line.h"

class TPasswordLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 protected:
  std::string DisplayText() const override { return std::string(Text().size(), '*'); }
};
