/*
 * Shows a test's settings, or changes them and then shows the result. A change passes its checks
 * in order: the title, the class names, the hold on the item bank, and last the write of the side
 * file; the first that fails ends the run with an exit code and messages. Output, messages and
 * exit code gather in one result that is moved out at the end, so a command object serves a single
 * run.
 */
#include "datatool/settings_command.h"

#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/bank/item_index.h"
#include "data/people/class_list.h"
#include "data/side/drawn_order.h"
#include "data/side/side_file_names.h"
#include "data/side/test_side_file.h"
#include "datatool/data_tool.h"
#include "datatool/join.h"
#include "datatool/settings_text.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

class TSettingsCommand {
 public:
  TSettingsCommand(platform::TDataFolder& folder, const TSettingsRequest& request)
      : folder_(folder), request_(request) {}

  TSettingsRun Run() {
    // Showing needs no hold on the bank, so it works while another teacher is editing.
    if (!request_.Changes.Any()) return Show();
    if (request_.Title)
      if (const auto fault = side::TitleFault(*request_.Title)) return Refuse(kExitUsage, Join("--title: ", *fault));
    if (request_.Classes && !ClassesKnown()) return std::move(run_);

    // One teacher at a time changes the bank, as in the item editor.
    const bank::TBankEditing editing = bank::TBankEditing::Take(folder_);
    if (!editing.Held())
      return Refuse(
          kExitFailed,
          Join("вопросы сейчас изменяет другой учитель"_cp,
               editing.OtherComputer().empty() ? std::string() : Join(" (компьютер "_cp, editing.OtherComputer(), ")"),
               "; настройки не изменены, попробуйте позже"_cp));
    // The callback changes just the settings named in the request; the rest keep the values that
    // the update hands it.
    const side::TSideUpdate update =
        side::UpdateTestSideFile(folder_, request_.Test, [&](side::TTestSideFile& file) { Apply(file.Settings); });
    if (update.Outcome != side::TSideUpdateOutcome::kWritten)
      return Refuse(kExitFailed, Join(update.Message, "; настройки не изменены"_cp));

    // The settings just written are shown from memory, without a second read. The state must say
    // kRead, or the lines would report the side file as not created.
    side::TSideFileRead written;
    written.State = side::TSideFileState::kRead;
    written.File = update.File;
    const TTestCounts counts = Counts();
    run_.Out.push_back(Join("Настройки контрольной "_cp, request_.Test, " записаны в "_cp,
                            side::TestSideFileName(request_.Test), "."));
    for (std::string& line : SettingsLines(request_.Test, written, counts)) run_.Out.push_back(std::move(line));
    // These are warnings: the change stands and the exit code stays 0. A pool of 30 in a test with
    // 20 answerable items is stored as 30 and reported here.
    if (counts.Items == 0)
      run_.Err.push_back(Join("в контрольной "_cp, request_.Test, " пока нет вопросов"_cp));
    else if (update.File.Settings.Pool > counts.Answerable)
      run_.Err.push_back(
          Join("в контрольной только "_cp, counts.Answerable, " вопросов с ответом: в сеансе будут все"_cp));
    return std::move(run_);
  }

 private:
  TSettingsRun Show() {
    const side::TSideFileRead read = side::ReadTestSideFile(folder_, request_.Test);
    if (!read.Usable()) return Refuse(kExitFailed, read.Message);
    run_.Out = SettingsLines(request_.Test, read, Counts());
    return std::move(run_);
  }

  void Fail(int code, std::string message) {
    run_.ExitCode = code;
    run_.Err.push_back(std::move(message));
  }
  TSettingsRun Refuse(int code, std::string message) {
    Fail(code, std::move(message));
    return std::move(run_);
  }

  // The named classes must be in the class list: a Latin letter typed for a
  // Cyrillic one looks the same, and would shut every pupil out.
  bool ClassesKnown() {
    // A badly formed list is a usage error, while a well-formed name missing from the class list
    // is a failed run.
    if (const auto fault = side::ClassesFault(*request_.Classes)) {
      Fail(kExitUsage, Join("--classes: ", *fault));
      return false;
    }
    const people::TClassCollection classes = people::LoadClassList(folder_);
    for (const std::string& name : *request_.Classes)
      if (!classes.IndexOf(name))
        run_.Err.push_back(Join("класса \""_cp, name, "\" нет в списке классов Class.dat"_cp));
    // An empty `Err` is the sign of success, so nothing may add a message before this check. The
    // loop above goes through all the names first, so one run reports every unknown class.
    if (run_.Err.empty()) return true;
    Fail(kExitFailed, std::string("настройки не изменены"_cp));
    return false;
  }

  // The title and classes come from the request's own fields, already in cp866, and not from
  // `Changes`, which holds them as typed. A caller that fills only `Changes` would get a run that
  // leaves both as they were.
  void Apply(side::TTestSettings& settings) const {
    const TSettingsChanges& changes = request_.Changes;
    if (request_.Title) settings.Title = *request_.Title;
    if (changes.TimeLimitMinutes) settings.TimeLimitMinutes = *changes.TimeLimitMinutes;
    if (changes.Order) settings.Order = *changes.Order;
    if (changes.Pool) settings.Pool = *changes.Pool;
    if (changes.Marks) settings.Marks = *changes.Marks;
    if (changes.Feedback) settings.Feedback = *changes.Feedback;
    if (changes.Attempts) settings.Attempts = *changes.Attempts;
    if (request_.Classes) settings.Classes = *request_.Classes;
  }

  // An unreadable index adds a message but does not stop the run or change its exit code. Calling
  // this twice in a run would repeat that message.
  TTestCounts Counts() {
    bank::TItemIndex index;
    index.LoadIndex(folder_);
    if (!index.Readable()) run_.Err.push_back(std::string("файл Indexes.Dat есть, но прочитать его нельзя"_cp));
    const std::vector<side::TTestItem> items = side::TestItemsOf(index, request_.Test);
    return {static_cast<std::uint32_t>(items.size()), side::AnswerableCount(items)};
  }

  platform::TDataFolder& folder_;
  const TSettingsRequest& request_;
  TSettingsRun run_;
};

}  // namespace

TSettingsRun RunSettings(platform::TDataFolder& folder, const TSettingsRequest& request) {
  return TSettingsCommand(folder, request).Run();
}

}  // namespace datatool
