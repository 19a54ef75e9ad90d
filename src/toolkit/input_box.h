// The frames that value fields and text areas sit in.
#pragma once

#include "toolkit/view.h"

// A filled panel with a lowered 3-D border: the input box a value input line
// sits in, one pixel or more in from its edges.
class TInputBox : public TView {
 public:
  explicit TInputBox(const TRect& bounds) : TView(bounds) {}
  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void Describe(TViewInfo& info) const override;
};

// A lowered 3-D border one pixel wide around a memo or a list, which fills
// the inside itself.
class TSunkenFrame : public TView {
 public:
  explicit TSunkenFrame(const TRect& bounds) : TView(bounds) {}
  void Draw(TCanvas& canvas) override;
  void Describe(TViewInfo& info) const override;
};
