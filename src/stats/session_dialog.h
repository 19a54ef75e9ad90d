// One session answer by answer: the times, the result, the answers as right
// or wrong, and what the pupil entered for the answer in focus, wrapped over
// rows that scroll (Ctrl+Up, Ctrl+Down, the wheel; an arrow shows that more
// follows). Enter (or a double click) on an answer shows it whole: the
// item's text, the right answer and the pupil's. The picture of the item of
// the answer in focus, when it has one, stands in the left column between
// the start and the end. F5 or the statistics menu prints it; "~В~ыход"
// ends the dialog with cmLeave.
#pragma once

#include <string>
#include <vector>

#include "results/result_lines.h"
#include "results/session_texts.h"
#include "results/test_sessions.h"
#include "stats/statistics_dialog.h"
#include "toolkit/list_box.h"
#include "toolkit/memo_viewer.h"

class TSessionDialog : public TStatisticsDialog {
 public:
  // `line` has a session; both outlive the dialog. `extras`: what its side
  // record adds; `answers`: its answers whole, one per answer line.
  TSessionDialog(TStatsContext& context, const stats::TResultLine& line, stats::TSessionExtras extras = {},
                 std::vector<stats::TAnswerDetail> answers = {});

  const stats::TResultLine& Line() const { return line_; }
  const stats::TSessionExtras& Extras() const { return extras_; }
  const std::vector<stats::TAnswerDetail>& Answers() const { return answers_; }
  void HandleEvent(TEvent& event) override;

 protected:
  void Print() override;
  // Shows the focused answer whole.
  bool OnEnter() override;

 private:
  // Shows what was entered for the answer at `index` of the list, and its
  // item's picture.
  void ShowEntered(int index);
  void ShowPicture(const std::string& name);

  TListBox* answerBox_;
  const stats::TResultLine& line_;
  stats::TSessionExtras extras_;
  std::vector<stats::TAnswerDetail> answers_;
  TMemoViewer* enteredText_;
  TView* picture_ = nullptr;
  std::string pictureName_;  // the picture shown
};
