/*
 * Row index 0 becomes answer 1 in the queued command, matching NthAnswer's count from 1.
 */
#include "stats/answer_list_box.h"

#include "stats/stats_context.h"

TAnswerListBox::TAnswerListBox(const TRect& bounds, TProgram& program) : TListBox(bounds) {
  onItemFocused = [&program](int index) {
    program.PutEvent(TEvent::Command(cmShowAnswer, static_cast<std::uint16_t>(index + 1)));
  };
}
