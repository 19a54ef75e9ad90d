// One answer of a session whole: the item's text, the right answer and what
// the pupil entered, each as long as it is, in a view that scrolls (Up,
// Down, Page Up, Page Down and the wheel; an arrow shows that more follows).
// Enter, Esc or "OK" close it. The item's picture, when it has one, stands
// right of the text, which then takes the left part.
#pragma once

#include <string>

#include "results/test_sessions.h"
#include "toolkit/memo_viewer.h"
#include "toolkit/window.h"

class TWholeAnswerDialog : public TDialog {
 public:
  // `folder` holds the item's picture file.
  TWholeAnswerDialog(const stats::TAnswerDetail& answer, const platform::TDataFolder& folder);

  // The text shown, cp866, lines separated by CR LF.
  static std::string TextOf(const stats::TAnswerDetail& answer);

  void HandleEvent(TEvent& event) override;

 private:
  TMemoViewer* viewer_;
};
