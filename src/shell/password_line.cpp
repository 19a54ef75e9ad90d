#include "shell/password_line.h"

void TPasswordLine::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyCode == kbNoKey && event.charCode >= 'a' && event.charCode <= 'z')
    event.charCode = static_cast<std::uint8_t>(event.charCode - 'a' + 'A');
  TInputLine::HandleEvent(event);
}

void TPasswordLine::Describe(TViewInfo& info) const {
  TInputLine::Describe(info);
  info.role = "password";
  info.text = DisplayText();  // the readback never shows the password either
}
