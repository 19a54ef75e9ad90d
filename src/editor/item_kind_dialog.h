// Asks for the kind of a new item with radio buttons: 1 message, 2 answer
// choice (chosen when it opens), 3 fixed answer, and the new kinds: 4
// several right answers, 5 several accepted typed answers, 6 a number, 7
// ordering, 8 matching. A cancelled prompt (Esc, the close box or the close
// command) gives none, which the editing loop takes as a step back to the
// previous item.
#pragma once

#include <cstdint>
#include <optional>

#include "data/side/item_kind_text.h"
#include "toolkit/group.h"
#include "toolkit/radio_buttons.h"
#include "toolkit/window.h"

// The kind of a new item: the old kind it is stored as (bank's kMessageItem,
// kChoiceItem, kFixedAnswerItem) and, for a new kind, which.
struct TNewItemKind {
  std::uint8_t Stored = 0;
  std::optional<side::TNewKind> Kind;
  friend bool operator==(const TNewItemKind&, const TNewItemKind&) = default;
};

class TItemKindDialog : public TDialog {
 public:
  TItemKindDialog();

  // The value chosen, 1 to 8, once Enter ended the prompt with cmOK; 0 before.
  int Value() const { return value_; }

  // Runs the prompt on `owner` and returns the kind chosen, or none.
  static std::optional<TNewItemKind> Ask(TGroup& owner);

 protected:
  bool OnEnter() override;

 private:
  TRadioButtons* buttons_;
  int value_ = 0;
};
