/*
 * Builds the number prompt, filled in only with a stored value from 1 to 99, and runs it as a
 * local dialog whose result Ask hands back.
 */
#include "editor/difficulty_dialog.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"

TDifficultyDialog::TDifficultyDialog(std::uint8_t stored)
    : TNumberPrompt(330, 0, {20, 25, 279, 45}, "Задайте балл сложности вопроса"_cp, {280, 21, 300, 38}) {
  SetHelpTopic(*this, help::TTopic::kDifficulty);
  // Points beyond two digits (a damaged index) are not offered.
  if (stored > 0 && stored < 100) ShowNumber(stored);
}

std::optional<std::uint8_t> TDifficultyDialog::Ask(TGroup& owner, std::uint8_t stored) {
  TDifficultyDialog dialog(stored);
  return Run(owner, dialog);
}
