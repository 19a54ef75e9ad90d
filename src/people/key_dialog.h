// A dialog base with the key handling of the name editors: Enter confirms
// (cmOK), Esc cancels (cmCancel), Left and Right move the focus between the
// controls instead of the cursor, and cmOK, cmCancel, cmYes and cmNo end it.
#pragma once

#include "toolkit/window.h"

class TKeyDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;
};
