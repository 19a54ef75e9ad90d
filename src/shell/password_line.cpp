/*
 * Rewrites the key event in place before the base input line handles it, so that line itself
 * receives 'Q' when 'q' was typed.
 */
#include "shell/password_line.h"

void TPasswordLine::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyCode == kbNoKey && event.CharCode >= 'a' && event.CharCode <= 'z')
    event.CharCode = static_cast<std::uint8_t>(event.CharCode - 'a' + 'A');
  TInputLine::HandleEvent(event);
}

void TPasswordLine::Describe(TViewInfo& info) const {
  TInputLine::Describe(info);
  info.Role = "password";
  info.Text = DisplayText();  // the readback never shows the password either
}
