// A label for a control: one line of text with an optional ~X~ hot letter,
// drawn highlighted while its control has the focus. A click on the label
// gives the control the focus.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/view.h"

class TLabel : public TView {
 public:
  // `link` is the labelled control, or none; it must outlive the label (as
  // views of one dialog do).
  TLabel(const TRect& bounds, std::string text, TView* link);

  const std::string& Text() const { return text_; }
  TView* Link() const { return link_; }
  // Centres the text in the label's rectangle instead of starting at its left.
  void SetCentered(bool centered) { centered_ = centered; }
  bool Centered() const { return centered_; }

  // The top of the text row in a label `height` pixels high: the cell is
  // centred, and in a label lower than a cell the ink of `text` is.
  static int TextTop(std::string_view text, int height);

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  std::string text_;
  TView* link_;
  bool centered_ = false;
};
