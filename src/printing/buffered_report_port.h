// The base of the printer ports that take a report whole (a PDF document, a
// CUPS job): the bytes of a report are gathered as they come and handed on
// together at its end, and only when it was completed. There is no status
// per character: the port looks once a report whether the report can go out
// (and again on every question while it cannot), and says ready or off line.
// Handing it on may still fail (a file that cannot be put in place, a job
// the queue refuses): the end of the report says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "printers/printer.h"

namespace printing {

class TBufferedReportPort : public platform::TPrinterPort {
 public:
  std::uint8_t Status() final;
  std::uint8_t Send(std::string_view bytes) final;
  void BeginReport(const platform::TReportInfo& report) final;
  platform::TReportOutcome EndReport(bool completed) final;

 protected:
  // Whether a completed report without a byte is handed on as well.
  enum class TEmptyReports { kSkipped, kDelivered };
  explicit TBufferedReportPort(TEmptyReports emptyReports) : emptyReports_(emptyReports) {}

  // Looks whether a report can go out now.
  virtual bool FindReady() = 0;
  // Forgets what FindReady found, before and after each report.
  virtual void Forget() {}
  // Hands a completed report on, found ready at its end; what failed, if
  // anything. A report that failed leaves nothing half-written behind.
  virtual platform::TReportOutcome Deliver(const std::string& bytes, const platform::TReportInfo& report) = 0;

 private:
  TEmptyReports emptyReports_;
  platform::TReportInfo report_;
  std::string bytes_;
  bool ready_ = false;  // found ready in this report
};

}  // namespace printing
