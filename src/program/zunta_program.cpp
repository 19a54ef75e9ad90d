#include "program/zunta_program.h"

#include <algorithm>

#include "bank/bank_files.h"
#include "bank/item_index.h"
#include "bank/item_packing.h"
#include "people/class_list.h"
#include "people/people_context.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "session/session_log.h"
#include "program/zunta_activities.h"
#include "shell/command_line.h"
#include "shell/program_texts.h"
#include "shell/teacher_password.h"
#include "shell/testing_app.h"

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The names of the files zunta writes, whatever their capitalisation.
bool IsDataFileName(std::string_view name) {
  for (const std::string_view known : {bank::kIndexFileName, bank::kTextFileName, bank::kNewIndexFileName,
                                       bank::kNewTextFileName, people::kClassFileName, session::kSessionLogName,
                                       shell::TTeacherPassword::kFileName})
    if (SameIgnoringAsciiCase(name, known)) return true;
  // "Clas" + class number + ".dat"
  if (name.size() < 9 || !SameIgnoringAsciiCase(name.substr(0, 4), "clas") ||
      !SameIgnoringAsciiCase(name.substr(name.size() - 4), ".dat"))
    return false;
  const std::string_view number = name.substr(4, name.size() - 8);
  return number.size() <= 5 && number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services) {
  platform::Random random(services.seed ? *services.seed : platform::SeedFromTimeOfDay());

  services.folder.RemoveStaleTemporaries(&IsDataFileName);
  bank::TItemIndex index;
  bank::RecoverInterruptedPacking(services.folder);
  index.LoadIndex(services.folder);

  const shell::TTeacherPassword password = shell::TTeacherPassword::Read(services.folder);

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

  TModes modes;
  modes.TeacherMode = commandLine.Outcome == shell::TCommandLine::TOutcome::TeacherMode;
  TCurrentSelection selection;
  people::TClassCollection classes;
  {
    TTestingApp app(*screen, services.clock,
                    {services.folder, modes, password, commandLine.NewPasswordGiven, commandLine.NewPassword});
    TPeopleContext people{services.folder, modes, selection, classes};
    TZuntaActivities activities(app, index, random, people);
    app.SetActivities(activities);
    app.Run();
  }
  screen.reset();
  index.FreeIndex();
  services.console.WriteLine(kSignOffLine);
  services.console.WriteLine("");
  return 0;
}
