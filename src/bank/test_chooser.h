// The test chooser: the list of tests that have items, built afresh from the
// item index each time. Ends with the chosen test number, or -1 when the user
// gives up (Esc or cmCancel).
#pragma once

#include "bank/item_index.h"
#include "toolkit/list_box.h"
#include "toolkit/window.h"

class TTestChooser : public TDialog {
 public:
  static constexpr std::uint16_t kCancelled = 0xFFFF;  // -1 as a 16-bit result

  explicit TTestChooser(const bank::TItemIndex& index);
  void HandleEvent(TEvent& event) override;

  // Runs a chooser on `owner` and returns the test number or -1.
  static int Choose(TGroup& owner, const bank::TItemIndex& index);

 private:
  const bank::TItemIndex& index_;
  TListBox* list_;
};
