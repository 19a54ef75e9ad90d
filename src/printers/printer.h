// The printer port: the operations the printed reports need, reading the
// status and sending the bytes of a line. Status bits follow the PC
// printer-port convention.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printers/designed_report.h"

namespace platform {

namespace printer_status {
inline constexpr std::uint8_t kTimeout = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kOutOfPaper = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;
// The states the reports tell apart.
inline constexpr std::uint8_t kReady = kNotBusy | kSelected;
inline constexpr std::uint8_t kBusy = kSelected;
inline constexpr std::uint8_t kOffLine = kNotBusy | kIoError;
inline constexpr std::uint8_t kPaperOut = kNotBusy | kOutOfPaper;
}  // namespace printer_status

// What a report is about; ports that spool jobs or write documents name them after it.
struct TReportInfo {
  TReportInfo() = default;
  TReportInfo(std::string className, int test, std::shared_ptr<const TDesignedReport> designed = nullptr)
      : ClassName(std::move(className)), Test(test), Designed(std::move(designed)) {}

  std::string ClassName;  // cp866
  int Test = 0;
  // What the report says, for a port that lays it out itself; none: such a
  // port lays out the report's bytes.
  std::shared_ptr<const TDesignedReport> Designed;
};

// How a report ended at its port. A port that hands a report on whole at its
// end (a PDF document, a CUPS job) or waits there for its last bytes can fail
// only then, after every byte was taken; it says what failed, so that the
// teacher does not take the report for printed.
struct TReportOutcome {
  // What failed, in UTF-8, one sentence for the teacher; empty when the
  // report went out, or, cancelled, was dropped as it should be.
  std::string Failure;
  // Where the report went when that is a place the teacher looks for it (a
  // PDF file), in UTF-8; empty otherwise.
  std::string WrittenTo;
  bool Failed() const { return !Failure.empty(); }

  static TReportOutcome FailedBecause(std::string why) { return {std::move(why), {}}; }
  static TReportOutcome WrittenAt(std::string where) { return {{}, std::move(where)}; }
};

class TPrinterPort {
 public:
  virtual ~TPrinterPort() = default;
  virtual std::uint8_t Status() = 0;
  // Sends bytes (a line of a report, or a part of one) and returns the
  // status after them. A port may hold them and write them later; a write
  // that fails shows in a later status read.
  virtual std::uint8_t Send(std::string_view bytes) = 0;
  // Writes out what the port holds, without waiting for the printer: the
  // end of a report, whose next status read tells whether its last bytes
  // went out.
  virtual void Push() {}
  // Called around the bytes of one report. A spooling port sends its job in EndReport, and only when completed
  // (false: the teacher cancelled, and nothing is sent); what became of it comes back.
  virtual void BeginReport(const TReportInfo& report) { (void)report; }
  virtual TReportOutcome EndReport(bool completed) {
    (void)completed;
    return {};
  }
};

// A printer that plays a script of states; for tests. Each status read or
// send takes the next scripted state (the last one stays); the bytes of a
// send while the printer is ready are collected.
class TScriptedPrinter final : public TPrinterPort {
 public:
  explicit TScriptedPrinter(std::vector<std::uint8_t> states = {printer_status::kReady});
  std::uint8_t Status() override;
  std::uint8_t Send(std::string_view bytes) override;
  const std::string& Printed() const { return printed_; }

 private:
  std::uint8_t Next();
  std::vector<std::uint8_t> states_;
  std::size_t next_ = 0;
  std::string printed_;
};

}  // namespace platform
