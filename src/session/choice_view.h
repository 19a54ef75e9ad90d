// A choice item: its text and the answer lines in a random order; Enter (or
// a double click on a line) takes the selected line. A line is right when it
// is the one marked with "+", whatever text the other lines have.
#pragma once

#include <string>

#include "kit/shuffled_collection.h"
#include "session/item_view.h"
#include "toolkit/list_box.h"

class TChoiceView : public TItemView {
 public:
  // `answerLines` in the order they are shown, `rightIndex` the position of
  // the right one among them, -1 when no line is marked right.
  TChoiceView(TSessionContext& context, const bank::TIndexRecord& record, const std::string& text,
              kit::TShuffledCollection answerLines, int rightIndex);

 protected:
  // Takes the selected line as the answer.
  bool OnEnter() override;

 private:
  kit::TShuffledCollection AnswerLines;
  TListBox* AnswerList;
  int RightIndex;
};
