/*
 * Wraps the entries of a list box into rows of text and bases its keys, mouse and drawing on those
 * rows. Rows() builds the row table afresh at each call from WrapText, so there is no stored table
 * to keep in step with the entries or the width. Between calls only topRow_ is kept;
 * ScrollToFocused brings it back into range and to the focused entry, so it runs after each change
 * of focus here and before Draw picks its rows.
 */
#include "toolkit/wrapping_list_box.h"

#include <algorithm>

#include "toolkit/window.h"

namespace {

// The first and one past the last row of `entry`; an empty range when the entry has no rows.
std::pair<int, int> RowsOf(const std::vector<TWrappingListBox::TRow>& rows, int entry) {
  // The rows of one entry stand together, so the range ends at the first row of another entry. For
  // rows of entries 0, 1, 1, 2 entry 1 gives {1, 3}.
  const auto first = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.Entry == entry; });
  const auto last = std::find_if(first, rows.end(), [&](const auto& row) { return row.Entry != entry; });
  return {static_cast<int>(first - rows.begin()), static_cast<int>(last - rows.begin())};
}

}  // namespace

std::vector<std::string> TWrappingListBox::WrapText(std::string_view text, int firstColumns, int restColumns) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  // The condition stands at the end so that an empty text still passes once and gets its empty
  // row.
  do {
    // At least one column, so that each pass moves `start` forward and the loop ends.
    const auto width = static_cast<std::size_t>(std::max(1, rows.empty() ? firstColumns : restColumns));
    std::size_t end = text.size();
    if (text.size() - start > width) {
      end = start + width;
      // Break after the last blank of the row, unless the row would then be
      // only blanks, or the text goes on with a blank anyway.
      if (text[end] != ' ') {
        // With "ab cdef" and a width of 5 the cut would fall in front of "e"; the blank at 2 moves
        // it to 3, which gives "ab " and "cdef". With "  abcdef" and a width of 4 there are only
        // blanks up to the last blank, so the row is cut as "  ab".
        const std::size_t blank = text.rfind(' ', end - 1);
        if (blank != std::string_view::npos && blank >= start && text.find_first_not_of(' ', start) < blank)
          end = blank + 1;
      }
      // Blanks at the break hang at the end of the row.
      while (end < text.size() && text[end] == ' ') ++end;
    }
    rows.emplace_back(text.substr(start, end - start));
    start = end;
  } while (start < text.size());
  return rows;
}

std::vector<TWrappingListBox::TRow> TWrappingListBox::Rows() const {
  std::vector<TRow> rows;
  const int columns = Columns();
  const int rest = std::max(1, columns - kIndent);
  for (int entry = 0; entry < Count(); ++entry) {
    const auto wrapped = WrapText(ItemText(entry, Width()), columns, rest);
    for (std::size_t i = 0; i < wrapped.size(); ++i) rows.push_back({entry, wrapped[i], i == 0 ? 0 : kIndent});
  }
  return rows;
}

int TWrappingListBox::VisibleRows() const { return std::max(1, (Height() - kTopMargin) / kRowHeight); }

void TWrappingListBox::ScrollToFocused(const std::vector<TRow>& rows) {
  const int visible = VisibleRows();
  const int total = static_cast<int>(rows.size());
  // The list may have become shorter since the last call.
  topRow_ = std::clamp(topRow_, 0, std::max(0, total - visible));
  if (Focused() < 0) return;
  const auto [first, last] = RowsOf(rows, Focused());
  if (last > topRow_ + visible) topRow_ = last - visible;
  // Tested last, so that an entry higher than the view shows its first rows.
  if (first < topRow_) topRow_ = first;
}

void TWrappingListBox::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    const int count = Count();
    const auto rows = Rows();
    const int focused = Focused();
    int target = -1;
    switch (event.KeyCode) {
      case kbUp: target = focused - 1; break;
      case kbDown: target = focused + 1; break;
      case kbPgUp:
      case kbPgDn: {
        // Without entries there is no row to land on, and the clamp below would have an upper
        // bound of -1.
        if (count == 0) break;
        // The entry a page of rows away from the focused entry's first row.
        const int from = RowsOf(rows, focused).first;
        const int step = event.KeyCode == kbPgDn ? VisibleRows() : -VisibleRows();
        const int row = std::clamp(from + step, 0, static_cast<int>(rows.size()) - 1);
        target = rows[static_cast<std::size_t>(row)].Entry;
        // The page turns: the focused entry keeps its place where it can.
        topRow_ += RowsOf(rows, target).first - from;
        break;
      }
      case kbHome:
      case kbCtrlPgUp: target = 0; break;
      case kbEnd:
      case kbCtrlPgDn: target = count - 1; break;
      default: TListBox::HandleEvent(event); return;  // not a key of the list
    }
    if (count > 0) {
      FocusItem(std::clamp(target, 0, count - 1));
      // Paging may have put topRow_ out of range; this corrects it.
      ScrollToFocused(rows);
    }
    // The list's keys are consumed even when it is empty.
    ClearEvent(event);
    return;
  }
  if (event.What == evMouseDown) {
    const TPoint local = MakeLocal(event.Where);
    const bool doubleClick = event.DoubleClick;
    ClearEvent(event);
    // The margin needs its own test: division rounds towards zero, so a click just above the first
    // row would count as row 0.
    if (!Extent().Contains(local) || local.Y < kTopMargin) return;
    const int row = (local.Y - kTopMargin) / kRowHeight;
    const auto rows = Rows();
    // A strip at the bottom too low for a whole row belongs to no entry.
    if (row >= VisibleRows() || topRow_ + row >= static_cast<int>(rows.size())) return;
    const int entry = rows[static_cast<std::size_t>(topRow_ + row)].Entry;
    FocusItem(entry);
    ScrollToFocused(rows);
    if (doubleClick) Activate();
    return;
  }
  TListBox::HandleEvent(event);
}

void TWrappingListBox::Draw(TCanvas& canvas) {
  const auto rows = Rows();
  ScrollToFocused(rows);
  canvas.Fill(Extent(), MapColor(dcListBack));
  const std::uint8_t textColor = MapColor(dcListText);
  const bool active = HasFocus();
  const int visible = VisibleRows();
  const int columns = Columns();
  for (int line = 0; line < visible; ++line) {
    const int index = topRow_ + line;
    if (index >= static_cast<int>(rows.size())) break;
    const TRow& row = rows[static_cast<std::size_t>(index)];
    const int y = kTopMargin + line * kRowHeight;
    std::uint8_t color = textColor;
    if (row.Entry == Focused()) {
      canvas.Fill({0, y, Width(), y + kRowHeight}, MapColor(active ? dcListFocusedBack : dcListInactiveBack));
      if (active) color = MapColor(dcListFocusedText);
    }
    // Cuts off the blanks that hang past the right edge.
    const auto room = static_cast<std::size_t>(std::max(0, columns - row.Indent));
    canvas.Text({TextLeft() + row.Indent * kCellWidth, y}, std::string_view(row.Text).substr(0, room), color);
  }
}
