/*
 * Lays out the text, the list and the line of keys, and turns mouse clicks into entry numbers for
 * the derived views. A derived class fills the list through ShowRows and reacts in OnEntryClicked.
 * ShuffledOrder stands apart as a helper for mixing entries.
 */
#include "session/list_item_view.h"

#include "platform/cp866.h"
#include "toolkit/input_box.h"
#include "toolkit/static_text.h"

TListItemView::TListItemView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                             std::string_view keys, int bottomRoom)
    : TItemView(context, record) {
  const int w = ClientWidth(), h = ClientHeight();
  TMemoViewer& memo = InsertTextMemo({10, 14, w - 20, 230}, text);
  ArrowsScrollText = false;  // Up and Down move in the list
  InsertCentredLabel(1, "Вопрос"_cp, &memo);
  const TRect listFrame{10, 254, w - 20, h - 40 - bottomRoom};
  Insert(std::make_unique<TSunkenFrame>(listFrame));
  Entries = &Insert(std::make_unique<TWrappingListBox>(listFrame.Grown(-1, -1)));
  Entries->OnActivate = [](int) {};  // Enter answers through the view; a double click is two clicks
  InsertCentredLabel(241, "Ответ"_cp, Entries);
  Insert(std::make_unique<TStaticText>(TRect{1, h - 36 - bottomRoom, w - 1, h - 18 - bottomRoom},
                                       std::string(1, TStaticText::kCenterMark) + std::string(keys)));
  Entries->Focus();
}

void TListItemView::ShowRows(std::vector<std::string> rows, int focused) { Entries->SetList(std::move(rows), focused); }

int TListItemView::EntryAt(TPoint where) const {
  if (!Entries->ContainsGlobal(where)) return -1;
  const TPoint local = Entries->MakeLocal(where);
  // Rows on the screen are counted from TopRow: a point in the third visible row with TopRow 3 is
  // row 5. A long entry takes several rows, so the row's Entry is returned, not the row.
  const int row = (local.Y - TListBox::kTopMargin) / TListBox::kRowHeight + Entries->TopRow();
  const std::vector<TWrappingListBox::TRow> rows = Entries->Rows();
  // The margin is tested separately because integer division rounds towards zero and would place a
  // point just above the first row in it.
  if (local.Y < TListBox::kTopMargin || row < 0 || row >= static_cast<int>(rows.size())) return -1;
  return rows[static_cast<std::size_t>(row)].Entry;
}

void TListItemView::HandleEvent(TEvent& event) {
  // Looked up before the base class handles the event, which may clear it or scroll the list.
  const int clicked = event.What == evMouseDown && event.Buttons == mbLeftButton ? EntryAt(event.Where) : -1;
  TItemView::HandleEvent(event);
  if (clicked >= 0) {
    Entries->FocusItem(clicked);
    OnEntryClicked(clicked);
  }
}

std::vector<std::size_t> ShuffledOrder(std::size_t count, platform::TRandom& random) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  // Each place from the last down is swapped with itself or an earlier one; for three entries,
  // place 2 and then place 1. None or one needs no swap.
  for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[random.Below(static_cast<std::uint32_t>(i))]);
  return order;
}
