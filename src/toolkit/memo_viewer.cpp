/*
 * Shows a text that is wrapped into rows. The rows aren't stored: ScrollRows and Draw each wrap
 * the text anew for the present width, so topRow_ is the only scrolling state. A wheel event goes
 * through ScrollRows, which keeps topRow_ in range, and Draw starts at that row.
 */
#include "toolkit/memo_viewer.h"

#include <algorithm>

#include "toolkit/window.h"

TMemoViewer::TMemoViewer(const TRect& bounds, std::size_t bufferSize) : TView(bounds), text_(bufferSize) {}

void TMemoViewer::SetText(std::string text) {
  text_.SetText(std::move(text));
  // A kept offset could lie past the end of a shorter text, and Draw would then show no rows.
  topRow_ = 0;
}

// The rows are views into `text`, not copies, so they hold only while its characters stay in
// place.
std::vector<std::string_view> TMemoViewer::WrapRows(std::string_view text, int columns) {
  std::vector<std::string_view> rows;
  // At least 1, because a width of 0 would remove nothing in the cutting branch and the loop
  // wouldn't end.
  const auto width = static_cast<std::size_t>(std::max(1, columns));
  for (std::string_view rest : TMemoText::Lines(text)) {
    while (rest.size() > width) {
      // The search includes position `width` itself, so a word that exactly fills the row stays
      // whole. With width 5, "hello world" has its blank at 5 and gives "hello" and "world".
      const std::size_t blank = rest.rfind(' ', width);
      std::size_t cut = blank == std::string_view::npos ? 0 : blank;
      while (cut > 0 && rest[cut - 1] == ' ') --cut;
      if (cut == 0) {  // no blank that fits after a word: cut the word
        rows.push_back(rest.substr(0, width));
        rest.remove_prefix(width);
        continue;
      }
      rows.push_back(rest.substr(0, cut));
      rest.remove_prefix(blank + 1);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    rows.push_back(rest);
  }
  return rows;
}

std::vector<std::string_view> TMemoViewer::ShownRows() const { return WrapRows(Text(), MemoTextColumns(Width()) - 1); }

void TMemoViewer::ScrollRows(int rows) {
  const int count = static_cast<int>(ShownRows().size());
  // With 20 rows and 8 visible, topRow_ stays within 0 to 12; a text that fits entirely keeps it
  // at 0.
  topRow_ = std::clamp(topRow_ + rows, 0, std::max(0, count - MemoTextRows(Height())));
}

void TMemoViewer::HandleEvent(TEvent& event) {
  if (event.What != evMouseWheel) return;
  ScrollRows(-event.Wheel * kMemoWheelRows);
  ClearEvent(event);
}

void TMemoViewer::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(dcMemoBack));
  const std::uint8_t color = MapColor(dcMemoText);
  const std::vector<std::string_view> rows = ShownRows();
  const int visible = MemoTextRows(Height());
  for (int row = 0; row < visible && topRow_ + row < static_cast<int>(rows.size()); ++row)
    canvas.Text({kTextMargin, kTopMargin + row * kCellHeight}, rows[static_cast<std::size_t>(topRow_ + row)], color);
  // This is the column that ShownRows keeps free by wrapping one character short.
  const int arrowX = kTextMargin + (MemoTextColumns(Width()) - 1) * kCellWidth;
  if (topRow_ > 0) canvas.Text({arrowX, kTopMargin}, std::string_view(&kMoreAbove, 1), color);
  if (topRow_ + visible < static_cast<int>(rows.size()))
    canvas.Text({arrowX, kTopMargin + (visible - 1) * kCellHeight}, std::string_view(&kMoreBelow, 1), color);
}

void TMemoViewer::Describe(TViewInfo& info) const {
  info.Role = "memo";
  info.Text = Text();
}
