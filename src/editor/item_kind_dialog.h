// Asks for the kind of a new item with three radio buttons: 1 message, 2
// answer choice (chosen when it opens), 3 fixed answer. The value less 1 is
// the item kind; a cancelled prompt (Esc, the close box or the close command)
// gives none, which the editing loop takes as a step back to the previous
// item.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/group.h"
#include "toolkit/radio_buttons.h"
#include "toolkit/window.h"

class TItemKindDialog : public TDialog {
 public:
  TItemKindDialog();

  // The value chosen, 1 to 3, once Enter ended the prompt with cmOK; 0 before.
  int Value() const { return value_; }

  // Runs the prompt on `owner` and returns the item kind chosen (bank's
  // kMessageItem, kChoiceItem, kFixedAnswerItem), or none.
  static std::optional<std::uint8_t> Ask(TGroup& owner);

 protected:
  bool OnEnter() override;

 private:
  TRadioButtons* buttons_;
  int value_ = 0;
};
