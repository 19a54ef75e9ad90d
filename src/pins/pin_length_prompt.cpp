/*
 * Runs a small modal dialog with one line for digits and turns the entry into a PIN length.
 * Length() serves both the check on Enter and the final result, so an empty line counts as the
 * shortest length in both places.
 */
#include "pins/pin_length_prompt.h"

#include "data/side/pupil_pins.h"
#include "kit/help_topic.h"
#include "kit/prompt_layout.h"
#include "platform/cp866.h"
#include "toolkit/window.h"

namespace {

class TPinLengthPrompt final : public TDialog {
 public:
  TPinLengthPrompt() : TDialog(360, 70, std::string("PIN-КОДЫ"_cp), wfClose) {
    SetHelpTopic(*this, help::TTopic::kPinLength);
    const TRect box{300, 21, 330, 38};
    line_ =
        &InsertPromptLine(*this, {20, 25, 295, 45}, "Сколько цифр (4-6, Enter - 4)"_cp, box, MakeDigitsLine(box, 1));
  }
  // An empty line takes the shortest.
  std::size_t Length() const {
    return line_->Text().empty() ? side::kShortestPin : static_cast<std::size_t>(DigitsValue(*line_));
  }

 protected:
  // Only a length the PINs may have ends the prompt.
  bool OnEnter() override {
    // Enter on a length out of range, such as 3 or 7, leaves the prompt open.
    if (Length() >= side::kShortestPin && Length() <= side::kLongestPin) EndModal(cmOK);
    return true;
  }

 private:
  TInputLine* line_;
};

}  // namespace

std::optional<std::size_t> AskPinLength(TProgram& program) {
  TPinLengthPrompt prompt;
  if (program.Desktop().ExecView(prompt) != cmOK) return std::nullopt;
  return prompt.Length();
}
