// The test chooser: the list of tests that have items, built afresh from the
// item index each time. Enter or a double click chooses the focused test; Esc
// or cmCancel gives up.
#pragma once

#include <cstdint>
#include <optional>

#include "data/bank/item_index.h"
#include "toolkit/group.h"
#include "toolkit/list_box.h"
#include "toolkit/window.h"

class TTestChooser : public TDialog {
 public:
  explicit TTestChooser(const bank::TItemIndex& index);

  // The test chosen, once Enter or a double click ended the run with cmOK.
  std::optional<std::uint8_t> Chosen() const { return chosen_; }

  // Runs a chooser on `owner` and returns the test number chosen, or none
  // when the user gave up.
  static std::optional<std::uint8_t> Choose(TGroup& owner, const bank::TItemIndex& index);

 protected:
  bool OnEnter() override;

 private:
  const bank::TItemIndex& index_;
  TListBox* list_;
  std::optional<std::uint8_t> chosen_;
};
