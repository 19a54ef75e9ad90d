// One session answer by answer: the times, the result, the answers as right
// or wrong, and what the pupil entered for the answer in focus. F5 or the
// statistics menu prints it; "~В~ыход" ends the dialog with cmLeave.
#pragma once

#include "results/result_lines.h"
#include "results/session_texts.h"
#include "stats/statistics_dialog.h"
#include "toolkit/list_box.h"
#include "toolkit/static_text.h"

class TSessionDialog : public TStatisticsDialog {
 public:
  // `line` has a session; both outlive the dialog. `extras`: what its side
  // record adds.
  TSessionDialog(TStatsContext& context, const stats::TResultLine& line, stats::TSessionExtras extras = {});

  const stats::TResultLine& Line() const { return line_; }
  const stats::TSessionExtras& Extras() const { return extras_; }

 protected:
  void Print() override;

 private:
  // Shows what was entered for the answer at `index` of the list.
  void ShowEntered(int index);

  TListBox* answerBox_;
  const stats::TResultLine& line_;
  stats::TSessionExtras extras_;
  TStaticText* enteredText_;
};
