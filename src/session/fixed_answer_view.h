// A fixed-answer item: its text and a line for the typed answer. The answer
// is right when it equals the expected one ignoring letter case and
// superfluous spaces. The items of several accepted answers and of a number
// are typed in the same view, checked by their own rule; a typed text that
// rule cannot take (a number that is none) is said so, and the pupil types
// again.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "session/item_view.h"
#include "toolkit/input_line.h"

class TFixedAnswerView : public TItemView {
 public:
  // `rightAnswer`: the expected answer, at most 74 characters.
  TFixedAnswerView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
                   std::string rightAnswer);
  // The credit of a typed text, or none when it is no answer at all.
  using TCheck = std::function<std::optional<side::TCredit>(const std::string& typed)>;
  // `check` decides; `notAnAnswer` is what the pupil is told of a text it
  // does not take.
  TFixedAnswerView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text, TCheck check,
                   std::string notAnAnswer = {});

 protected:
  // Checks the typed answer; Enter on an empty line is ignored.
  bool OnEnter() override;

 private:
  TInputLine* AnswerLine;
  std::string RightAnswer;
  TCheck check_;
  std::string notAnAnswer_;
};
