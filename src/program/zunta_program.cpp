#include "program/zunta_program.h"

#include <algorithm>

#include "bank/bank_files.h"
#include "bank/item_packing.h"
#include "people/class_list.h"
#include "people/pupil_list.h"
#include "platform/cp866.h"
#include "platform/no_printer.h"
#include "platform/random.h"
#include "program/app_context.h"
#include "program/zunta_activities.h"
#include "session/session_log.h"
#include "session/session_log_reset.h"
#include "shell/command_line.h"
#include "shell/console_lines.h"
#include "shell/teacher_password.h"
#include "shell/testing_app.h"

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The names of the files zunta writes, whatever their capitalisation.
bool IsDataFileName(std::string_view name) {
  for (const std::string_view known :
       {bank::kIndexFileName, bank::kTextFileName, bank::kNewIndexFileName, bank::kNewTextFileName,
        people::kClassFileName, session::kSessionLogName, session::kSessionLogBackupName,
        shell::TTeacherPassword::kFileName})
    if (SameIgnoringAsciiCase(name, known)) return true;
  // A pupil file: the prefix, a class number, the suffix.
  const std::size_t prefix = people::kPupilFilePrefix.size(), suffix = people::kPupilFileSuffix.size();
  if (name.size() <= prefix + suffix || !SameIgnoringAsciiCase(name.substr(0, prefix), people::kPupilFilePrefix) ||
      !SameIgnoringAsciiCase(name.substr(name.size() - suffix), people::kPupilFileSuffix))
    return false;
  const std::string_view number = name.substr(prefix, name.size() - prefix - suffix);
  return number.size() <= 5 && number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services) {
  // Without a printer given, one that reads "not selected": the reports then
  // ask for the printer on their first character.
  platform::NoPrinter noPrinter;
  TAppContext context(services.folder, services.clock, services.seed ? *services.seed : platform::SeedFromTimeOfDay(),
                      services.printer ? services.printer : &noPrinter);

  context.folder.RemoveStaleTemporaries(&IsDataFileName);
  // Sessions of programs that stopped without ending them reach the log.
  session::RecoverJournals(context.folder);
  bank::RecoverInterruptedPacking(context.folder);
  context.index.LoadIndex(context.folder);

  const shell::TTeacherPassword password = shell::TTeacherPassword::Read(context.folder);

  const shell::TCommandLine commandLine = shell::ParseCommandLine(parameters);
  if (commandLine.Outcome == shell::TCommandLine::TOutcome::UsageError) {
    services.console.WriteLine(kUsageLine1);
    services.console.WriteLine(kUsageLine2);
    return 0;
  }

  std::string whyNot;
  std::unique_ptr<TScreenBackend> screen = services.openScreen(whyNot);
  if (!screen) {
    services.console.WriteLine("Не удалось открыть экран: "_cp);
    services.console.WriteLine(cp866::FromUtf8(whyNot));
    return 1;
  }

  context.modes.TeacherMode = commandLine.Outcome == shell::TCommandLine::TOutcome::TeacherMode;
  {
    TTestingApp app(*screen, context.clock,
                    {context.folder, context.modes, password, commandLine.NewPasswordGiven, commandLine.NewPassword});
    TZuntaActivities activities(app, context);
    app.SetActivities(activities);
    app.Run();
  }
  screen.reset();
  context.index.FreeIndex();
  services.console.WriteLine(kSignOffLine);
  services.console.WriteLine("");
  return 0;
}
