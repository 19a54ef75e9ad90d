#include "kit/test_number_dialog.h"

#include "kit/prompt_layout.h"
#include "platform/cp866.h"

TTestNumberDialog::TTestNumberDialog() : TDialog(370, 80, "", wfClose) {
  const TRect box{320, 21, 340, 38};
  line_ =
      &InsertPromptLine(*this, {20, 25, 320, 45}, "Введите номер контрольной работы"_cp, box, MakeDigitsLine(box, 2));
}

void TTestNumberDialog::HandleEvent(TEvent& event) {
  if (event.IsKey(kbEnter)) {
    // An empty field, 0 or 00 leave the prompt open.
    if (const int number = DigitsValue(*line_)) EndModal(static_cast<std::uint16_t>(number));
    ClearEvent(event);
    return;
  }
  if (event.IsKey(kbEsc)) {
    EndModal(kCancelled);
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

int TTestNumberDialog::Ask(TGroup& owner) {
  TTestNumberDialog dialog;
  const std::uint16_t result = owner.ExecView(dialog);
  return result == kCancelled ? -1 : result;
}
