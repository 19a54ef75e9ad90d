// A printer that appends the raw bytes of the reports to a file: for a
// spooler of one's own (a file or a named pipe it reads) and for tests. A
// write that fails shows as "not ready" at the end of the line that wrote.
#pragma once

#include <chrono>
#include <filesystem>

#include "printers/descriptor_printer.h"

namespace platform {

class TFilePrinter final : public TDescriptorPrinter {
 public:
  explicit TFilePrinter(std::filesystem::path path, std::chrono::milliseconds stallLimit = std::chrono::seconds(20));
  // Closes the file between reports, so that a spooler may take it away.
  TReportOutcome EndReport(bool completed) override;

 private:
  int OpenDescriptor() override;
  std::filesystem::path path_;
};

}  // namespace platform
