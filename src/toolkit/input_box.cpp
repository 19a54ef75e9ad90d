/*
 * Draws lowered borders, one around an inside it fills itself.
 */
#include "toolkit/input_box.h"

#include "toolkit/window.h"

void TInputBox::Draw(TCanvas& canvas) {
  canvas.Fill(Extent(), MapColor(dcInputBack));
  // Comes after the fill, which covers the edge pixels too.
  canvas.Bevel(Extent(), false, 1, MapColor(dcLight), MapColor(dcDark));
}

void TInputBox::Describe(TViewInfo& info) const { info.Role = "box"; }

void TSunkenFrame::Draw(TCanvas& canvas) { canvas.Bevel(Extent(), false, 1, MapColor(dcLight), MapColor(dcDark)); }

void TSunkenFrame::Describe(TViewInfo& info) const { info.Role = "frame"; }
