#include "toolkit/status_line.h"

namespace {
constexpr int kFirstItemX = 8;
constexpr int kItemGap = 16;
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusItem> items)
    : TView(bounds), items_(std::move(items)) {}

std::vector<TRect> TStatusLine::ItemRects() const {
  std::vector<TRect> rects;
  int x = kFirstItemX;
  for (const auto& item : items_) {
    if (item.Text.empty()) {
      rects.emplace_back();
      continue;
    }
    const int width = HotTextLength(item.Text) * kCellWidth;
    rects.emplace_back(x - 4, 0, x + width + 4, Height());
    x += width + kItemGap;
  }
  return rects;
}

void TStatusLine::ConvertEvent(TEvent& event) const {
  if (event.What == evKeyDown && event.KeyCode != kbNoKey) {
    for (const auto& item : items_) {
      if (item.KeyCode == event.KeyCode) {
        event = TEvent::CommandEvent(item.Command);
        return;
      }
    }
    return;
  }
  if (event.What == evMouseDown && ContainsGlobal(event.Where)) {
    const TPoint local = MakeLocal(event.Where);
    const auto rects = ItemRects();
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (rects[i].Contains(local)) {
        event = TEvent::CommandEvent(items_[i].Command);
        return;
      }
    }
    ClearEvent(event);  // a click on the bare status line does nothing
  }
}

void TStatusLine::Draw(TCanvas& canvas) {
  canvas.Panel(Extent(), true, clLightGray);
  const auto rects = ItemRects();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Text.empty()) continue;
    canvas.HotText({rects[i].A.X + 4, (Height() - kCellHeight) / 2}, items_[i].Text, clBlack, clRed);
  }
}

void TStatusLine::Describe(TViewInfo& info) const {
  info.Role = "status";
  for (const auto& item : items_)
    if (!item.Text.empty()) info.Items.push_back(StripTildes(item.Text));
}
