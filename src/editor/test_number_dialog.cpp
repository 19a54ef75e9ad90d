#include "editor/test_number_dialog.h"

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
    number_ = static_cast<std::uint8_t>(number);
    EndModal(cmOK);
  }
  return true;
}

std::optional<std::uint8_t> TTestNumberDialog::Ask(TGroup& owner) {
  TTestNumberDialog dialog;
  if (owner.ExecView(dialog) != cmOK) return std::nullopt;
  return dialog.Number();
}
