// The printer there is when none is found: not selected, so a report asks the
// teacher on its first character, and Cancel ends it.
#pragma once

#include "printers/printer.h"

namespace platform {

class TNoPrinter final : public TPrinterPort {
 public:
  std::uint8_t Status() override { return printer_status::kNotBusy; }
  std::uint8_t Send(std::uint8_t byte) override {
    (void)byte;
    return Status();
  }
};

}  // namespace platform
