// The desktop: the patterned area between the menu bar and the status line,
// on which the activities run their dialogs.
#pragma once

#include "toolkit/group.h"

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds) : TGroup(bounds) {}
  void Draw(TCanvas& canvas) override;
  bool Opaque() const override { return true; }
  void Describe(TViewInfo& info) const override;
};
