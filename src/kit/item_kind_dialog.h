// Asks for the kind of a new item with three radio buttons. Ends with 1
// (message), 2 (answer choice) or 3 (fixed answer), or with cmPupilEditor
// (64106) when cancelled, which the caller turns into cmPrevItem by
// subtracting 1.
#pragma once

#include "toolkit/radio_buttons.h"
#include "toolkit/window.h"

class TItemKindDialog : public TDialog {
 public:
  TItemKindDialog();
  void HandleEvent(TEvent& event) override;
  void Close() override;

 private:
  TRadioButtons* buttons_;
};
