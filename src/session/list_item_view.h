// The base of the views whose answer is made in a list of entries: several
// right variants, ordering and matching. The item's text above, the list
// below it and a line of the keys under the list; Enter answers. A click on
// an entry focuses it and then does what the view does with the entry
// (OnEntryClicked); a double click is two clicks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/item_view.h"
#include "toolkit/wrapping_list_box.h"

class TListItemView : public TItemView {
 public:
  void HandleEvent(TEvent& event) override;

 protected:
  // `keys`: the line under the list, centred.
  TListItemView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                std::string_view keys, int bottomRoom = 0);
  // Shows `rows`, one per entry, with the focus on `focused`.
  void ShowRows(std::vector<std::string> rows, int focused);
  // What a click on `entry` does besides focusing it.
  virtual void OnEntryClicked(int entry) = 0;

  TWrappingListBox* Entries = nullptr;

 private:
  // The entry under a point of the screen, -1 when none.
  int EntryAt(TPoint where) const;
};

// `count` numbers from 0 in a random order.
std::vector<std::size_t> ShuffledOrder(std::size_t count, platform::TRandom& random);
