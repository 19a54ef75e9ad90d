// A matching item: its left entries in their stored order, each with the
// right entry the pupil gives it ("?" before one is given). Space, Right or
// a click gives the focused left entry the next right entry, Left the one
// before; the right entries come in a random order. Enter answers with the
// pairs shown (a left entry without one is a pair missed).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/side/item_kind.h"
#include "session/list_item_view.h"

class TMatchingView : public TListItemView {
 public:
  TMatchingView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                side::TMatching item);
  void HandleEvent(TEvent& event) override;

 protected:
  bool OnEnter() override;
  void OnEntryClicked(int entry) override { Turn(entry, 1); }

 private:
  // Gives left entry `entry` the right entry `by` steps on.
  void Turn(int entry, int by);
  void ShowPairs(int focused);

  side::TMatching item_;
  std::vector<std::string> rights_;                // each right entry once, in the order offered
  std::vector<std::optional<std::size_t>> given_;  // per left entry, into rights_
};
