#include "session/take_test.h"

#include <memory>
#include <optional>

#include "data/bank/item_text_file.h"
#include "data/session/session_journal.h"
#include "kit/shuffled_collection.h"
#include "kit/test_chooser.h"
#include "people/class_list_dialog.h"
#include "people/pupil_list_dialog.h"
#include "platform/cp866.h"
#include "session/choice_view.h"
#include "session/fixed_answer_view.h"
#include "session/message_view.h"
#include "session/session_recorder.h"
#include "toolkit/message_box.h"

namespace {

// Class, then pupil; Esc in the pupil list goes back to the class list.
// False when the class list was left without a choice.
bool IdentifyPupil(TSessionContext& context) {
  TGroup& desktop = context.Program.Desktop();
  for (;;) {
    TClassListDialog classes(context.People);
    if (desktop.ExecView(classes) != cmOK) return false;
    TPupilListDialog pupils(context.People);
    if (desktop.ExecView(pupils) == cmOK) return true;
  }
}

void ReportNoSuchTest(TSessionContext& context) {
  MessageBox(context.Program, "Контрольной с таким номером нет."_cp, mfError | mfOKButton);
}

// A test that has items, or nothing when the chooser was left.
std::optional<std::uint8_t> ChooseTest(TSessionContext& context) {
  for (;;) {
    const std::optional<std::uint8_t> test = TTestChooser::Choose(context.Program.Desktop(), context.Index);
    if (!test || context.Index.NthOfTest(*test, 0)) return test;
    ReportNoSuchTest(context);
  }
}

// Lets the answer parser fill the shuffling collection.
class TShuffledAnswerList final : public bank::TAnswerList {
 public:
  explicit TShuffledAnswerList(kit::TShuffledCollection& lines) : lines_(lines) {}
  const std::string* Insert(std::string line) override { return &lines_.At(lines_.Insert(std::move(line))); }
  std::size_t Count() const override { return lines_.Count(); }
  const std::string& At(std::size_t index) const override { return lines_.At(index); }
  std::optional<std::size_t> IndexOf(const std::string* entry) const override { return lines_.IndexOf(entry); }

 private:
  kit::TShuffledCollection& lines_;
};

// The view of the item's kind with the item's texts read from the bank: a
// choice item's answer lines land in a random order, each showing afresh.
std::unique_ptr<TItemView> MakeView(TSessionContext& context, const bank::TIndexRecord& item) {
  bank::ItemData data;
  switch (item.Kind) {
    case bank::kMessageItem:
      bank::ReadItem(context.Folder, &item, data, bank::kMessageViewMode);
      return std::make_unique<TMessageView>(context, item, data.Text);
    case bank::kChoiceItem: {
      kit::TShuffledCollection lines(context.Random);
      TShuffledAnswerList list(lines);
      data.ListData.List = &list;
      bank::ReadItem(context.Folder, &item, data, bank::kChoiceViewMode);
      return std::make_unique<TChoiceView>(context, item, data.Text, std::move(lines), data.ListData.Selection);
    }
    case bank::kFixedAnswerItem:
      bank::ReadItem(context.Folder, &item, data, bank::kFixedAnswerViewMode);
      return std::make_unique<TFixedAnswerView>(context, item, data.Text, std::move(data.Answer));
    default: return nullptr;  // only a damaged index holds other kinds
  }
}

// Shows the item in its view and returns what the pupil did; a right or
// wrong answer is recorded, with its box, while the item is still shown.
TItemAnswer ShowItem(TSessionContext& context, TSessionRecorder& recorder, const bank::TIndexRecord& item) {
  const std::unique_ptr<TItemView> view = MakeView(context, item);
  if (!view) return {};  // an item of unknown kind is passed over
  view->OnAnswer = [&recorder](const TItemAnswer& answer) { recorder.Answer(answer); };
  context.Program.Desktop().ExecView(*view);
  return view->Answer();
}

}  // namespace

void TakeTest(TSessionContext& context) {
  if (!context.Modes.TeacherConfirmed && !IdentifyPupil(context)) return;
  // A zunta that stays open all day lists the items a teacher saved since.
  if (context.Index.ChangedOnDisk(context.Folder)) context.Index.LoadIndex(context.Folder);
  const std::optional<std::uint8_t> test = ChooseTest(context);
  if (!test) return;
  // While any session runs, packing (which moves item texts) waits for it
  // or is refused; one that packed meanwhile leaves a new index to read.
  const auto running =
      context.Folder.Lock(session::kRunningSessionsLock, platform::TLockKind::kShared, platform::TLockWait::kWait);
  if (context.Index.ChangedOnDisk(context.Folder)) context.Index.LoadIndex(context.Folder);
  const bank::TIndexRecord* item = context.Index.NthOfTest(*test, 0);
  if (!item) {
    ReportNoSuchTest(context);
    return;
  }

  TSessionRecorder recorder(context.Program, context.Folder, context.Clock, context.Modes, context.Selection);
  recorder.Start(*test);
  std::uint16_t index = 0;
  std::uint16_t rightPoints = 0, wrongPoints = 0;
  while (item) {
    const TItemAnswer answer = ShowItem(context, recorder, *item);
    switch (answer.Outcome) {
      case TItemOutcome::kRight: rightPoints = static_cast<std::uint16_t>(rightPoints + item->Points); break;
      case TItemOutcome::kWrong: wrongPoints = static_cast<std::uint16_t>(wrongPoints + item->Points); break;
      case TItemOutcome::kLeave:
        if (recorder.ConfirmAbandon()) return;  // the abort record ends the session
        continue;                               // the same item again, in a new view
      case TItemOutcome::kRead:
      case TItemOutcome::kPreviousItem: break;
    }
    index = answer.Outcome == TItemOutcome::kPreviousItem ? static_cast<std::uint16_t>(index - 1)
                                                          : static_cast<std::uint16_t>(index + 1);
    item = context.Index.NthOfTest(*test, index);
  }
  recorder.ShowMark(rightPoints, wrongPoints);
}
