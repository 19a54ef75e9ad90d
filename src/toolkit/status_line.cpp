/*
 * Shows the entries for the current help context and turns their keys and clicks into commands.
 * Update copies one definition's entries into items_, which the event handling, drawing and
 * description then read. ItemRects serves both Draw and the click test, so an entry is hit where
 * it is drawn. The information text is kept apart from the entries and gets the room they leave.
 */
#include "toolkit/status_line.h"

#include <algorithm>

namespace {
constexpr int kFirstItemX = 8;
constexpr int kItemGap = 16;
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusItem> items)
    : TStatusLine(bounds, std::vector<TStatusDef>{{{}, std::move(items)}}) {}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs) : TView(bounds), defs_(std::move(defs)) {
  // Fills items_ from the start; until the next Update the entries are those for kNoHelpContext.
  Update(kNoHelpContext);
}

void TStatusLine::Update(std::uint16_t helpCtx) {
  const TStatusDef* chosen = nullptr;
  for (const TStatusDef& def : defs_) {
    const bool holds = std::find(def.HelpCtxs.begin(), def.HelpCtxs.end(), helpCtx) != def.HelpCtxs.end();
    if (holds) {
      chosen = &def;
      break;
    }
    // Only remembered, and the search goes on, because a later definition that names the context
    // takes precedence.
    if (def.HelpCtxs.empty() && !chosen) chosen = &def;
  }
  if (chosen)
    items_ = chosen->Items;
  else
    items_.clear();
}

std::vector<TRect> TStatusLine::ItemRects() const {
  std::vector<TRect> rects;
  int x = kFirstItemX;
  for (const auto& item : items_) {
    if (item.Text.empty()) {
      // A hidden entry still gets an empty rectangle, since callers pair rects[i] with items_[i];
      // it takes up no width.
      rects.emplace_back();
      continue;
    }
    const int width = HotTextLength(item.Text) * kCellWidth;
    // The rectangle reaches 4 pixels past the text on both sides, so with a gap of 16 neighbouring
    // entries stay 8 pixels apart.
    rects.emplace_back(x - 4, 0, x + width + 4, Height());
    x += width + kItemGap;
  }
  return rects;
}

void TStatusLine::ConvertEvent(TEvent& event) const {
  // kbNoKey is kept out because it would match the first click-only entry. Entries with an empty
  // text are searched too, and of two entries with the same key the first wins.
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

void TStatusLine::SetInfo(std::string info, std::size_t warnedTail) {
  info_ = std::move(info);
  warnedTail_ = std::min(warnedTail, info_.size());
}

void TStatusLine::Draw(TCanvas& canvas) {
  canvas.Panel(Extent(), true, clLightGray);
  const auto rects = ItemRects();
  const int y = (Height() - kCellHeight) / 2;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Text.empty()) continue;
    canvas.HotText({rects[i].A.X + 4, y}, items_[i].Text, clBlack, clRed);
  }
  if (info_.empty()) return;
  // Right-aligned, as far left as the last entry allows.
  int entriesEnd = 0;
  for (const TRect& rect : rects) entriesEnd = std::max(entriesEnd, rect.B.X);
  // Held at 0 before the cast, as a negative room would become a huge unsigned number.
  const auto room = static_cast<std::size_t>(std::max(0, (Width() - kFirstItemX - entriesEnd - kItemGap) / kCellWidth));
  // Cuts from the front so that the warned tail stays visible: 20 characters in a room of 12 show
  // the last 12, and a warned tail of 5 leaves 7 in black.
  const std::string_view shown = std::string_view(info_).substr(info_.size() > room ? info_.size() - room : 0);
  const std::size_t plain = shown.size() - std::min(warnedTail_, shown.size());
  const int x = Width() - kFirstItemX - static_cast<int>(shown.size()) * kCellWidth;
  canvas.Text({x, y}, shown.substr(0, plain), clBlack);
  canvas.Text({x + static_cast<int>(plain) * kCellWidth, y}, shown.substr(plain), clRed);
}

void TStatusLine::Describe(TViewInfo& info) const {
  info.Role = "status";
  for (const auto& item : items_)
    if (!item.Text.empty()) info.Items.push_back(StripTildes(item.Text));
  info.Text = info_;
}
