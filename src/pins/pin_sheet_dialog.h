// The PINs just given, shown once: a row per pupil with the PIN, for the
// teacher to print (F5: the page of slips, pin_slips.h) or write down;
// nothing shows them again. Esc closes it.
#pragma once

#include <string>
#include <vector>

#include "data/side/pupil_pins.h"
#include "stats/stats_context.h"
#include "toolkit/window.h"

class TPinSheetDialog : public TDialog {
 public:
  TPinSheetDialog(TStatsContext& context, std::string className, std::vector<side::TIssuedPin> issued);
  void HandleEvent(TEvent& event) override;

 private:
  TStatsContext& context_;
  std::string className_;
  std::vector<side::TIssuedPin> issued_;
};

// Shows the sheet until the teacher closes it.
void ShowPinSheet(TStatsContext& context, const std::string& className, std::vector<side::TIssuedPin> issued);
