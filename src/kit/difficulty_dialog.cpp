/*
 * Runs a two-digit prompt whose modal result is the number itself, so typing 37 ends the dialog
 * with 37.
 */
#include "kit/difficulty_dialog.h"

#include "kit/prompt_layout.h"
#include "platform/cp866.h"

TDifficultyDialog::TDifficultyDialog() : TDialog(330, 80, "") {
  const TRect box{280, 21, 300, 38};
  line_ = &InsertPromptLine(*this, {20, 25, 279, 45}, "Задайте балл сложности вопроса"_cp, box, MakeDigitsLine(box, 2));
}

void TDifficultyDialog::HandleEvent(TEvent& event) {
  if (event.IsKey(kbEnter)) {
    // An empty line, 0 or 00 gives 0, which keeps the prompt open.
    if (const int points = DigitsValue(*line_)) EndModal(static_cast<std::uint16_t>(points));
    ClearEvent(event);
    return;
  }
  if (event.IsKey(kbEsc)) {
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}
