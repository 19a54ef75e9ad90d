// Message boxes: a small modal dialog on the desktop with a text and one to
// four buttons, titled by its kind. The text is a static text (CR breaks a
// line, byte 3 centres one); the box is sized to it and centred.
//
// The first button has the focus and is the default, or with mfLastIsDefault
// the last one (for a question whose first answer destroys data). Enter presses the
// focused button, Left, Right and Tab move between the buttons, a button's
// hot letter (either case) presses it, and Esc gives cmCancel.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/events.h"

class TProgram;

enum : std::uint16_t {
  // Kinds, which choose the title.
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  // Buttons, shown in this order.
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNo = mfYesButton | mfNoButton,
  mfYesCancel = mfYesButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
  // The last button (No, Cancel: the answer that changes nothing) has the
  // focus and is the default instead of the first.
  mfLastIsDefault = 0x1000,
};

// Shows `text` (cp866) with a kind and buttons from `flags` (a kind | a set of
// buttons) and returns the command of the button pressed (cmYes, cmNo, cmOK,
// cmCancel), or cmCancel after Esc. Flags without a button give an OK button.
TCommand MessageBox(TProgram& program, std::string_view text, std::uint16_t flags);

// Titles (cp866) for the buttons of a box whose text calls them otherwise
// than the toolkit does; an empty title keeps the toolkit's.
struct TMessageBoxTitles {
  std::string_view Yes{}, No{}, Ok{}, Cancel{};
};
TCommand MessageBox(TProgram& program, std::string_view text, std::uint16_t flags, const TMessageBoxTitles& titles);
