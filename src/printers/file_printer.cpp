#include "printers/file_printer.h"

#include <fcntl.h>

namespace platform {

TFilePrinter::TFilePrinter(std::filesystem::path path, std::chrono::milliseconds stallLimit)
    : TDescriptorPrinter(stallLimit), path_(std::move(path)) {}

int TFilePrinter::OpenDescriptor() {
  // Never through a symbolic link; a named pipe without a reader fails at
  // once instead of waiting for one.
  return ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

TReportOutcome TFilePrinter::EndReport(bool completed) {
  TReportOutcome outcome = TDescriptorPrinter::EndReport(completed);
  Output().Close();
  return outcome;
}

}  // namespace platform
