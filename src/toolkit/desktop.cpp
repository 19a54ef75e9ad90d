/*
 * Paints the checkered background and replaces the role that the group's description sets.
 */
#include "toolkit/desktop.h"

void TDesktop::Draw(TCanvas& canvas) { canvas.Pattern(Extent(), clBlue, clLightBlue); }

void TDesktop::Describe(TViewInfo& info) const {
  TGroup::Describe(info);
  info.Role = "desktop";
}
