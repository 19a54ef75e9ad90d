// The base of the printer ports that write a report's raw bytes to a file
// descriptor as they come (a device node, a file or a named pipe): every
// byte goes out as the report sends it, through a PrinterOutput that keeps
// what the descriptor has not taken yet, so a write that cannot go on shows
// at once in the status and the report goes on with that very byte.
#pragma once

#include <chrono>
#include <cstdint>

#include "printers/printer.h"
#include "printers/printer_output.h"

namespace platform {

class TDescriptorPrinter : public TPrinterPort {
 public:
  // The port's own status (ready when it has none), busy while the
  // descriptor takes no more, not ready once it failed or stalled.
  std::uint8_t Status() final;
  std::uint8_t Send(std::uint8_t byte) final;
  // A completed report waits for its last bytes, and fails when the
  // descriptor does not take them; the rest of a cancelled one is dropped.
  TReportOutcome EndReport(bool completed) override;

 protected:
  explicit TDescriptorPrinter(std::chrono::milliseconds stallLimit) : output_(stallLimit) {}

  // Opens the descriptor; -1 when it cannot be.
  virtual int OpenDescriptor() = 0;
  // The status the open descriptor's printer reports of itself; it may
  // close Output() when the printer is gone.
  virtual std::uint8_t PortStatus() { return printer_status::kReady; }
  TPrinterOutput& Output() { return output_; }

 private:
  // Opens the descriptor unless it is open; false when it cannot be.
  bool Open();
  TPrinterOutput output_;
};

}  // namespace platform
