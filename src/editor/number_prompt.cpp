/*
 * Asks for a two-digit number in a modal prompt. OnEnter keeps a non-zero value in number_ and
 * ends the run, after which Run hands it back.
 */
#include "editor/number_prompt.h"

#include "kit/prompt_layout.h"

TNumberPrompt::TNumberPrompt(int width, std::uint8_t flags, const TRect& textBounds, std::string_view text,
                             const TRect& boxBounds)
    : TDialog(width, 80, "", flags) {
  line_ = &InsertPromptLine(*this, textBounds, text, boxBounds, MakeDigitsLine(boxBounds, 2));
}

void TNumberPrompt::ShowNumber(std::uint8_t number) {
  line_->SetText(std::to_string(number));
  line_->SelectAll();
}

bool TNumberPrompt::OnEnter() {
  // Zero counts as false and leaves the prompt open; two digits give at most 99, which fits the
  // byte.
  if (const int number = DigitsValue(*line_)) {
    number_ = static_cast<std::uint8_t>(number);
    EndModal(cmOK);
  }
  return true;
}

std::optional<std::uint8_t> TNumberPrompt::Run(TGroup& owner, TNumberPrompt& prompt) {
  if (owner.ExecView(prompt) != cmOK) return std::nullopt;
  return prompt.Number();
}
