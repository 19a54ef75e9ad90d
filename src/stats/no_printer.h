// The printer port of a machine with no printer: never selected, so a report
// asks at its first character whether to go on.
#pragma once

#include "platform/printer.h"

class TNoPrinter final : public platform::PrinterPort {
 public:
  std::uint8_t Status() override { return platform::printer_status::kNotBusy; }
  std::uint8_t Send(std::uint8_t) override { return platform::printer_status::kNotBusy; }
};
