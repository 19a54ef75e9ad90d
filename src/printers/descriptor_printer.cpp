#include "printers/descriptor_printer.h"

namespace platform {

using namespace printer_status;

bool TDescriptorPrinter::Open() {
  if (output_.IsOpen()) return true;
  const int fd = OpenDescriptor();
  if (fd < 0) return false;
  output_.Attach(fd);
  return true;
}

std::uint8_t TDescriptorPrinter::Status() {
  if (!Open()) return kOffLine;
  const std::uint8_t status = PortStatus();
  if (!output_.IsOpen()) return kOffLine;
  switch (output_.Flush()) {
    case TPrinterOutput::TResult::kWritten: return status;
    case TPrinterOutput::TResult::kBusy: return static_cast<std::uint8_t>(status & ~kNotBusy);
    case TPrinterOutput::TResult::kStalled:
    case TPrinterOutput::TResult::kFailed: return static_cast<std::uint8_t>((status & ~kSelected) | kIoError);
  }
  return kOffLine;
}

std::uint8_t TDescriptorPrinter::Send(std::uint8_t byte) {
  Open();
  output_.Write(static_cast<char>(byte));
  return Status();
}

TReportOutcome TDescriptorPrinter::EndReport(bool completed) {
  TReportOutcome outcome;
  if (completed && output_.Drain() != TPrinterOutput::TResult::kWritten)
    outcome.Failure = "Принтер не принял конец отчёта";
  output_.DropPending();
  return outcome;
}

}  // namespace platform
