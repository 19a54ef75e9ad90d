#include "session/take_test.h"

#include <memory>

#include "data/session/session_journal.h"
#include "kit/commands.h"
#include "kit/test_chooser.h"
#include "people/class_list_dialog.h"
#include "people/pupil_list_dialog.h"
#include "platform/cp866.h"
#include "session/choice_view.h"
#include "session/fixed_answer_view.h"
#include "session/message_view.h"
#include "toolkit/message_box.h"

namespace {

// Class, then pupil; Esc in the pupil list goes back to the class list.
// False when the class list was left without a choice.
bool IdentifyPupil(TSessionContext& context) {
  TGroup& desktop = context.program.Desktop();
  for (;;) {
    TClassListDialog classes(context.people);
    if (desktop.ExecView(classes) != cmOK) return false;
    TPupilListDialog pupils(context.people);
    if (desktop.ExecView(pupils) == cmOK) return true;
  }
}

// The test to take and its first item, or nothing when the chooser was left.
const bank::TIndexRecord* ChooseTest(TSessionContext& context, std::uint8_t& test) {
  for (;;) {
    const int chosen = TTestChooser::Choose(context.program.Desktop(), context.index);
    if (chosen < 0) return nullptr;
    test = static_cast<std::uint8_t>(chosen);
    if (const bank::TIndexRecord* first = context.index.NthOfTest(test, 0)) return first;
    MessageBox(context.program, "Контрольной с таким номером нет."_cp, mfError | mfOKButton);
  }
}

std::unique_ptr<TItemView> MakeView(TSessionContext& context, TSessionRecorder& recorder,
                                    const bank::TIndexRecord& item) {
  switch (item.Kind) {
    case bank::kMessageItem: return std::make_unique<TMessageView>(context, recorder, item);
    case bank::kChoiceItem: return std::make_unique<TChoiceView>(context, recorder, item);
    case bank::kFixedAnswerItem: return std::make_unique<TFixedAnswerView>(context, recorder, item);
    default: return nullptr;  // only a damaged index holds other kinds
  }
}

}  // namespace

void TakeTest(TSessionContext& context) {
  if (!context.modes.TeacherConfirmed && !IdentifyPupil(context)) {
    context.menus.ShowMainMenu();
    return;
  }
  // A zunta that stays open all day lists the items a teacher saved since.
  if (context.index.ChangedOnDisk(context.folder)) context.index.LoadIndex(context.folder);
  std::uint8_t test = 0;
  const bank::TIndexRecord* item = ChooseTest(context, test);
  if (!item) {
    context.menus.ShowMainMenu();
    return;
  }
  // While any session runs, packing (which moves item texts) waits for it
  // or is refused; one that packed meanwhile leaves a new index to read.
  const auto running =
      context.folder.Lock(session::kRunningSessionsLock, platform::LockKind::kShared, platform::LockWait::kWait);
  if (context.index.ChangedOnDisk(context.folder)) {
    context.index.LoadIndex(context.folder);
    item = context.index.NthOfTest(test, 0);
    if (!item) {
      MessageBox(context.program, "Контрольной с таким номером нет."_cp, mfError | mfOKButton);
      context.menus.ShowMainMenu();
      return;
    }
  }

  TSessionRecorder recorder(context.program, context.folder, context.clock, context.modes, context.selection);
  recorder.Start(test);
  std::uint16_t index = 0;
  std::uint16_t rightPoints = 0, wrongPoints = 0;
  std::uint16_t result = 0;
  while (item) {
    std::unique_ptr<TItemView> view = MakeView(context, recorder, *item);
    // An item of unknown kind is passed over.
    result = view ? context.program.Desktop().ExecView(*view) : static_cast<std::uint16_t>(cmOK);
    view.reset();
    if (result == cmYes) rightPoints = static_cast<std::uint16_t>(rightPoints + item->Points);
    if (result == cmNo) wrongPoints = static_cast<std::uint16_t>(wrongPoints + item->Points);
    if (result == cmLeave) {
      if (recorder.ConfirmAbandon()) break;
      result = 0;  // the same item again, in a new view
      continue;
    }
    index = result == cmPrevItem ? static_cast<std::uint16_t>(index - 1) : static_cast<std::uint16_t>(index + 1);
    item = context.index.NthOfTest(test, index);
  }
  if (result != cmLeave) recorder.ShowMark(rightPoints, wrongPoints);
  context.menus.ShowMainMenu();
}
