// The base of the printer ports that write a report's raw bytes to a file
// descriptor (a device node, a file or a named pipe): the lines a report
// sends are gathered and written in large pieces through a PrinterOutput
// that keeps what the descriptor has not taken yet, so a write that cannot
// go on shows in the status read at the end of the line that wrote, and the
// report goes on with the first byte not written.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "printers/printer.h"
#include "printers/printer_output.h"

namespace platform {

class TDescriptorPrinter : public TPrinterPort {
 public:
  // The port's own status (ready when it has none), busy while the
  // descriptor takes no more, not ready once it failed or stalled.
  std::uint8_t Status() final;
  std::uint8_t Send(std::string_view bytes) final;
  void Push() final;
  // SIGPIPE stays blocked through the report (sigpipe_hold.h).
  void BeginReport(const TReportInfo& report) override;
  // A completed report waits for its last bytes, and fails when the
  // descriptor does not take them; of a cancelled one, what the descriptor
  // does not take at once is dropped.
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
