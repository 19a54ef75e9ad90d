#include "program/zunta_program.h"

#include <future>

#include "data/session/journal_recovery.h"
#include "data/teacher_password.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "printers/no_printer.h"
#include "program/app_context.h"
#include "program/lock_wait_prompt.h"
#include "program/start_up_tidying.h"
#include "program/zunta_activities.h"
#include "shell/command_line.h"
#include "shell/console_lines.h"
#include "shell/testing_app.h"
#include "text/lock_texts.h"
#include "toolkit/message_box.h"

int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services) {
  // Without a printer given, one that reads "not selected": the reports then
  // ask for the printer on their first character.
  platform::TNoPrinter noPrinter;
  TAppContext context(services.Folder, services.Clock, services.Seed ? *services.Seed : platform::SeedFromTimeOfDay(),
                      services.Printer ? services.Printer : &noPrinter);

  context.LocalJournals = services.LocalJournals;
  TidyDataFolder(context.Folder, context.LocalJournals, context.JournalTakeIn);

  const shell::TTeacherPassword password = shell::TTeacherPassword::Read(context.Folder);

  const shell::TCommandLine commandLine = shell::ParseCommandLine(parameters);
  if (commandLine.Outcome == shell::TCommandLine::TOutcome::kUsageError) {
    services.Console.WriteLine(kUsageLine1);
    services.Console.WriteLine(kUsageLine2);
    return 0;
  }

  // The index is read while the screen opens, which touches no data file, so
  // that the first frame does not wait for a large index as well.
  std::future<void> indexLoaded =
      std::async(std::launch::async, [&context] { context.Index.LoadIndex(context.Folder); });
  std::string whyNot;
  std::unique_ptr<TScreenBackend> screen = services.OpenScreen(whyNot);
  indexLoaded.get();
  if (!screen) {
    services.Console.WriteLine("Не удалось открыть экран: "_cp);
    services.Console.WriteLine(cp866::FromUtf8(whyNot));
    return 1;
  }

  context.Modes.TeacherMode = commandLine.Outcome == shell::TCommandLine::TOutcome::kTeacherMode;
  {
    TTestingApp app(*screen, context.Clock,
                    {context.Folder, context.Modes, password, commandLine.NewPasswordGiven, commandLine.NewPassword});
    // No wait for a lock freezes the screen: the user is asked.
    const TLockWaitPrompt asking(context.Folder, app);
    TZuntaActivities activities(app, context);
    // Without working locks nothing is written to the folder: said at once.
    if (const platform::TLockFault fault = context.Folder.LockFault(); fault != platform::TLockFault::kNone)
      MessageBox(app, LockFaultStartText(fault, context.Modes.TeacherMode), mfError | mfOKButton);
    app.Run(activities);
  }
  // The sessions that waited for the log get another chance.
  session::RecoverJournals(context.Folder, context.Folder, context.JournalTakeIn);
  if (context.LocalJournals) session::RecoverJournals(context.Folder, *context.LocalJournals, context.JournalTakeIn);
  screen.reset();
  context.Index.FreeIndex();
  services.Console.WriteLine(kSignOffLine);
  services.Console.WriteLine("");
  return 0;
}
