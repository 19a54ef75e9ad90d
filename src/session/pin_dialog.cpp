/*
 * Builds the PIN prompt around an input line that masks its digits. Enter ends it with cmOK
 * whatever was typed, even nothing; comparing Text() with the pupil's PIN is left to the caller.
 */
#include "session/pin_dialog.h"

#include "data/side/pupil_pins.h"
#include "kit/help_topic.h"
#include "kit/prompt_layout.h"
#include "platform/cp866.h"
#include "text/formatter.h"
#include "toolkit/static_text.h"
#include "toolkit/validator.h"

namespace {

// A line of digits that shows an asterisk for each.
class TPinLine final : public TInputLine {
 public:
  explicit TPinLine(const TRect& bounds) : TInputLine(bounds, side::kLongestPin) {
    SetValidator(std::make_unique<TFilterValidator>("0123456789"));
  }
  void Describe(TViewInfo& info) const override {
    // The base call comes first because it fills info; Role and Text are then replaced, so that
    // the description carries the asterisks.
    TInputLine::Describe(info);
    info.Role = "password";
    info.Text = DisplayText();
  }

 protected:
  std::string DisplayText() const override { return std::string(Text().size(), '*'); }
};

}  // namespace

TPinDialog::TPinDialog(const std::string& pupil, int triesLeft)
    : TDialog(360, 100, std::string("PIN-КОД"_cp), wfClose) {
  SetHelpTopic(*this, help::TTopic::kPinEntry);
  Insert(std::make_unique<TStaticText>(TRect{20, 10, 340, 26}, pupil));
  const TRect box{205, 35, 270, 52};
  line_ = &InsertPromptLine(*this, {20, 39, 200, 55}, "Наберите свой PIN-код"_cp, box,
                            std::make_unique<TPinLine>(LineInBox(box)));
  // Not shown at the first prompt, where triesLeft equals kPinTries; a lower number means that the
  // PIN before was wrong.
  if (triesLeft < side::kPinTries)
    Insert(std::make_unique<TStaticText>(TRect{20, 64, 340, 80},
                                         FormatStr("Неверный PIN-код. Осталось попыток: %d"_cp, {triesLeft})));
}

bool TPinDialog::OnEnter() {
  EndModal(cmOK);
  return true;
}
