// The printer there is when none is found: not selected, so a report asks the
// teacher before its first line, and Cancel ends it.
#pragma once

#include <string_view>

#include "printers/printer.h"

namespace platform {

class TNoPrinter final : public TPrinterPort {
 public:
  std::uint8_t Status() override { return printer_status::kNotBusy; }
  std::uint8_t Send(std::string_view bytes) override {
    (void)bytes;
    return Status();
  }
};

}  // namespace platform
