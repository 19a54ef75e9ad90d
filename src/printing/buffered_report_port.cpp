#include "printing/buffered_report_port.h"

namespace printing {

using namespace platform::printer_status;

std::uint8_t TBufferedReportPort::Status() {
  if (!ready_) ready_ = FindReady();
  return ready_ ? kReady : kOffLine;
}

std::uint8_t TBufferedReportPort::Send(std::string_view bytes) {
  bytes_ += bytes;
  return Status();
}

void TBufferedReportPort::BeginReport(const platform::TReportInfo& report) {
  report_ = report;
  bytes_.clear();
  ready_ = false;
  Forget();
}

platform::TReportOutcome TBufferedReportPort::EndReport(bool completed) {
  const bool wanted = !bytes_.empty() || emptyReports_ == TEmptyReports::kDelivered;
  platform::TReportOutcome outcome;
  // A report without a byte meets no status before its end: one not ready
  // then fails, as it would have asked the teacher at its first byte.
  if (completed && wanted)
    outcome = Status() == kReady ? Deliver(bytes_, report_)
                                 : platform::TReportOutcome::FailedBecause("Принтер не готов к работе");
  bytes_.clear();
  ready_ = false;
  Forget();
  return outcome;
}

}  // namespace printing
