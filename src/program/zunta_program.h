// zunta from start to end: the start-up steps in their order, the event loop
// and the sign-off. The services come from outside so tests can run the real
// program on a temporary folder, a fixed clock and the headless screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "printers/printer.h"
#include "toolkit/backend.h"

struct TZuntaServices {
  platform::TDataFolder& Folder;
  const platform::TClock& Clock;
  platform::TConsole& Console;
  // Opens the screen; nothing when it cannot be opened (the text says why).
  // It touches no data file: the item index is read meanwhile.
  std::function<std::unique_ptr<TScreenBackend>(std::string& whyNot)> OpenScreen;
  // The random seed; by default one from the time of day.
  std::optional<std::uint32_t> Seed;
  // The printer port of the printed reports; none by default.
  platform::TPrinterPort* Printer = nullptr;
  // A folder on this PC for the journals of sessions that the data folder
  // cannot hold (its locks do not work, or pupils may not make files there);
  // none by default, and then such sessions do not run.
  platform::TDataFolder* LocalJournals = nullptr;
};

// Runs zunta with its command-line parameters (cp866, without the program
// name) and returns the exit code.
int RunZunta(const std::vector<std::string>& parameters, TZuntaServices& services);
