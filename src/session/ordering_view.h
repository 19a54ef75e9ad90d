// An ordering item: its entries in a random order (never the right one when
// there is another), numbered. Shift+Up and Shift+Down, or the buttons
// "Выше" and "Ниже" under the list, move the focused entry; Enter answers
// with the order shown.
#pragma once

#include <string>
#include <vector>

#include "data/side/item_kind.h"
#include "session/list_item_view.h"

class TOrderingView : public TListItemView {
 public:
  TOrderingView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                side::TOrdering item);
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;
  void OnEntryClicked(int) override {}

 private:
  // Moves the focused entry by `by` places (-1 up, 1 down), where it can go.
  void MoveFocused(int by);
  void ShowOrder(int focused);

  side::TOrdering item_;
  std::vector<std::size_t> order_;  // the entry (by its right place) shown at each place
};
