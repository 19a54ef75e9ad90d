/*
 * Keeps the pupil's order as indices into item_.Variants, one for each place, and changes it by
 * swapping neighbours. A move changes order_ first and ShowOrder then builds the rows anew from
 * it, so the list on screen and the order scored on Enter agree. The buttons send cmEntryUp and
 * cmEntryDown, which HandleEvent takes like the two keys.
 */
#include "session/ordering_view.h"

#include "data/side/item_downgrade.h"
#include "data/side/item_scoring.h"
#include "kit/commands.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"
#include "toolkit/button.h"

namespace {

constexpr int kButtonRoom = 28;

// A first order other than the right one, where there is another.
std::vector<std::size_t> FirstOrder(const side::TOrdering& item, platform::TRandom& random) {
  // At most size - 1 rotations are tried, as one more would bring the first order back: 0 1 2
  // becomes 1 2 0, then 2 0 1. A single entry is left as it is.
  std::vector<std::size_t> order = ShuffledOrder(item.Variants.size(), random);
  const auto right = [&] { return side::ScoreOrdering(item, order).Got == item.Variants.size(); };
  for (std::size_t turn = 1; right() && turn < order.size(); ++turn)
    std::rotate(order.begin(), order.begin() + 1, order.end());
  return order;
}

}  // namespace

// FirstOrder reads item_, not the parameter it was moved from; this works because item_ is
// declared before order_.
TOrderingView::TOrderingView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                             side::TOrdering item)
    : TListItemView(context, record, text, "<SHIFT+ВВЕРХ>, <SHIFT+ВНИЗ> - передвинуть вариант;  <ENTER> - ответить"_cp,
                    kButtonRoom),
      item_(std::move(item)),
      order_(FirstOrder(item_, context.Random)) {
  SetHelpTopic(*this, help::TTopic::kOrderingView);
  const int w = ClientWidth(), h = ClientHeight();
  Insert(std::make_unique<TButton>(TRect{w / 2 - 110, h - 44, w / 2 - 10, h - 20}, std::string("~В~ыше"_cp), cmEntryUp,
                                   false));
  Insert(std::make_unique<TButton>(TRect{w / 2 + 10, h - 44, w / 2 + 110, h - 20}, std::string("~Н~иже"_cp),
                                   cmEntryDown, false));
  Entries->Focus();
  ShowOrder(0);
}

void TOrderingView::ShowOrder(int focused) {
  std::vector<std::string> rows;
  for (std::size_t place = 0; place < order_.size(); ++place)
    rows.push_back(std::to_string(place + 1) + ". " + item_.Variants[order_[place]]);
  ShowRows(std::move(rows), focused);
}

void TOrderingView::MoveFocused(int by) {
  const int from = Entries->Focused(), to = from + by;
  // A move past either end does nothing: with three entries and the last one focused, from is 2
  // and to would be 3.
  if (from < 0 || to < 0 || to >= static_cast<int>(order_.size())) return;
  std::swap(order_[static_cast<std::size_t>(from)], order_[static_cast<std::size_t>(to)]);
  // The focus goes along with the entry, so pressing the key again moves the same entry further.
  ShowOrder(to);
}

void TOrderingView::HandleEvent(TEvent& event) {
  const bool up = event.IsKey(kbShiftUp) || event.IsCommand(cmEntryUp);
  const bool down = event.IsKey(kbShiftDown) || event.IsCommand(cmEntryDown);
  if ((up || down) && !DropUnseenKey(event)) {
    MoveFocused(up ? -1 : 1);
    Entries->Focus();  // a button pressed with the mouse took it
    ClearEvent(event);
    return;
  }
  TListItemView::HandleEvent(event);
}

bool TOrderingView::OnEnter() {
  std::vector<std::string> shown;
  for (const std::size_t entry : order_) shown.push_back(item_.Variants[entry]);
  EndWithCredit(side::ScoreOrdering(item_, order_), side::OrderLine(shown));
  return true;
}
