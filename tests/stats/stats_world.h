// A fresh world for the statistics dialogs on the headless screen: a data
// folder, teacher mode, the current class, a scripted printer, and the
// statistics menu as the application shows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/item_index.h"
#include "people/people_context.h"
#include "platform/data_folder.h"
#include "printers/printer.h"
#include "shell/menus.h"
#include "stats/stats_context.h"
#include "support/temp_folder.h"
#include "support/toolkit_harness.h"
#include "toolkit/menu_box.h"

namespace testing_support {

// A port that notes the reports it is told of and hands them on.
class TRecordingPort : public platform::TPrinterPort {
 public:
  explicit TRecordingPort(platform::TPrinterPort& inner) : inner_(&inner) {}
  // Hands the reports to another port from now on.
  void HandTo(platform::TPrinterPort& inner) { inner_ = &inner; }
  std::uint8_t Status() override { return inner_->Status(); }
  std::uint8_t Send(std::string_view bytes) override {
    if (onSend) onSend();
    return inner_->Send(bytes);
  }
  void Push() override { inner_->Push(); }
  void BeginReport(const platform::TReportInfo& report) override {
    events.push_back("begin " + report.ClassName + " " + std::to_string(report.Test));
    inner_->BeginReport(report);
  }
  platform::TReportOutcome EndReport(bool completed) override {
    events.push_back(completed ? "end completed" : "end cancelled");
    platform::TReportOutcome outcome = inner_->EndReport(completed);
    if (outcome.Failed()) events.push_back("failed");
    return outcome;
  }

  std::vector<std::string> events;  // cp866
  std::function<void()> onSend;     // before each line goes out

 private:
  platform::TPrinterPort* inner_;
};

// The statistics menu as the application shows it; the other menus only
// counted.
class TTestMenus : public TAppMenus {
 public:
  explicit TTestMenus(TProgram& program) : program_(program) {}
  void ShowSessionMenu() override { ++otherMenus; }
  void ShowEditorMenu() override { ++otherMenus; }
  void ShowStatisticsMenu(TStatisticsMenu kind) override {
    TMenuBox menu(StatisticsMenuItems(kind));
    if (const std::optional<TCommand> chosen = menu.Execute(program_.Desktop())) PostCommand(*chosen);
  }
  void PostCommand(TCommand command) override { program_.PutEvent(TEvent::CommandEvent(command)); }
  int otherMenus = 0;

 private:
  TProgram& program_;
};

struct TStatsWorld {
  // `printerStates` as for platform::ScriptedPrinter.
  explicit TStatsWorld(TUiScript script, std::vector<std::uint8_t> printerStates = {platform::printer_status::kReady})
      : harness(std::move(script)), scripted(std::move(printerStates)) {
    modes.TeacherMode = modes.TeacherConfirmed = true;
    selection.CurrentClassName = cp866::FromUtf8("5А");
    selection.CurrentClassNumber = 3;
  }
  // The reports go to `port` instead of the scripted printer.
  TStatsWorld(TUiScript script, platform::TPrinterPort& port) : TStatsWorld(std::move(script)) { printer.HandTo(port); }

  TempFolder data;
  platform::TDiskFolder folder{data.Path()};
  TModes modes;
  TCurrentSelection selection;
  people::TClassCollection classes;
  TPeopleContext people{folder, modes, selection, classes};
  bank::TItemIndex index;
  TToolkitHarness harness;
  platform::TScriptedPrinter scripted;
  TRecordingPort printer{scripted};
  TTestMenus menus{harness.program};
  side::TTestSideCache sides;
  TStatsContext context{.Program = harness.program,
                        .Menus = menus,
                        .Folder = folder,
                        .Modes = modes,
                        .Selection = selection,
                        .Index = index,
                        .People = people,
                        .Printer = printer,
                        .Sides = sides};
};

}  // namespace testing_support
