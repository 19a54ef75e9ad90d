/*
 * Send() queues its bytes and then asks Status(), which does the writing, so the status returned
 * already reflects whether the descriptor took them. Opening is tried again on later calls while
 * it fails.
 */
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
  // PortStatus() may have closed the output, so it is checked again before flushing.
  if (!output_.IsOpen()) return kOffLine;
  if (!output_.Behind()) return status;
  switch (output_.Flush()) {
    case TPrinterOutput::TResult::kWritten: return status;
    // Clears only the not-busy bit; the port's other bits pass through.
    case TPrinterOutput::TResult::kBusy: return static_cast<std::uint8_t>(status & ~kNotBusy);
    case TPrinterOutput::TResult::kStalled:
    case TPrinterOutput::TResult::kFailed: return static_cast<std::uint8_t>((status & ~kSelected) | kIoError);
  }
  return kOffLine;
}

std::uint8_t TDescriptorPrinter::Send(std::string_view bytes) {
  Open();
  output_.Queue(bytes);
  return Status();
}

void TDescriptorPrinter::Push() {
  Open();
  output_.Push();
}

void TDescriptorPrinter::BeginReport(const TReportInfo& report) {
  (void)report;
  output_.HoldSigpipe();
}

TReportOutcome TDescriptorPrinter::EndReport(bool completed) {
  TReportOutcome outcome;
  if (completed) {
    if (output_.Drain() != TPrinterOutput::TResult::kWritten) outcome.Failure = "Принтер не принял конец отчёта";
  } else {
    // The lines sent before the teacher cancelled still go out, as far as
    // the printer takes them now.
    Push();
  }
  // Dropped after the last attempt to write, so that leftovers cannot run into the next report.
  output_.DropPending();
  // Released last, since the writes above need SIGPIPE still held.
  output_.ReleaseSigpipe();
  return outcome;
}

}  // namespace platform
