#include "program/zunta_program.h"

#include <future>

#include "data/bank/item_packing.h"
#include "data/data_file_names.h"
#include "data/session/session_journal.h"
#include "data/side/side_journal.h"
#include "data/teacher_password.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "printers/no_printer.h"
#include "program/app_context.h"
#include "program/zunta_activities.h"
#include "shell/command_line.h"
#include "shell/console_lines.h"
#include "shell/testing_app.h"

int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services) {
  // Without a printer given, one that reads "not selected": the reports then
  // ask for the printer on their first character.
  platform::TNoPrinter noPrinter;
  TAppContext context(services.folder, services.clock, services.seed ? *services.seed : platform::SeedFromTimeOfDay(),
                      services.printer ? services.printer : &noPrinter);

  context.folder.RemoveStaleTemporaries(&IsDataFileName);
  // Sessions of programs that stopped without ending them reach the log,
  // their side records the side log; then the companions left without a
  // journal go.
  session::RecoverJournals(context.folder, context.journalTakeIn);
  side::RemoveOrphanedSideJournals(context.folder);
  bank::RecoverInterruptedPacking(context.folder);

  const shell::TTeacherPassword password = shell::TTeacherPassword::Read(context.folder);

  const shell::TCommandLine commandLine = shell::ParseCommandLine(parameters);
  if (commandLine.Outcome == shell::TCommandLine::TOutcome::UsageError) {
    services.console.WriteLine(kUsageLine1);
    services.console.WriteLine(kUsageLine2);
    return 0;
  }

  // The index is read while the screen opens, which touches no data file, so
  // that the first frame does not wait for a large index as well.
  std::future<void> indexLoaded =
      std::async(std::launch::async, [&context] { context.index.LoadIndex(context.folder); });
  std::string whyNot;
  std::unique_ptr<TScreenBackend> screen = services.openScreen(whyNot);
  indexLoaded.get();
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
    app.Run(activities);
  }
  screen.reset();
  context.index.FreeIndex();
  services.console.WriteLine(kSignOffLine);
  services.console.WriteLine("");
  return 0;
}
