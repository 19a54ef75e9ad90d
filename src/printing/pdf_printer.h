// A printer that keeps each report as a PDF document: in one file, replaced
// by every report, or as a new file per report in a folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "printing/buffered_report_port.h"

namespace printing {

// The name of a report's file in a folder, without the extension: class,
// test and date, with nothing of the class name that a file name cannot
// carry or that would hide the file ("9А_контрольная_05_2026-12-23"). UTF-8.
std::string ReportFileStem(const platform::TReportInfo& report, platform::TDate date);

class TPdfPrinter final : public TBufferedReportPort {
 public:
  // A path that is a folder, or ends with '/', takes one new file per report.
  TPdfPrinter(std::filesystem::path path, const platform::TClock& clock);

 private:
  // Ready while the file, or a new file in the folder, can be written.
  bool FindReady() override;
  platform::TReportOutcome Deliver(const std::string& bytes, const platform::TReportInfo& report) override;
  bool IsFolder() const;
  std::filesystem::path path_;
  const platform::TClock& clock_;
};

}  // namespace printing
