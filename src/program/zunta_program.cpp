#include "program/zunta_program.h"

#include "bank/item_index.h"
#include "bank/item_packing.h"
#include "people/people_context.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "program/zunta_activities.h"
#include "shell/command_line.h"
#include "shell/program_texts.h"
#include "shell/teacher_password.h"
#include "shell/testing_app.h"
#include "stats/no_printer.h"

int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services) {
  platform::Random random(services.seed ? *services.seed : platform::SeedFromTimeOfDay());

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
    TNoPrinter noPrinter;
    platform::PrinterPort& printer = services.printer ? *services.printer : noPrinter;
    TZuntaActivities activities(app, index, random, people, printer);
    app.SetActivities(activities);
    app.Run();
  }
  screen.reset();
  index.FreeIndex();
  services.console.WriteLine(kSignOffLine);
  services.console.WriteLine("");
  return 0;
}
