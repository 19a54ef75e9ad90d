// The printer when none is named: the CUPS default destination if there is
// one, else the first printer device node that exists, else none. Chosen
// afresh for every report, and again while none is found, so a printer
// switched on or plugged in while the program runs is found. CUPS is reached
// through the printing module, which is loaded when a report first looks for
// it; without the module only the device nodes are looked at.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printers/printer.h"
#include "printers/printing_module.h"

namespace platform {

struct TAutomaticPrinterPlaces {
  std::string CupsServer;  // empty: the user's usual server
  std::vector<std::filesystem::path> Devices;
};

// The USB printers, then the parallel ports.
TAutomaticPrinterPlaces UsualPrinterPlaces();

class TAutomaticPrinter final : public TPrinterPort {
 public:
  explicit TAutomaticPrinter(TPrintingPortsSource& printing, TAutomaticPrinterPlaces places = UsualPrinterPlaces());
  ~TAutomaticPrinter() override;
  std::uint8_t Status() override;
  std::uint8_t Send(std::string_view bytes) override;
  void Push() override;
  void BeginReport(const TReportInfo& report) override;
  TReportOutcome EndReport(bool completed) override;

  // What was chosen: "cups", a device path, or "" for none; for tests.
  const std::string& Chosen() const { return chosen_; }

 private:
  void Choose();
  TPrintingPortsSource& printing_;
  TAutomaticPrinterPlaces places_;
  std::string chosen_;
  std::unique_ptr<TPrinterPort> port_;
  bool inReport_ = false;
  TReportInfo report_;
};

}  // namespace platform
