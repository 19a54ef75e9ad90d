// The F1 help of one screen: its text in a window over the screen, which
// stays as it was beneath. The text scrolls by the arrows, the page keys,
// Home, End and the mouse wheel; Esc, Enter or the close box close it.
#pragma once

#include "help/screen_help.h"
#include "toolkit/memo_viewer.h"
#include "toolkit/window.h"

class THelpWindow : public TDialog {
 public:
  explicit THelpWindow(const help::TScreenHelp& screen);

  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;

 private:
  TMemoViewer* text_;
};
