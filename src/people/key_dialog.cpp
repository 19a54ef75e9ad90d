#include "people/key_dialog.h"

void TKeyDialog::HandleEvent(TEvent& event) {
  // Turned into focus moves before an input line could take them.
  if (event.IsKey(kbLeft)) event.KeyCode = kbShiftTab;
  if (event.IsKey(kbRight)) event.KeyCode = kbTab;
  TDialog::HandleEvent(event);
}

bool TKeyDialog::OnEnter() {
  EndModal(cmOK);
  return true;
}
