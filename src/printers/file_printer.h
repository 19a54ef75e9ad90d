// A printer that appends the raw bytes of the reports to a file: for a
// spooler of one's own (a file or a named pipe it reads) and for tests.
// Every byte is appended as the report sends it, so that a write that fails
// shows at once as "not ready" and the report goes on with that very byte.
#pragma once

#include <chrono>
#include <filesystem>

#include "printers/printer.h"
#include "printers/printer_output.h"

namespace platform {

class FilePrinter final : public PrinterPort {
 public:
  explicit FilePrinter(std::filesystem::path path, std::chrono::milliseconds stallLimit = std::chrono::seconds(20));
  std::uint8_t Status() override;
  std::uint8_t Send(std::uint8_t byte) override;
  void EndReport(bool completed) override;

 private:
  bool Open();
  std::filesystem::path path_;
  PrinterOutput output_;
};

}  // namespace platform
