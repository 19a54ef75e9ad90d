// A printer port whose target is a path, checked against the data folder's
// files (printer_target_guard.h) when a report begins: a target that is one
// of them reads as not ready, the port under it is never opened (nothing is
// created, appended to or replaced), and why is said once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "printers/printer.h"
#include "printers/printer_target_guard.h"

namespace platform {

class TGuardedPrinter final : public TPrinterPort {
 public:
  TGuardedPrinter(std::unique_ptr<TPrinterPort> port, std::filesystem::path target, TPrinterTargetGuard guard);
  std::uint8_t Status() override;
  std::uint8_t Send(std::string_view bytes) override;
  void Push() override;
  void BeginReport(const TReportInfo& report) override;
  TReportOutcome EndReport(bool completed) override;

 private:
  // Whether the target is refused, found out afresh for each report.
  bool Refused();
  std::unique_ptr<TPrinterPort> port_;
  std::filesystem::path target_;
  TPrinterTargetGuard guard_;
  std::optional<bool> refused_;
  bool told_ = false;
};

}  // namespace platform
