#include "stats/statistics_dialog.h"

#include "kit/commands.h"

TStatisticsDialog::TStatisticsDialog(TStatsContext& context, TStatisticsMenu menu, int width, int height,
                                     std::string title)
    : TDialog(TRect{0, 0, width, height}, std::move(title)), context_(context), menu_(menu) {
  SetOptions(ofCentered, true);
}

void TStatisticsDialog::OnEscape() { context_.Menus.ShowStatisticsMenu(menu_); }

void TStatisticsDialog::HandleEvent(TEvent& event) {
  if (event.IsKey(kbF5)) event = TEvent::CommandEvent(cmPrint);
  if (event.IsCommand(cmPrint)) {
    ClearEvent(event);
    // The report's boxes and window come and go over the dialog; the focus
    // stays where it was.
    TView* focused = Current();
    Print();
    if (focused) focused->Focus();
    return;
  }
  if (event.IsCommand(cmLeave)) {
    ClearEvent(event);
    EndModal(cmLeave);
    return;
  }
  TDialog::HandleEvent(event);
}
