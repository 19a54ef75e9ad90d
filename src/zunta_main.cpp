// zunta: the classroom testing program.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/data_file_names.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "platform/local_journals.h"
#include "printers/open_printer.h"
#include "printers/printing_module.h"
#include "program/window/zunta_window.h"
#include "program/zunta_program.h"
#include "toolkit/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  platform::TTerminalConsole console;
  // Parameters arrive in the terminal's encoding; the program works in cp866.
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i)
    parameters.push_back(console.WritesCp866() ? std::string(argv[i]) : cp866::FromUtf8(argv[i]));

  platform::TDiskFolder folder(".");
  platform::TSystemClock clock;
  TZuntaServices services{folder, clock, console,
                          [](std::string& whyNot) -> std::unique_ptr<TScreenBackend> {
                            TSdlOpening opening = TSdlBackend::Create(ZuntaWindowOptionsFromEnvironment());
                            whyNot = opening.Error;
                            return std::move(opening.Backend);
                          },
                          std::nullopt};
  // PDF documents and CUPS queues are reached through the printing module,
  // loaded when a report first goes to one; why it cannot be used goes to
  // standard error, and such a printer reads as not ready.
  platform::TTerminalConsole errors(stderr, console.WritesCp866());
  platform::TPrintingModule printing(
      platform::PrintingModulePlaces(platform::RunningProgram()), [&errors](const std::string& why) {
        errors.WriteLine(cp866::FromUtf8("zunta: печать в PDF и через CUPS недоступна: " + why));
      });
  // The printer is named by ZUNTA_PRINTER; see the README. A file of the
  // data folder is never one: such a printer reads as not ready.
  const auto tell = [&errors](const std::string& why) { errors.WriteLine(cp866::FromUtf8("zunta: " + why)); };
  const platform::TPrinterTargetGuard guard{{folder.Directory(), &IsZuntaFileName}, tell};
  const std::unique_ptr<platform::TPrinterPort> printer =
      platform::OpenPrinter(std::getenv("ZUNTA_PRINTER"), clock, printing, guard);
  services.Printer = printer.get();
  // The sessions the data folder cannot hold wait in a folder on this PC.
  std::optional<platform::TDiskFolder> localJournals;
  if (const auto local = platform::LocalJournalFolder(".")) localJournals.emplace(*local);
  services.LocalJournals = localJournals ? &*localJournals : nullptr;
  return RunZunta(parameters, services);
}
