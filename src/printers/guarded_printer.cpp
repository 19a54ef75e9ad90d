/*
 * Puts a verdict on the target in front of every call to the port it wraps. The verdict is worked
 * out on first need, kept for the report and shared by all methods; while it is a refusal, the
 * wrapped port gets no call at all.
 */
#include "printers/guarded_printer.h"

namespace platform {

TGuardedPrinter::TGuardedPrinter(std::unique_ptr<TPrinterPort> port, std::filesystem::path target,
                                 TPrinterTargetGuard guard)
    : port_(std::move(port)), target_(std::move(target)), guard_(std::move(guard)) {}

bool TGuardedPrinter::Refused() {
  if (!refused_) {
    const std::optional<std::string> why = WhyTargetIsADataFile(target_, guard_.Files);
    refused_ = why.has_value();
    // Unlike the verdict, told_ is not reset between reports, so a later refusal stays silent.
    if (why && !told_ && guard_.Complain) {
      guard_.Complain(*why);
      told_ = true;
    }
  }
  return *refused_;
}

std::uint8_t TGuardedPrinter::Status() { return Refused() ? printer_status::kOffLine : port_->Status(); }

std::uint8_t TGuardedPrinter::Send(std::string_view bytes) {
  return Refused() ? printer_status::kOffLine : port_->Send(bytes);
}

void TGuardedPrinter::Push() {
  if (!Refused()) port_->Push();
}

void TGuardedPrinter::BeginReport(const TReportInfo& report) {
  refused_.reset();
  if (!Refused()) port_->BeginReport(report);
}

TReportOutcome TGuardedPrinter::EndReport(bool completed) {
  TReportOutcome outcome;
  if (!Refused()) outcome = port_->EndReport(completed);
  // A status read between reports checks the target again.
  refused_.reset();
  return outcome;
}

}  // namespace platform
