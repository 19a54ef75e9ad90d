/*
 * Runs a modal prompt that Enter ends only with a non-zero number; the field holds two digits at
 * most, so 07 gives 7, and other endings give -1.
 */
#include "kit/test_number_dialog.h"

#include "kit/prompt_layout.h"
#include "platform/cp866.h"

TTestNumberDialog::TTestNumberDialog() : TDialog(370, 80, "", wfClose) {
  const TRect box{320, 21, 340, 38};
  line_ =
      &InsertPromptLine(*this, {20, 25, 320, 45}, "Введите номер контрольной работы"_cp, box, MakeDigitsLine(box, 2));
}

bool TTestNumberDialog::OnEnter() {
  // An empty field, 0 or 00 leave the prompt open.
  if (const int number = DigitsValue(*line_)) {
    number_ = number;
    EndModal(cmOK);
  }
  // True even when the prompt stays open.
  return true;
}

int TTestNumberDialog::Ask(TGroup& owner) {
  TTestNumberDialog dialog;
  const bool entered = owner.ExecView(dialog) == cmOK && dialog.Number() != 0;
  return entered ? dialog.Number() : -1;
}
