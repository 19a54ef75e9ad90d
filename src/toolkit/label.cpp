#include "toolkit/label.h"

#include <algorithm>

#include "toolkit/font.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TView(bounds), text_(std::move(text)), link_(link) {
  // A leading centring mark, as static texts have it, centres the label.
  if (!text_.empty() && text_.front() == TStaticText::kCenterMark) {
    text_.erase(0, 1);
    centered_ = true;
  }
}

void TLabel::Draw(TCanvas& canvas) {
  const bool linkFocused = link_ && link_->HasFocus();
  const int width = HotTextLength(text_) * kCellWidth;
  const int x = centered_ ? (Width() - width) / 2 : 0;
  const int y = TextTop(StripTildes(text_), Height());
  canvas.HotText({x, y}, text_, MapColor(linkFocused ? dcLabelFocused : dcLabel), MapColor(dcLabelHot));
}

int TLabel::TextTop(std::string_view text, int height) {
  if (height >= kCellHeight) return (height - kCellHeight) / 2;
  // Lower than a text cell: the rows the letters use are centred instead,
  // so that a label as high as its letters still shows every one whole.
  int inkTop = kCellHeight, inkBottom = 0;
  for (const char c : text) {
    const TRect ink = GlyphInk(static_cast<std::uint8_t>(c));
    if (ink.Empty()) continue;
    inkTop = std::min(inkTop, ink.A.Y);
    inkBottom = std::max(inkBottom, ink.B.Y);
  }
  if (inkTop >= inkBottom) return (height - kCellHeight) / 2;
  return (height - (inkBottom - inkTop)) / 2 - inkTop;
}

void TLabel::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (link_) link_->Focus();
    ClearEvent(event);
  }
}

void TLabel::Describe(TViewInfo& info) const {
  info.Role = "label";
  info.Text = StripTildes(text_);
}
