#include "kit/test_chooser.h"

#include "data/bank/test_list.h"
#include "platform/cp866.h"

namespace {
constexpr int kWidth = 160, kHeight = 290;
constexpr int kListWidth = 114, kListHeight = 250;
}  // namespace

TTestChooser::TTestChooser(const bank::TItemIndex& index)
    : TDialog(kWidth, kHeight, std::string("Список"_cp)), index_(index) {
  const int x = (kWidth - kListWidth) / 2, y = (kHeight - kListHeight) / 2;
  list_ = &Insert(std::make_unique<TListBox>(TRect{x, y, x + kListWidth, y + kListHeight}));
  list_->SetList(bank::TestEntryTexts(index_), 0);
  list_->Focus();
}

bool TTestChooser::OnEnter() {
  if (list_->Focused() >= 0) chosen_ = bank::TestOfEntry(index_, static_cast<std::size_t>(list_->Focused()));
  if (chosen_) EndModal(cmOK);
  return true;
}

std::optional<std::uint8_t> TTestChooser::Choose(TGroup& owner, const bank::TItemIndex& index) {
  TTestChooser chooser(index);
  if (owner.ExecView(chooser) != cmOK) return std::nullopt;
  return chooser.Chosen();
}
