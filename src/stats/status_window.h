// The window that stays on the screen while a report is printed, telling the
// teacher how to stop it. It is shown without a modal run of its own: it
// appears at once over the dialog being printed and goes when the object
// does.
#pragma once

#include "toolkit/program.h"
#include "toolkit/window.h"

class TPrintStatusWindow {
 public:
  explicit TPrintStatusWindow(TProgram& program);
  ~TPrintStatusWindow();
  TPrintStatusWindow(const TPrintStatusWindow&) = delete;
  TPrintStatusWindow& operator=(const TPrintStatusWindow&) = delete;

  // The window's text, three lines.
  static std::string Text();

 private:
  TProgram& program_;
  TDialog* window_;
};
