#include "printing/buffered_report_port.h"

namespace printing {

using namespace platform::printer_status;

std::uint8_t TBufferedReportPort::Status() {
  if (!ready_) ready_ = FindReady();
  return ready_ ? kReady : kOffLine;
}

std::uint8_t TBufferedReportPort::Send(std::uint8_t byte) {
  bytes_ += static_cast<char>(byte);
  return Status();
}

void TBufferedReportPort::BeginReport(const platform::TReportInfo& report) {
  report_ = report;
  bytes_.clear();
  ready_ = false;
  Forget();
}

void TBufferedReportPort::EndReport(bool completed) {
  const bool wanted = !bytes_.empty() || emptyReports_ == TEmptyReports::kDelivered;
  if (completed && wanted && Status() == kReady) Deliver(bytes_, report_);
  bytes_.clear();
  ready_ = false;
  Forget();
}

}  // namespace printing
