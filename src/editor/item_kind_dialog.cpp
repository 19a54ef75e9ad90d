#include "editor/item_kind_dialog.h"

#include "kit/help_topic.h"
#include "platform/cp866.h"

namespace {
constexpr int kWidth = 300, kHeight = 120;
constexpr int kButtonsWidth = 250, kButtonsHeight = 55;
}  // namespace

TItemKindDialog::TItemKindDialog() : TDialog(kWidth, kHeight, std::string("Выберите тип вопроса"_cp), wfClose) {
  SetHelpTopic(*this, help::TTopic::kItemKind);
  const int x = (kWidth - kButtonsWidth) / 2, y = (kHeight - kButtonsHeight) / 2;
  buttons_ = &Insert(std::make_unique<TRadioButtons>(
      TRect{x, y, x + kButtonsWidth, y + kButtonsHeight},
      std::vector<std::string>{std::string("Сообщение"_cp), std::string("Выбор ответа"_cp),
                               std::string("Фиксированный ответ"_cp)}));
  buttons_->SetValue(2);
  buttons_->Focus();
}

bool TItemKindDialog::OnEnter() {
  value_ = buttons_->Value();
  EndModal(cmOK);
  return true;
}

std::optional<std::uint8_t> TItemKindDialog::Ask(TGroup& owner) {
  TItemKindDialog dialog;
  if (owner.ExecView(dialog) != cmOK || dialog.Value() == 0) return std::nullopt;
  return static_cast<std::uint8_t>(dialog.Value() - 1);
}
