#include "program/zunta_activities.h"

#include <string>

#include "data/bank/bank_files.h"
#include "data/bank/item_packing.h"
#include "data/session/session_journal.h"
#include "data/session/session_log_reset.h"
#include "editor/edit_test.h"
#include "monitor/run_monitor.h"
#include "people/pupil_editor.h"
#include "platform/cp866.h"
#include "session/take_test.h"
#include "stats/browse_statistics.h"
#include "text/lock_texts.h"
#include "toolkit/message_box.h"

TZuntaActivities::TZuntaActivities(TTestingApp& app, TAppContext& context)
    : app_(app),
      context_(context),
      people_{context.Folder, context.Modes, context.Selection, context.Classes},
      session_{.Program = app,
               .Menus = app,
               .Folder = context.Folder,
               .Clock = context.Clock,
               .Random = context.Random,
               .Modes = context.Modes,
               .Selection = context.Selection,
               .Index = context.Index,
               .People = people_,
               .JournalTakeIn = context.JournalTakeIn,
               .Sides = context.Sides,
               .LocalJournals = context.LocalJournals},
      statistics_{app,           app,     context.Folder,   context.Modes, context.Selection,
                  context.Index, people_, *context.Printer, context.Sides},
      editor_{app, app, context.Folder, context.Index, context.Random},
      pins_(people_, statistics_) {}

std::optional<bank::TBankEditing> TZuntaActivities::TakeBank() {
  bank::TBankEditing editing = bank::TBankEditing::Take(context_.Folder);
  if (!editing.Held()) {
    std::string text;
    if (editing.LocksFailed()) {
      text = LockFaultText(context_.Folder.LockFault());
    } else {
      text = "Вопросы сейчас изменяет другой учитель"_cp;
      if (!editing.OtherComputer().empty()) text.append(" (компьютер "_cp).append(editing.OtherComputer()).append(")");
      text.append(". Попробуйте позже."_cp);
    }
    MessageBox(app_, text, mfError | mfOKButton);
    return std::nullopt;
  }
  return editing;
}

std::unique_ptr<platform::TFolderLock> TZuntaActivities::LockOutSessions(std::string_view action) {
  auto noSession =
      context_.Folder.Lock(session::kRunningSessionsLock, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
  if (!noSession) {
    const platform::TLockFault fault = context_.Folder.LockFault();
    std::string text;
    if (fault != platform::TLockFault::kNone) {
      text = LockFaultText(fault);
    } else {
      text = "Идёт тестирование. "_cp;
      text.append(action).append(" можно, когда все ученики закончат работу."_cp);
    }
    MessageBox(app_, text, mfError | mfOKButton);
  }
  return noSession;
}

void TZuntaActivities::TakeTest() { ::TakeTest(session_); }

void TZuntaActivities::EditTest() {
  // The bank is free again before the main menu.
  if (const auto bank = TakeBank()) {
    // The items as they are on disk now, with another teacher's last changes.
    if (context_.Index.ChangedOnDisk(context_.Folder)) context_.Index.LoadIndex(context_.Folder);
    ::EditTest(editor_);
  }
}

void TZuntaActivities::BrowseStatistics() { ::BrowseStatistics(statistics_); }

void TZuntaActivities::Monitor() { RunMonitor(statistics_); }

void TZuntaActivities::PupilEditor() { RunPupilEditor(app_.Desktop(), people_, &pins_); }

namespace {

// What the teacher is told of a packing: the sizes when it went as it
// should, and otherwise what happened to the bank.
struct TReport {
  std::string Text;
  std::uint16_t Kind = mfInformation;
};

TReport PackingReport(bank::TPackOutcome outcome, std::uint64_t before, std::uint64_t after) {
  switch (outcome) {
    case bank::TPackOutcome::kPacked: {
      std::string text("Вопросы упакованы.\rРазмер файла вопросов:\rдо упаковки "_cp);
      text += std::to_string(before);
      text += " байт,\rпосле упаковки "_cp;
      text += std::to_string(after);
      text += " байт."_cp;
      return {text, mfInformation};
    }
    case bank::TPackOutcome::kNotPacked: break;
    case bank::TPackOutcome::kIndexPending:
      return {std::string("Упаковка не закончена: Indexes.Dat не удалось заменить файлом Indexes.$$$. Вопросы читаются "
                          "правильно; замену закончит следующий запуск zunta."_cp),
              mfWarning};
    case bank::TPackOutcome::kIndexRewritten:
      return {
          std::string("Во время упаковки пропал файл Indexes.$$$ (его удалила другая программа). Указатель вопросов "
                      "записан заново, вопросы читаются правильно."_cp),
          mfWarning};
    case bank::TPackOutcome::kBroken:
      return {
          std::string("Упаковка сорвалась: указатель вопросов не удалось записать, и он не подходит к файлу вопросов. "
                      "Не изменяйте вопросы и проверьте папку данных: zunta-data check."_cp),
          mfError};
  }
  return {std::string("Упаковать вопросы не удалось; банк вопросов остался прежним."_cp), mfError};
}

}  // namespace

void TZuntaActivities::PackItemTexts() {
  bank::TPackOutcome outcome = bank::TPackOutcome::kNotPacked;
  std::uint64_t before = 0, after = 0;
  {
    // Never under a running session, which may still read the texts that
    // packing moves. Both locks go before the teacher reads the outcome.
    const auto bank = TakeBank();
    if (!bank) return;
    const auto noSession = LockOutSessions("Упаковать вопросы"_cp);
    if (!noSession) return;
    // Pack the bank as it is on disk now, with another teacher's last changes.
    if (context_.Index.ChangedOnDisk(context_.Folder)) context_.Index.LoadIndex(context_.Folder);
    before = context_.Folder.SizeOf(bank::kTextFileName).value_or(0);
    outcome = bank::PackItemTexts(context_.Folder, context_.Index);
    after = context_.Folder.SizeOf(bank::kTextFileName).value_or(0);
  }
  const TReport report = PackingReport(outcome, before, after);
  MessageBox(app_, report.Text, report.Kind | mfOKButton);
}

void TZuntaActivities::DeleteStatistics() {
  // Not while a session runs on another PC: its records would follow into
  // the emptied log, headless. Asked first, then the question, which keeps
  // no lock: no pupil waits on a teacher's answer.
  if (!LockOutSessions("Удалить статистику"_cp)) return;
  const TCommand answer = MessageBox(app_, "Действительно хотите удалить сведения о выполнении работ?"_cp,
                                     mfConfirmation | mfYesNo | mfLastIsDefault);
  if (answer != cmYes) return;
  session::TLogReset reset = session::TLogReset::kNotEmptied;
  {
    // A session may have begun while the question was open.
    const auto noSession = LockOutSessions("Удалить статистику"_cp);
    if (!noSession) return;
    // The emptied log is kept as Statist.bak; a deletion that could not be
    // done whole is reported, and then the log holds what it held.
    reset = session::EmptySessionLog(context_.Folder, context_.JournalTakeIn);
  }
  switch (reset) {
    case session::TLogReset::kEmptied: break;
    case session::TLogReset::kNotCopied:
      MessageBox(app_, "Статистика не удалена: не удалось записать её копию Statist.bak."_cp, mfError | mfOKButton);
      break;
    case session::TLogReset::kNotEmptied:
      MessageBox(app_, "Статистика не удалена: не удалось записать файл Statist.prn."_cp, mfError | mfOKButton);
      break;
    case session::TLogReset::kLogBusy:
      MessageBox(app_, "Статистика не удалена: журнал Statist.prn занят другой программой."_cp, mfError | mfOKButton);
      break;
  }
}
