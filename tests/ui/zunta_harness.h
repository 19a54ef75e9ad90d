// Runs the real zunta (start-up, event loop, sign-off) on the headless
// screen, a temporary data folder, a fixed clock and a fixed random seed.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "printers/printer.h"
#include "support/temp_folder.h"
#include "toolkit/headless/ui_script.h"

namespace testing_support {

struct TZuntaRun {
  int exitCode = -1;
  std::string console;  // what the console received, cp866, one '\n' per line
  bool scriptFinished = false;
  bool screenOpened = false;
  std::string failure;  // set when the script ran out while zunta still waited
};

class TZuntaHarness {
 public:
  TZuntaHarness();
  // Runs zunta with `parameters` (UTF-8) and the script of user input.
  TZuntaRun Run(TUiScript script, const std::vector<std::string>& parameters = {});

  // Writes the data files of a school described as in samples/school.txt.
  void BuildSchool(std::string_view description);
  // Runs the program on `folder` (say, a decorator over Folder()) instead.
  void UseFolder(platform::TDataFolder& folder) { programFolder_ = &folder; }
  // The folder on "this PC" for the journals the data folder cannot hold; by
  // default an empty temporary one, none after UseLocalJournals(nullptr).
  void UseLocalJournals(platform::TDataFolder* folder) { localJournals_ = folder; }
  TempFolder& LocalJournals() { return localData_; }
  // How long a wait for a lock of Folder() lasts before the program asks.
  void SetLockPatience(std::chrono::milliseconds patience) { folder_.SetLockPatience(patience); }
  // The printer the reports go to; by default the program has none.
  void UsePrinter(platform::TPrinterPort& printer) { printer_ = &printer; }

  TempFolder& Data() { return data_; }
  platform::TDataFolder& Folder() { return folder_; }
  platform::TFixedClock& Clock() { return clock_; }
  void SetSeed(std::uint32_t seed) { seed_ = seed; }
  // A run may end before its script does (random input); otherwise steps left
  // over fail the test, since their checks never ran.
  void AllowLeftoverSteps() { leftoverStepsAllowed_ = true; }

 private:
  TempFolder data_;
  platform::TDiskFolder folder_;
  platform::TDataFolder* programFolder_ = &folder_;
  TempFolder localData_;
  platform::TDiskFolder localFolder_{localData_.Path()};
  platform::TDataFolder* localJournals_ = &localFolder_;
  platform::TPrinterPort* printer_ = nullptr;
  platform::TFixedClock clock_{{1997, 12, 21}, {10, 30, 5, 0}};
  std::uint32_t seed_ = 1;
  bool leftoverStepsAllowed_ = false;
};

}  // namespace testing_support
