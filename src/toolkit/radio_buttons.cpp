/*
 * Keeps the choice as a number from 1 and moves it on clicks and keys. ItemRect computes the rows
 * on demand from the view's height, so drawing and hit testing agree on where an item lies. The
 * choice is 0 only for an empty list, for which HandleEvent returns at once, so its wrapping can
 * rely on 1 to Count().
 */
#include "toolkit/radio_buttons.h"

#include <algorithm>

#include "toolkit/button.h"
#include "toolkit/window.h"

namespace {

constexpr int kMarkSize = 12;
constexpr int kTextX = kMarkSize + 8;
constexpr int kMaxRowHeight = 20;

}  // namespace

TRadioButtons::TRadioButtons(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), items_(std::move(items)), value_(items_.empty() ? 0 : 1) {
  SetOptions(ofSelectable, true);
}

// Handled apart when empty, because std::clamp needs a lower limit no greater than the upper one.
void TRadioButtons::SetValue(int value) { value_ = Count() == 0 ? 0 : std::clamp(value, 1, Count()); }

int TRadioButtons::RowHeight() const {
  if (Count() == 0) return kCellHeight;
  // With 4 items in a height of 100, 25 is cut to 20 and the bottom 20 pixels stay unused.
  return std::clamp(Height() / Count(), kCellHeight, kMaxRowHeight);
}

TRect TRadioButtons::ItemRect(int index) const {
  const int h = RowHeight();
  return {0, index * h, Width(), (index + 1) * h};
}

void TRadioButtons::HandleEvent(TEvent& event) {
  if (Count() == 0) return;
  if (event.What == evMouseDown) {
    const TPoint local = MakeLocal(event.Where);
    for (int i = 0; i < Count(); ++i)
      if (ItemRect(i).Contains(local)) SetValue(i + 1);
    // A click below the last row changes nothing but is still consumed.
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  switch (event.KeyCode) {
    case kbUp:
    case kbShiftUp:
    case kbLeft: value_ = value_ == 1 ? Count() : value_ - 1; break;
    case kbDown:
    case kbShiftDown:
    case kbRight: value_ = value_ == Count() ? 1 : value_ + 1; break;
    case kbNoKey: {
      if (event.CharCode == ' ') break;  // the marked item is the chosen one
      int hit = 0;
      // Stops at the first match, so the earlier of two items sharing a letter wins.
      for (int i = 0; i < Count() && hit == 0; ++i) {
        if (IsHotLetter(Item(i), event.CharCode)) hit = i + 1;
      }
      if (hit == 0) return;
      value_ = hit;
      break;
    }
    default: return;
  }
  ClearEvent(event);
}

void TRadioButtons::DrawMark(TCanvas& canvas, TPoint at, bool chosen) {
  // A sunken round mark: the rings are dark above and left of the diagonal,
  // light below and right of it; the inside is the field colour.
  const std::uint8_t outerDark = MapColor(dcDark), outerLight = MapColor(dcLight);
  const std::uint8_t innerDark = MapColor(dcClusterText), innerLight = MapColor(dcFace);
  const std::uint8_t inside = MapColor(dcInputBack), dot = MapColor(dcClusterText);
  for (int y = 0; y < kMarkSize; ++y) {
    for (int x = 0; x < kMarkSize; ++x) {
      // Twice the distance from the centre, squared, in half-pixel units.
      const int dx = 2 * x + 1 - kMarkSize, dy = 2 * y + 1 - kMarkSize;
      // Both offsets are odd, -11 to 11, so the limits 144, 100 and 64 below mean radii of 6, 5
      // and 4 pixels. The dot's limit of 20 admits offsets of 1 and 3 only (9 + 9 = 18, but 1 + 25
      // = 26), which makes a 4 x 4 square.
      const int d2 = dx * dx + dy * dy;
      const bool upperLeft = x + y < kMarkSize - 1;
      std::uint8_t color;
      if (d2 > 144) continue;  // outside the mark
      if (d2 > 100)
        color = upperLeft ? outerDark : outerLight;
      else if (d2 > 64)
        color = upperLeft ? innerDark : innerLight;
      else if (chosen && d2 <= 20)
        color = dot;
      else
        color = inside;
      canvas.Pixel(at.X + x, at.Y + y, color);
    }
  }
}

void TRadioButtons::Draw(TCanvas& canvas) {
  const bool focused = HasFocus();
  for (int i = 0; i < Count(); ++i) {
    const TRect row = ItemRect(i);
    const bool chosen = i + 1 == value_;
    DrawMark(canvas, {0, row.A.Y + (row.Height() - kMarkSize) / 2}, chosen);
    const std::uint8_t color = MapColor(chosen && focused ? dcClusterSelected : dcClusterText);
    canvas.HotText({kTextX, row.A.Y + (row.Height() - kCellHeight) / 2}, Item(i), color, MapColor(dcClusterHot));
  }
}

void TRadioButtons::Describe(TViewInfo& info) const {
  info.Role = "radio";
  for (const auto& item : items_) info.Items.push_back(StripTildes(item));
  // Counted from 0 here, so an empty group reports -1.
  info.Selected = value_ - 1;
}
