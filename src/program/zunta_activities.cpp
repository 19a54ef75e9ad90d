#include "program/zunta_activities.h"

#include <string>

#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/bank/item_packing.h"
#include "data/session/session_journal.h"
#include "editor/edit_test.h"
#include "people/pupil_editor.h"
#include "platform/cp866.h"
#include "session/take_test.h"
#include "stats/browse_statistics.h"
#include "toolkit/message_box.h"

namespace {

std::string BankTakenText(const bank::TBankEditing& editing) {
  std::string text(std::string_view("Вопросы сейчас изменяет другой учитель"_cp));
  if (!editing.OtherComputer().empty()) text.append(" (компьютер "_cp).append(editing.OtherComputer()).append(")");
  text.append(". Попробуйте позже."_cp);
  return text;
}

}  // namespace

TZuntaActivities::TZuntaActivities(TTestingApp& app, TAppContext& context)
    : app_(app), context_(context), people_{context.folder, context.modes, context.selection, context.classes} {}

void TZuntaActivities::TakeTest() {
  TSessionContext session{.program = app_,
                          .menus = app_,
                          .folder = context_.folder,
                          .clock = context_.clock,
                          .random = context_.random,
                          .modes = context_.modes,
                          .selection = context_.selection,
                          .index = context_.index,
                          .people = people_};
  ::TakeTest(session);
}

void TZuntaActivities::EditTest() {
  {
    // On a shared folder one teacher at a time changes the bank, and edits
    // it as it is on disk now; the bank is free again before the main menu.
    const bank::TBankEditing editing = bank::TBankEditing::Take(context_.folder);
    if (editing.Held()) {
      if (context_.index.ChangedOnDisk(context_.folder)) context_.index.LoadIndex(context_.folder);
      TEditorContext editor{.program = app_, .menus = app_, .folder = context_.folder, .index = context_.index};
      EditItems(editor);
    } else {
      MessageBox(app_, BankTakenText(editing), mfError | mfOKButton);
    }
  }
  app_.ShowMainMenu();
}

void TZuntaActivities::BrowseStatistics() {
  TStatsContext statistics{.program = app_,
                           .menus = app_,
                           .folder = context_.folder,
                           .modes = context_.modes,
                           .selection = context_.selection,
                           .index = context_.index,
                           .people = people_,
                           .printer = *context_.printer};
  ::BrowseStatistics(statistics);
}

void TZuntaActivities::PupilEditor() { RunPupilEditor(app_.Desktop(), people_); }

void TZuntaActivities::PackItemTexts() {
  // On a shared folder: one teacher at a time, and never under a running
  // session, which may still read the texts that packing moves.
  const bank::TBankEditing editing = bank::TBankEditing::Take(context_.folder);
  if (!editing.Held()) {
    MessageBox(app_, BankTakenText(editing), mfError | mfOKButton);
    return;
  }
  const auto noSession =
      context_.folder.Lock(session::kRunningSessionsLock, platform::LockKind::kExclusive, platform::LockWait::kTry);
  if (!noSession) {
    MessageBox(app_, "Идёт тестирование. Упаковать вопросы можно, когда все ученики закончат работу."_cp,
               mfError | mfOKButton);
    return;
  }
  // Pack the bank as it is on disk now, with another teacher's last changes.
  if (context_.index.ChangedOnDisk(context_.folder)) context_.index.LoadIndex(context_.folder);
  const std::uint64_t before = context_.folder.SizeOf(bank::kTextFileName).value_or(0);
  if (!bank::PackItemTexts(context_.folder, context_.index)) {
    MessageBox(app_, "Упаковать вопросы не удалось; банк вопросов остался прежним."_cp, mfError | mfOKButton);
    return;
  }
  const std::uint64_t after = context_.folder.SizeOf(bank::kTextFileName).value_or(0);
  std::string text("Вопросы упакованы.\rРазмер файла вопросов:\rдо упаковки "_cp);
  text += std::to_string(before);
  text += " байт,\rпосле упаковки "_cp;
  text += std::to_string(after);
  text += " байт."_cp;
  MessageBox(app_, text, mfInformation | mfOKButton);
}
