/*
 * Ends a dialog with cmOK on Enter and cmCancel on Esc, and turns the left and right arrows into
 * Shift+Tab and Tab.
 */
#include "kit/key_dialog.h"

void TKeyDialog::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    switch (event.keyCode) {
      case kbEnter:
        EndModal(cmOK);
        ClearEvent(event);
        return;
      case kbEsc:
        EndModal(cmCancel);
        ClearEvent(event);
        return;
      case kbLeft: event.keyCode = kbShiftTab; break;
      case kbRight: event.keyCode = kbTab; break;
      default: break;
    }
  }
  TDialog::HandleEvent(event);
}
