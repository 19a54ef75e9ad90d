// The results of the current class for one test: every pupil with each of
// his or her sessions, sorted by line. Enter (or a double click) opens a
// session; F5 or the statistics menu prints the list, F2 or the menu's
// "~Т~аблица Excel" saves it as a workbook; "~В~ыход" ends the dialog with
// cmLeave. Each opening reads the log and the pupil file afresh.
#pragma once

#include <cstdint>
#include <string>

#include "data/session/session_reader.h"
#include "results/result_lines.h"
#include "results/session_texts.h"
#include "results/test_sessions.h"
#include "stats/results_list_box.h"
#include "stats/statistics_dialog.h"

class TResultsDialog : public TStatisticsDialog {
 public:
  // Reads the sessions of `test` (showing the damage box once when the log
  // is damaged) and the class's pupils.
  TResultsDialog(TStatsContext& context, std::uint8_t test);

  const TResultsListBox& ResultList() const { return *resultList_; }
  std::uint8_t Test() const { return test_; }
  const stats::TResultLines& Lines() const { return resultLines_; }
  // The sessions listed, with what the side data and the bank add to them.
  const stats::TTestSessions& Sessions() const { return tests_; }
  void HandleEvent(TEvent& event) override;

 protected:
  // Opens the focused line's session, or says there is none.
  bool OnEnter() override;
  void Print() override;

 private:
  std::uint8_t test_;
  session::TSessionList sessions_;  // the lines point into it
  stats::TTestSessions tests_;
  stats::TResultLines resultLines_;
  TResultsListBox* resultList_;
};
