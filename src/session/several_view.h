// An item with several right variants: its variants in a random order, each
// with a mark box. Space (or a click) marks the focused variant or takes the
// mark away; Enter answers with the marked ones (with none marked it is
// ignored). The credit is the item's (item_scoring.h).
#pragma once

#include <string>
#include <vector>

#include "data/side/item_kind.h"
#include "session/list_item_view.h"

class TSeveralView : public TListItemView {
 public:
  TSeveralView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
               side::TSeveralRight item);
  void HandleEvent(TEvent& event) override;

  // The boxes of a marked and of an unmarked variant.
  static constexpr std::string_view kMarked = "[\xFB] ", kUnmarked = "[ ] ";

 protected:
  bool OnEnter() override;
  void OnEntryClicked(int entry) override;

 private:
  void Toggle(int entry);
  void ShowVariants(int focused);

  side::TSeveralRight item_;
  std::vector<std::size_t> shown_;  // the variant shown at each place
  std::vector<bool> chosen_;        // per variant
};
