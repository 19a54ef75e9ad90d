#include "toolkit/label.h"

#include "toolkit/window.h"

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TView(bounds), text_(std::move(text)), link_(link) {}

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
