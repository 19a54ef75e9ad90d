/*
 * Shows a vector of texts as rows and moves one focused entry through them by key, click or wheel.
 * Focus changes from input and from FocusItem run through MoveFocus, which stores the index,
 * scrolls and then notifies; SetList sets the focus itself and so stays silent. Drawing and hit
 * testing both map rows to entries through topItem_, so a click finds the entry painted under it.
 */
#include "toolkit/list_box.h"

#include <algorithm>

#include "toolkit/window.h"

TListBox::TListBox(const TRect& bounds) : TView(bounds) { SetOptions(ofSelectable, true); }

void TListBox::SetList(std::vector<std::string> items, int focused) {
  items_ = std::move(items);
  focused_ = items_.empty() ? -1 : std::clamp(focused, 0, Count() - 1);
  ScrollToFocused();
}

void TListBox::FocusItem(int index) {
  if (items_.empty()) return;
  MoveFocus(std::clamp(index, 0, Count() - 1));
}

// Takes an index already clamped to the list and does not check it. The callback comes last, when
// focus and scroll position are both settled.
void TListBox::MoveFocus(int index) {
  const bool changed = index != focused_;
  focused_ = index;
  ScrollToFocused();
  if (changed && OnSelectionChange) OnSelectionChange(focused_);
}

bool TListBox::Activate() {
  if (focused_ < 0 || !OnActivate) return false;
  OnActivate(focused_);
  return true;
}

std::string TListBox::ItemText(int index, int) const { return items_[static_cast<std::size_t>(index)]; }

// With zero rows ScrollToFocused would put the top one past the focus, hence the minimum of one.
int TListBox::VisibleRows() const { return std::max(1, (Height() - kTopMargin) / kRowHeight); }

void TListBox::ScrollToFocused() {
  const int rows = VisibleRows();
  // Pulls the top back after the list got shorter: 10 entries in 4 rows allow a top of at most 6.
  topItem_ = std::clamp(topItem_, 0, std::max(0, Count() - rows));
  if (focused_ < 0) return;
  if (focused_ < topItem_) topItem_ = focused_;
  if (focused_ >= topItem_ + rows) topItem_ = focused_ - rows + 1;
}

int TListBox::EntryAt(TPoint local) const {
  if (!Extent().Contains(local) || local.Y < kTopMargin) return -1;
  const int row = (local.Y - kTopMargin) / kRowHeight;
  // A partly visible row at the bottom is not painted by Draw, so it takes no click either.
  if (row >= VisibleRows()) return -1;
  const int index = topItem_ + row;
  return index < Count() ? index : -1;
}

// The result may lie outside the list: Up on entry 0 gives -1, just like an unknown key.
// HandleEvent therefore filters the keys first and clamps afterwards.
int TListBox::FocusAfterKey(std::uint16_t keyCode) const {
  const int rows = VisibleRows();
  switch (keyCode) {
    case kbUp:
    case kbShiftUp: return focused_ - 1;
    case kbDown:
    case kbShiftDown: return focused_ + 1;
    case kbPgUp: return focused_ - rows;
    case kbPgDn: return focused_ + rows;
    case kbHome:
    case kbCtrlPgUp: return 0;
    case kbEnd:
    case kbCtrlPgDn: return Count() - 1;
    default: return -1;
  }
}

void TListBox::HandleEvent(TEvent& event) {
  if (event.IsKey(kbEnter)) {
    if (Activate()) ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbUp:
      case kbDown:
      case kbShiftUp:
      case kbShiftDown:
      case kbPgUp:
      case kbPgDn:
      case kbHome:
      case kbEnd:
      case kbCtrlPgUp:
      case kbCtrlPgDn: break;
      default: return;  // not a key of the list: the owner may want it
    }
    if (!items_.empty()) {
      const int target = std::clamp(FocusAfterKey(event.KeyCode), 0, Count() - 1);
      // A page key turns the page: the focused entry keeps its row where it can.
      if (event.KeyCode == kbPgUp || event.KeyCode == kbPgDn) topItem_ += target - focused_;
      // The shifted top may be out of range until MoveFocus scrolls. With 20 entries, 5 rows, top
      // 3 and focus 4, PgDn gives target 9 and top 8: still the second row.
      MoveFocus(target);
    }
    ClearEvent(event);
    return;
  }
  if (event.What == evMouseDown) {
    const int index = EntryAt(MakeLocal(event.Where));
    const bool doubleClick = event.DoubleClick;
    ClearEvent(event);
    if (index < 0) return;
    MoveFocus(index);
    if (doubleClick) Activate();
    return;
  }
  if (event.What == evMouseWheel) {
    ScrollByWheel(event.Wheel);
    ClearEvent(event);
  }
}

void TListBox::ScrollByWheel(int notches) {
  if (items_.empty()) return;
  const int rows = VisibleRows();
  // Positive notches go towards the start: one notch takes top 6 to 3.
  topItem_ = std::clamp(topItem_ - notches * kWheelRows, 0, std::max(0, Count() - rows));
  // The focus follows onto the rows in view, so Enter never takes an entry
  // the user cannot see.
  MoveFocus(std::clamp(focused_, topItem_, std::min(Count(), topItem_ + rows) - 1));
}

void TListBox::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(dcListBack));
  const std::uint8_t textColor = MapColor(dcListText);
  const bool active = HasFocus();
  const auto columns = static_cast<std::size_t>(Columns());
  const int rows = VisibleRows();
  for (int row = 0; row < rows; ++row) {
    const int index = topItem_ + row;
    if (index >= Count()) break;
    const int y = kTopMargin + row * kRowHeight;
    std::uint8_t color = textColor;
    if (index == focused_) {
      canvas.Fill({0, y, Width(), y + kRowHeight}, MapColor(active ? dcListFocusedBack : dcListInactiveBack));
      if (active) color = MapColor(dcListFocusedText);
    }
    const std::string text = ItemText(index, Width());
    canvas.Text({TextLeft(), y}, std::string_view(text).substr(0, columns), color);
  }
}

void TListBox::Describe(TViewInfo& info) const {
  info.Role = "list";
  info.Items.clear();
  for (int i = 0; i < Count(); ++i) info.Items.push_back(ItemText(i, Width()));
  info.Selected = focused_;
}
