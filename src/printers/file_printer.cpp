#include "printers/file_printer.h"

#include <fcntl.h>

namespace platform {

FilePrinter::FilePrinter(std::filesystem::path path, std::chrono::milliseconds stallLimit)
    : DescriptorPrinter(stallLimit), path_(std::move(path)) {}

int FilePrinter::OpenDescriptor() {
  // Never through a symbolic link; a named pipe without a reader fails at
  // once instead of waiting for one.
  return ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

void FilePrinter::EndReport(bool completed) {
  DescriptorPrinter::EndReport(completed);
  Output().Close();
}

}  // namespace platform
