// One answer of a session whole: the item's text, the right answer and what
// the pupil entered, each as long as it is, in a view that scrolls (Up,
// Down, Page Up, Page Down and the wheel; an arrow shows that more follows).
// Enter, Esc or "OK" close it.
#pragma once

#include <string>

#include "results/test_sessions.h"
#include "toolkit/memo_viewer.h"
#include "toolkit/window.h"

class TWholeAnswerDialog : public TDialog {
 public:
  explicit TWholeAnswerDialog(const stats::TAnswerDetail& answer);

  // The text shown, cp866, lines separated by CR LF.
  static std::string TextOf(const stats::TAnswerDetail& answer);

  void HandleEvent(TEvent& event) override;

 private:
  TMemoViewer* viewer_;
};
