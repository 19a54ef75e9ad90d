// A printer port of the printing module (PDF documents, CUPS queues), made
// when a report first asks for it, so that the module is loaded then and not
// at start-up. Without a usable module the printer reads as off line: a
// report asks the teacher to prepare it, and Cancel ends the report.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "printers/printer.h"
#include "printers/printing_module.h"

namespace platform {

class TModulePrinter final : public TPrinterPort {
 public:
  using TMake = std::function<std::unique_ptr<TPrinterPort>(const TPrintingPorts&)>;

  TModulePrinter(TPrintingPortsSource& printing, TMake make);
  std::uint8_t Status() override;
  std::uint8_t Send(std::string_view bytes) override;
  void Push() override;
  void BeginReport(const TReportInfo& report) override;
  TReportOutcome EndReport(bool completed) override;

 private:
  // The module's port, made on the first call; nothing without the module.
  TPrinterPort* Port();
  TPrintingPortsSource& printing_;
  TMake make_;
  std::unique_ptr<TPrinterPort> port_;
};

}  // namespace platform
