#include "editor/difficulty_dialog.h"

#include "platform/cp866.h"

TDifficultyDialog::TDifficultyDialog()
    : TNumberPrompt(330, 0, {20, 25, 279, 45}, "Задайте балл сложности вопроса"_cp, {280, 21, 300, 38}) {}

std::optional<std::uint8_t> TDifficultyDialog::Ask(TGroup& owner) {
  TDifficultyDialog dialog;
  return Run(owner, dialog);
}
