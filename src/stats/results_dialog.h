// The results of the current class for one test: every pupil with each of
// his or her sessions, sorted by line. Enter opens a session; F5 or the
// statistics menu prints the list; "~В~ыход" ends the dialog with
// kLeftStatistics. Each opening reads the log and the pupil file afresh.
#pragma once

#include <cstdint>
#include <string>

#include "data/session/session_reader.h"
#include "results/result_lines.h"
#include "stats/results_list_box.h"
#include "stats/stats_context.h"
#include "toolkit/window.h"

class TResultsDialog : public TDialog {
 public:
  // Reads the sessions of `test` (showing the damage box once when the log
  // is damaged) and the class's pupils.
  TResultsDialog(TStatsContext& context, std::uint8_t test);
  void HandleEvent(TEvent& event) override;

  const stats::TResultLines& ResultLines() const { return resultLines_; }
  const TResultsListBox& ResultList() const { return *resultList_; }
  std::uint8_t Test() const { return test_; }

 protected:
  // Opens the focused line's session, or says there is none.
  bool OnEnter() override;
  // The statistics menu.
  void OnEscape() override;

 private:
  TStatsContext& context_;
  std::uint8_t test_;
  session::TSessionList sessions_;  // the lines point into it
  stats::TResultLines resultLines_;
  TResultsListBox* resultList_;
};
