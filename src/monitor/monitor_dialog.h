// The teacher's view of a running lab ("Наблюдение"): the sessions under way
// on this data folder, one row each, and below them the sessions that ended
// in the last hour and the PINs refused, newest first. It looks at the
// folder again every second, on the program's timer, and keeps the focus on
// the same session; it writes nothing and takes no lock (lab_watch.h).
// Enter on a session, running or ended, shows its answers as the statistics'
// session view does; Tab goes from one list to the other; Esc leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/side/lab_watch.h"
#include "stats/stats_context.h"
#include "toolkit/list_box.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

class TMonitorDialog : public TDialog {
 public:
  // How often the view looks again.
  static constexpr std::uint64_t kRefreshMilliseconds = 1000;

  explicit TMonitorDialog(TStatsContext& context);
  ~TMonitorDialog() override;
  TMonitorDialog(const TMonitorDialog&) = delete;
  TMonitorDialog& operator=(const TMonitorDialog&) = delete;

  // Looks at the folder now and shows what it found; the timer calls it.
  void Refresh();
  const side::TLabWatch& Watch() const { return watch_; }

 protected:
  // Shows the answers of the session in focus.
  bool OnEnter() override;

 private:
  // A row of the lower list: a session ended lately, or a PIN refused.
  struct TEndedEntry {
    const side::TEndedSession* Session = nullptr;
    const side::TPinRefusal* Refusal = nullptr;
  };
  void ShowNote(int index);
  void SetTimer();
  void ShowRunning(int index);
  void ShowEnded(int index);

  TStatsContext& context_;
  side::TLabWatch watch_;
  std::vector<TEndedEntry> ended_;
  TListBox* runningList_;
  TListBox* endedList_;
  TStaticText* note_;
  TStaticText* summary_;
};
