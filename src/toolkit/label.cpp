#include "toolkit/label.h"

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
  // A label lower than a text cell keeps the glyphs' middle rows visible.
  const int y = (Height() - kCellHeight) / 2;
  canvas.HotText({x, y}, text_, MapColor(linkFocused ? dcLabelFocused : dcLabel), MapColor(dcLabelHot));
}

void TLabel::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if (link_) link_->Focus();
    ClearEvent(event);
  }
}

void TLabel::Describe(TViewInfo& info) const {
  info.role = "label";
  info.text = StripTildes(text_);
}
