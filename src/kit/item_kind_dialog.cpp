/*
 * Offers three radio buttons and returns the picked one's value as the modal result; Enter reads
 * the buttons, while Esc and Close share the cancel code.
 */
#include "kit/item_kind_dialog.h"

#include "kit/commands.h"
#include "platform/cp866.h"

namespace {
constexpr int kWidth = 300, kHeight = 120;
constexpr int kButtonsWidth = 250, kButtonsHeight = 55;
}  // namespace

TItemKindDialog::TItemKindDialog() : TDialog(kWidth, kHeight, std::string("Выберите тип вопроса"_cp), wfClose) {
  // Centres the buttons: x is (300 - 250) / 2 = 25 and y is (120 - 55) / 2 = 32, rounded down.
  const int x = (kWidth - kButtonsWidth) / 2, y = (kHeight - kButtonsHeight) / 2;
  buttons_ = &Insert(std::make_unique<TRadioButtons>(
      TRect{x, y, x + kButtonsWidth, y + kButtonsHeight},
      std::vector<std::string>{std::string("Сообщение"_cp), std::string("Выбор ответа"_cp),
                               std::string("Фиксированный ответ"_cp)}));
  buttons_->SetValue(2);
  buttons_->Focus();
}

// The close path must give the same result as Esc.
void TItemKindDialog::Close() { EndModal(cmPupilEditor); }

void TItemKindDialog::HandleEvent(TEvent& event) {
  if (event.IsKey(kbEnter)) {
    EndModal(static_cast<std::uint16_t>(buttons_->Value()));
    ClearEvent(event);
    return;
  }
  if (event.IsKey(kbEsc)) {
    EndModal(cmPupilEditor);
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}
