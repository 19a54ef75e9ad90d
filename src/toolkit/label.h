// A label for a control: one line of text with an optional ~X~ hot letter,
// drawn highlighted while its control has the focus. A click on the label
// gives the control the focus.
#pragma once

#include <string>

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

  void Draw(TCanvas& canvas) override;
  void HandleEvent(TEvent& event) override;
  void Describe(TViewInfo& info) const override;

 private:
  std::string text_;
  TView* link_;
  bool centered_ = false;
};
