// The answers of a session. On every focusing of an answer, also of the one
// focused already, it posts cmShowAnswer with the answer's number (from 1),
// so the session view shows what was entered for it.
#pragma once

#include "toolkit/list_box.h"
#include "toolkit/program.h"

class TAnswerListBox : public TListBox {
 public:
  // Posts to `program`, which the list may not be inserted under yet.
  TAnswerListBox(const TRect& bounds, TProgram& program);
};
