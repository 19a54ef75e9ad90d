// A fixed-answer item: its text and a line for the typed answer. The answer
// is right when it equals the expected one ignoring letter case and
// superfluous spaces.
#pragma once

#include <string>

#include "session/item_view.h"
#include "toolkit/input_line.h"

class TFixedAnswerView : public TItemView {
 public:
  // `rightAnswer`: the expected answer, at most 74 characters.
  TFixedAnswerView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                   std::string rightAnswer);

 protected:
  // Checks the typed answer; Enter on an empty line is ignored.
  bool OnEnter() override;

 private:
  TInputLine* AnswerLine;
  std::string RightAnswer;
};
