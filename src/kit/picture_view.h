// An item's picture on the screen: a sunken frame with the picture fitted
// into it, its proportions kept (picture_fit.h), centred on white; a picture
// that cannot be shown (missing, damaged, beyond the ceilings) leaves the
// frame saying "рисунок недоступен". The palette screen shows the
// picture's own colours (TCanvas::TrueColors).
#pragma once

#include <string>

#include "picture/picture_decoder.h"
#include "toolkit/view.h"

class TPictureView : public TView {
 public:
  TPictureView(const TRect& bounds, picture::TDecoded decoded);

  void Draw(TCanvas& canvas) override;
  // Role "picture"; the text says the size shown and the size stored
  // ("300x168 of 1920x1080"), or that it is not available.
  void Describe(TViewInfo& info) const override;

  bool Available() const { return decoded_.Decoded(); }
  // Shown smaller than it is stored: it can be opened whole.
  bool Reduced() const;
  // Where the picture's pixels lie, in the view's own coordinates (empty
  // when not available).
  TRect PictureArea() const;

  // The room inside the frame the picture fits into, for a size w x h of the view.
  static int RoomWidth(int width) { return width - 2 * kInset; }
  static int RoomHeight(int height) { return height - 2 * kInset; }

 private:
  static constexpr int kInset = 2;  // the frame and a white pixel
  picture::TDecoded decoded_;
  picture::TImage shown_;  // at the fitted size, made when first drawn
};
