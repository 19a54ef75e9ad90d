/*
 * Runs a modal prompt of radio buttons and turns the button chosen into a stored kind with an
 * optional new kind. Ask executes a dialog of its own; Enter copies the button's number into
 * value_ before it ends the run, and Ask then uses that number to index kKinds. The rows of that
 * table and the button captions must therefore stay in the same order.
 */
#include "editor/item_kind_dialog.h"

#include "data/bank/item_index.h"
#include "kit/help_topic.h"
#include "platform/cp866.h"

namespace {
constexpr int kWidth = 340, kHeight = 200;
constexpr int kButtonsWidth = 290, kButtonsHeight = 140;

// The kinds in the order of the buttons.
constexpr TNewItemKind kKinds[] = {
    {bank::kMessageItem, std::nullopt},
    {bank::kChoiceItem, std::nullopt},
    {bank::kFixedAnswerItem, std::nullopt},
    {bank::kChoiceItem, side::TNewKind::kSeveral},
    {bank::kFixedAnswerItem, side::TNewKind::kAnswers},
    {bank::kFixedAnswerItem, side::TNewKind::kNumber},
    {bank::kChoiceItem, side::TNewKind::kOrdering},
    {bank::kChoiceItem, side::TNewKind::kMatching},
};
}  // namespace

TItemKindDialog::TItemKindDialog() : TDialog(kWidth, kHeight, std::string("Выберите тип вопроса"_cp), wfClose) {
  SetHelpTopic(*this, help::TTopic::kItemKind);
  // Centres the button group: (340 - 290) / 2 = 25 from the left, (200 - 140) / 2 = 30 from the
  // top.
  const int x = (kWidth - kButtonsWidth) / 2, y = (kHeight - kButtonsHeight) / 2;
  buttons_ = &Insert(std::make_unique<TRadioButtons>(
      TRect{x, y, x + kButtonsWidth, y + kButtonsHeight},
      std::vector<std::string>{std::string("Сообщение"_cp), std::string("Выбор ответа"_cp),
                               std::string("Фиксированный ответ"_cp), std::string("Несколько верных ответов"_cp),
                               std::string("Несколько набираемых ответов"_cp), std::string("Число"_cp),
                               std::string("Порядок"_cp), std::string("Соответствие"_cp)}));
  buttons_->SetValue(2);
  buttons_->Focus();
}

bool TItemKindDialog::OnEnter() {
  value_ = buttons_->Value();
  EndModal(cmOK);
  return true;
}

std::optional<TNewItemKind> TItemKindDialog::Ask(TGroup& owner) {
  TItemKindDialog dialog;
  if (owner.ExecView(dialog) != cmOK || dialog.Value() < 1 || dialog.Value() > static_cast<int>(std::size(kKinds)))
    return std::nullopt;
  // Buttons count from 1 and the table from 0: button 4 gives kKinds[3], a choice item of the kind
  // kSeveral.
  return kKinds[dialog.Value() - 1];
}
