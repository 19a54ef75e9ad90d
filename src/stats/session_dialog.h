// One session answer by answer: the times, the result, the answers as right
// or wrong, and what the pupil entered for the answer in focus. F5 or the
// statistics menu prints it; "~В~ыход" ends the dialog with kLeftStatistics.
#pragma once

#include <string>
#include <vector>

#include "results/result_lines.h"
#include "stats/answer_list_box.h"
#include "stats/stats_context.h"
#include "toolkit/static_text.h"
#include "toolkit/window.h"

class TSessionDialog : public TDialog {
 public:
  // `line` has a session; both outlive the dialog.
  TSessionDialog(TStatsContext& context, const stats::TResultLine& line);
  void HandleEvent(TEvent& event) override;

  const stats::TResultLine& Line() const { return line_; }
  const std::vector<std::string>& AnswerTexts() const { return answerTexts_; }

 protected:
  // The statistics menu.
  void OnEscape() override;

 private:
  TStatsContext& context_;
  TAnswerListBox* answerBox_;
  const stats::TResultLine& line_;
  std::vector<std::string> answerTexts_;
  TStaticText* enteredText_;
};
