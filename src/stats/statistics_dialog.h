// What the two statistics dialogs share: Esc opens the statistics menu (the
// dialog's own form of it), F5 and the menu's "~П~ечать" print what the
// dialog shows, and the menu's "~В~ыход" ends the dialog with cmLeave.
#pragma once

#include <string>

#include "stats/stats_context.h"
#include "toolkit/window.h"

class TStatisticsDialog : public TDialog {
 public:
  void HandleEvent(TEvent& event) override;

 protected:
  // A dialog of the given outer size, centred where it is run.
  TStatisticsDialog(TStatsContext& context, TStatisticsMenu menu, int width, int height, std::string title);

  // Prints the report of what the dialog shows.
  virtual void Print() = 0;
  // The statistics menu.
  void OnEscape() override;

  TStatsContext& Context() const { return context_; }

 private:
  TStatsContext& context_;
  TStatisticsMenu menu_;
};
