#include "printers/file_printer.h"

#include <fcntl.h>

namespace platform {

using namespace printer_status;

FilePrinter::FilePrinter(std::filesystem::path path, std::chrono::milliseconds stallLimit)
    : path_(std::move(path)), output_(stallLimit) {}

bool FilePrinter::Open() {
  if (output_.IsOpen()) return true;
  // Never through a symbolic link; a named pipe without a reader fails at
  // once instead of waiting for one.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  output_.Attach(fd);
  return true;
}

std::uint8_t FilePrinter::Status() {
  if (!Open()) return kOffLine;
  switch (output_.Flush()) {
    case PrinterOutput::Result::kWritten: return kReady;
    case PrinterOutput::Result::kBusy: return kBusy;
    case PrinterOutput::Result::kStalled:
    case PrinterOutput::Result::kFailed: return kOffLine;
  }
  return kOffLine;
}

std::uint8_t FilePrinter::Send(std::uint8_t byte) {
  Open();
  output_.Write(static_cast<char>(byte));
  return Status();
}

void FilePrinter::EndReport(bool completed) {
  if (completed) output_.Drain();
  output_.DropPending();
  // Closed between reports, so that a spooler may take the file away.
  output_.Close();
}

}  // namespace platform
