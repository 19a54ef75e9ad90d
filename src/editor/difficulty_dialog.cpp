#include "editor/difficulty_dialog.h"

#include "kit/prompt_layout.h"
#include "platform/cp866.h"

TDifficultyDialog::TDifficultyDialog() : TDialog(330, 80, "") {
  const TRect box{280, 21, 300, 38};
  line_ = &InsertPromptLine(*this, {20, 25, 279, 45}, "Задайте балл сложности вопроса"_cp, box, MakeDigitsLine(box, 2));
}

bool TDifficultyDialog::OnEnter() {
  // 0 or an empty field leave the prompt open.
  if (const int points = DigitsValue(*line_)) {
    points_ = static_cast<std::uint8_t>(points);
    EndModal(cmOK);
  }
  return true;
}

std::optional<std::uint8_t> TDifficultyDialog::Ask(TGroup& owner) {
  TDifficultyDialog dialog;
  if (owner.ExecView(dialog) != cmOK) return std::nullopt;
  return dialog.Points();
}
